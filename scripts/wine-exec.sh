#!/usr/bin/env bash
# Runs a Windows program of the win32 build under Wine: wine-exec.sh PREFIX PROGRAM [ARGS...]
# ctest and build-time steps call it as the cross-compiling emulator. It works on its own too:
# without a display it runs the program on a private Xvfb, and it creates the prefix if needed.
set -u
. "$(dirname "$0")/lib.sh"
build_dir=$(dirname "$1"); shift
if [ -z "${DISPLAY:-}" ]; then
  trap vorn_stop_all EXIT
  vorn_start_display 2>/dev/null
fi
vorn_wine_env "$build_dir"
if [ "${VORN_WINE_READY:-}" != "$WINEPREFIX" ]; then
  # Run by hand: bring the prefix and Wine's background processes up, detached from our pipes.
  vorn_start_wine "$build_dir" 30 >/dev/null 2>&1
fi
wine "$@"
