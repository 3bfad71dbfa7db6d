#!/usr/bin/env bash
# Builds both targets and runs every test: native unit tests (ASan + UBSan), the bounded fuzz runs,
# and the win32 tests under Wine. Installs missing packages first. Ends with ctest's summary lines.
set -u
. "$(dirname "$0")/lib.sh"
trap vorn_stop_all EXIT

vorn_install_packages || { echo "package installation failed" >&2; exit 1; }

status=0
summary=()

run_ctest() {
  local preset=$1 jobs=$2 out
  out=$(mktemp)
  ( cd "$VORN_ROOT/build/$preset" && ctest --output-on-failure -j "$jobs" ) 2>&1 | tee "$out"
  local rc=${PIPESTATUS[0]}
  [ "$rc" -eq 0 ] || status=1
  summary+=("$preset: $(grep -E 'tests passed|No tests were found' "$out" | tail -n 1)")
  rm -f "$out"
}

for preset in native fuzz win32; do
  if ! vorn_build "$preset"; then
    echo "build of $preset failed" >&2
    status=1
    summary+=("$preset: BUILD FAILED")
    continue
  fi
  if [ "$preset" = win32 ]; then
    vorn_start_display
    vorn_start_wine "$VORN_ROOT/build/win32"
  fi
  run_ctest "$preset" 2
done

echo
echo "== summary"
for line in "${summary[@]}"; do echo "$line"; done
exit $status
