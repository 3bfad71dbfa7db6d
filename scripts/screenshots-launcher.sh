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
settings=$(WINEDEBUG=-all wine cmd /c "echo %PUBLIC%" 2>/dev/null | tr -d '\r')
unix_settings=$(winepath -u "$settings\\Documents\\Velmora\\VORN\\settings.cfg" 2>/dev/null)
[ -n "$unix_settings" ] && rm -f "$unix_settings"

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

# Saves window $1 to file $2 once its contents have settled (two equal captures in a row).
shoot() {
  local previous="" current i
  for i in $(seq 1 30); do
    import -window "$1" "$2.tmp.png" 2>/dev/null || { sleep 0.2; continue; }
    current=$(md5sum < "$2.tmp.png")
    if [ "$current" = "$previous" ]; then mv "$2.tmp.png" "$2"; vorn_log "saved $2"; return 0; fi
    previous=$current
    sleep 0.2
  done
  mv "$2.tmp.png" "$2" 2>/dev/null
}

cd "$build/stage" || exit 1
wine Config.exe >/dev/null 2>&1 &
launcher=$!
sheet=$(wait_window "VORN Configuration") || { echo "the launcher did not appear" >&2; exit 1; }

wine "$remote" select 0 >/dev/null 2>&1
shoot "$sheet" "$out/launcher-display.png"
wine "$remote" tab 1 >/dev/null 2>&1
shoot "$sheet" "$out/launcher-options.png"
wine "$remote" tab 0 >/dev/null 2>&1
wine "$remote" ok >/dev/null 2>&1

game=$(wait_window "VORN") || { echo "the game did not start" >&2; exit 1; }
shoot "$game" "$out/launcher-game.png"
xdotool key --window "$game" Escape 2>/dev/null
wait "$launcher"
exit 0
