# Shared shell functions of the set-up, run and test scripts. Source it; do not run it.
# Everything here is idempotent: a second run installs nothing and re-initialises nothing.

VORN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

VORN_PACKAGES_NATIVE="cmake ninja-build g++ clang libclang-rt-14-dev googletest python3 libsqlite3-dev"
VORN_PACKAGES_WIN32="g++-mingw-w64-i686 wine wine32:i386 wine64 xvfb x11-utils libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386 imagemagick xdotool"

vorn_log() { printf '== %s\n' "$*" >&2; }

vorn_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages that are missing; does nothing when all are there.
vorn_install_packages() {
  local missing=() p
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    vorn_log "adding the i386 architecture (32-bit Wine)"
    vorn_as_root dpkg --add-architecture i386
    vorn_as_root apt-get update -q
  fi
  for p in $VORN_PACKAGES_NATIVE $VORN_PACKAGES_WIN32; do
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    vorn_log "installing: ${missing[*]}"
    vorn_as_root apt-get update -q
    DEBIAN_FRONTEND=noninteractive vorn_as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# cmake configure (once) and build of one preset.
vorn_build() {
  local preset=$1 dir="$VORN_ROOT/build/$1"
  if [ ! -f "$dir/build.ninja" ]; then
    vorn_log "configuring $preset"
    cmake --preset "$preset" -S "$VORN_ROOT" >/dev/null
  fi
  vorn_log "building $preset"
  cmake --build "$dir" -- -k 0
}

VORN_STARTED_XVFB=
VORN_STARTED_WINESERVER=

# Starts Xvfb at 1024x768x24 when no display is set (a 4:3 screen, so Direct3D 9 reports a 4:3 mode).
vorn_start_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  # Xvfb picks a free display number itself and tells it through a file descriptor.
  local numfile n i
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  VORN_STARTED_XVFB=$!
  for i in $(seq 1 200); do
    n=$(tr -dc '0-9' <"$numfile")
    [ -n "$n" ] && break
    sleep 0.05
  done
  rm -f "$numfile"
  if [ -z "$n" ]; then
    vorn_log "Xvfb did not start"
    return 1
  fi
  export DISPLAY=":$n"
  vorn_log "started Xvfb on $DISPLAY (pid $VORN_STARTED_XVFB)"
}

# The Wine prefix of a build folder, created once; never the user's ~/.wine.
vorn_wine_env() {
  export WINEPREFIX="$1/wineprefix"
  export WINEARCH=win32
  export WINEDEBUG=${WINEDEBUG:--all}
  # No .NET or HTML-engine installers: the prefix must come up without a network and without questions.
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
}

vorn_wine_prefix_ready() {
  [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/.vorn-ready" ]
}

# vorn_start_wine BUILD_DIR [LINGER]: LINGER seconds of wineserver life after the last program
# (default: until vorn_stop_all).
vorn_start_wine() {
  vorn_wine_env "$1"
  if ! vorn_wine_prefix_ready; then
    vorn_log "creating the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    # Unmanaged windows: without a window manager on Xvfb, Wine otherwise waits about two
    # seconds each time a managed window is hidden or destroyed.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.vorn-ready"
  fi
  # One persistent wineserver for the whole run, so each test starts quickly.
  if [ -n "${2:-}" ]; then
    wineserver "-p$2" >/dev/null 2>&1
  else
    wineserver -p >/dev/null 2>&1
    VORN_STARTED_WINESERVER=$WINEPREFIX
  fi
  export VORN_WINE_READY=$WINEPREFIX
  # Start Wine's own background processes now, detached from any pipe: started later by a test,
  # they would inherit ctest's output pipe and keep it open until the wineserver ends.
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

vorn_stop_all() {
  if [ -n "$VORN_STARTED_WINESERVER" ]; then
    WINEPREFIX=$VORN_STARTED_WINESERVER wineserver -k >/dev/null 2>&1 || true
    VORN_STARTED_WINESERVER=
  fi
  if [ -n "$VORN_STARTED_XVFB" ]; then
    kill "$VORN_STARTED_XVFB" 2>/dev/null || true
    wait "$VORN_STARTED_XVFB" 2>/dev/null || true
    VORN_STARTED_XVFB=
  fi
}
