#!/usr/bin/env bash
# Screenshots of the launcher for the README: the Display page, the Options page, and the
# stand-in game that OK starts. Runs under Xvfb; writes PNG files into docs/images/.
set -u
. "$(dirname "$0")/lib.sh"
trap vorn_stop_all EXIT

out="$VORN_ROOT/docs/images"
build="$VORN_ROOT/build/win32"
mkdir -p "$out"

if [ ! -f "$build/build.ninja" ]; then cmake --preset win32 -S "$VORN_ROOT" >/dev/null || exit 1; fi
cmake --build "$build" --target Config LexivoRuntime LexivoStrings VORN SheetRemote -j2 >/dev/null || {
  echo "build failed" >&2
  exit 1
}
remote="$build/tests/config/e2e/SheetRemote.exe"

vorn_start_display
vorn_start_wine "$build"

# A fresh settings file, so the pictures show the launcher's first start.
rm -f "$(winepath -u 'C:\users\Public\Documents\Velmora\VORN\settings.cfg' 2>/dev/null)"

# Everything runs on a Wine virtual desktop: its windows get Wine's own frames, and Direct3D
# reports several 4:3 modes there. The desktop is one X window; pictures are cut from it.
desktop_name=vorn-shots
desktop() { wine explorer "/desktop=$desktop_name,1024x768" "$@" >/dev/null 2>&1; }
# Runs the remote control on the desktop and waits for its result; its exit code is the result's.
remote_dir=$(mktemp -d)
remote() {
  rm -f "$remote_dir/sheet-remote.txt"
  (cd "$remote_dir" && desktop "$remote" "$@")
  local i
  for i in $(seq 1 150); do
    [ -f "$remote_dir/sheet-remote.txt" ] && break
    sleep 0.1
  done
  [ "$(cut -d' ' -f1 "$remote_dir/sheet-remote.txt" 2>/dev/null)" = 0 ]
}

# Waits up to ten seconds for a window with exactly this title; prints its X id.
wait_window() {
  local id i
  for i in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Saves the desktop's windows, cut from its background, to file $2 once the picture has settled
# (two equal captures in a row).
shoot() {
  local previous="" current i
  for i in $(seq 1 30); do
    import -window "$1" "$2.tmp.png" 2>/dev/null || { sleep 0.2; continue; }
    current=$(md5sum < "$2.tmp.png")
    # An empty desktop is never the picture.
    if [ "$current" = "$previous" ] && [ "$(convert "$2.tmp.png" -format %k info:)" -gt 1 ]; then
      convert "$2.tmp.png" -trim +repage "$2" && rm -f "$2.tmp.png"
      vorn_log "saved $2"
      return 0
    fi
    previous=$current
    sleep 0.2
  done
  return 1
}

cd "$build/stage" || exit 1
desktop Config.exe &
screen=$(wait_window "$desktop_name - Wine desktop") || { echo "the Wine desktop did not appear" >&2; exit 1; }
remote rect || { echo "the launcher did not appear" >&2; exit 1; }

remote select 2
shoot "$screen" "$out/launcher-display.png"
remote tab 1
shoot "$screen" "$out/launcher-options.png"
remote tab 0
remote ok
remote game-rect || { echo "the game did not start" >&2; exit 1; }
shoot "$screen" "$out/launcher-game.png"
wineserver -k >/dev/null 2>&1  # closes the game and the desktop
rm -rf "$remote_dir"
exit 0
