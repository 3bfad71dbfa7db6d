#!/usr/bin/env bash
# The main job: installs what is missing, builds the win32 target, lays out the install folder
# build/win32/stage and starts the launcher Config.exe there under Wine.
#   scripts/run.sh            the launcher (OK starts the stand-in game)
#   scripts/run.sh gallery    the property grid gallery host instead
set -u
. "$(dirname "$0")/lib.sh"
trap vorn_stop_all EXIT

vorn_install_packages || { echo "package installation failed" >&2; exit 1; }
vorn_build win32 || { echo "build of win32 failed" >&2; exit 1; }

stage="$VORN_ROOT/build/win32/stage"
vorn_start_display
# The wineserver ends two seconds after the last program, so a game started by the launcher
# keeps running after the launcher has closed.
vorn_start_wine "$VORN_ROOT/build/win32" 2
VORN_STARTED_WINESERVER=$WINEPREFIX  # interrupted, the exit trap stops what this run started
cd "$stage" || exit 1
if [ "${1:-}" = gallery ]; then
  vorn_log "starting $stage/Gallery.exe on display $DISPLAY"
  wine Gallery.exe
  exit $?
fi
if [ -f Config.exe ]; then
  vorn_log "starting $stage/Config.exe on display $DISPLAY"
  wine Config.exe
  rc=$?
  vorn_log "Config.exe ended with exit code $rc"
  wineserver -w  # until every program it started (the game) has ended
else
  vorn_log "no Config.exe is built yet; the stage folder holds: $(ls | tr '\n' ' ')"
  rc=0
fi
exit $rc
