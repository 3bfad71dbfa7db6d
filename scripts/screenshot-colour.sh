#!/usr/bin/env bash
# Takes the README picture of the colour dialog: docs/images/colour-dialog.png.
# Builds the demo program, shows the dialog under Xvfb and Wine, and saves the dialog's area.
set -u
. "$(dirname "$0")/lib.sh"
trap vorn_stop_all EXIT

build="$VORN_ROOT/build/win32"
out="$VORN_ROOT/docs/images/colour-dialog.png"
[ -f "$build/build.ninja" ] || cmake --preset win32 -S "$VORN_ROOT" >/dev/null
cmake --build "$build" --target colour_dialog_demo -j2 >/dev/null || { echo "build failed" >&2; exit 1; }

vorn_start_display
vorn_start_wine "$build"
demo_dir="$build/tests/propertygrid/colour"
(cd "$demo_dir" && wine colour_dialog_demo.exe 30 </dev/null >/dev/null 2>&1) &
demo=$!

window=
for _ in $(seq 1 200); do
  window=$(xdotool search --onlyvisible --name '^Color$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "the colour dialog did not appear" >&2
  kill "$demo" 2>/dev/null
  exit 1
fi
sleep 1  # let the dialog finish painting; this is a picture, not a test
eval "$(xdotool getwindowgeometry --shell "$window")"
mkdir -p "$(dirname "$out")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
# The dialog is closed by the demo itself; waiting lets Wine end it cleanly.
xdotool key --window "$window" Escape >/dev/null 2>&1 || true
wait "$demo"
echo "wrote $out"
