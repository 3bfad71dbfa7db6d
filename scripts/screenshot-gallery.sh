#!/usr/bin/env bash
# Builds the grid gallery, runs it under Wine on an X display (Xvfb when none is set), opens an
# editor in the grid and saves a PNG of the gallery window: docs/images/gallery.png (or $1).
set -u
. "$(dirname "$0")/lib.sh"
trap 'cleanup' EXIT

out=${1:-$VORN_ROOT/docs/images/gallery.png}
gallery_pid=

cleanup() {
  if [ -n "$gallery_pid" ]; then kill "$gallery_pid" 2>/dev/null; wait "$gallery_pid" 2>/dev/null; fi
  vorn_stop_all
}

if [ ! -f "$VORN_ROOT/build/win32/build.ninja" ]; then
  cmake --preset win32 -S "$VORN_ROOT" >/dev/null || exit 1
fi
cmake --build "$VORN_ROOT/build/win32" --target Gallery || exit 1

vorn_start_display
vorn_start_wine "$VORN_ROOT/build/win32"
cd "$VORN_ROOT/build/win32/stage" || exit 1
wine Gallery.exe </dev/null >/dev/null 2>&1 &
gallery_pid=$!

window=
for _ in $(seq 1 200); do
  window=$(xdotool search --name "Velmora Property Grid Gallery" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the gallery window did not appear" >&2; exit 1; }

# Let it paint, then open the Enum editor of the "Shading" row's "Override" cell and its
# drop-down list, to show an editor and the list in one picture.
xdotool sync 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 1
xdotool mousemove --window "$window" 460 311 click 1
sleep 1
xdotool key Down
sleep 1
mkdir -p "$(dirname "$out")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out" || exit 1
echo "saved $out"
