# Shared by scripts/run, scripts/test and the test runner: the build folder,
# a private Xvfb, and the Wine prefix as a headless Wine 8 needs it.

BV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BV_BUILD=${BV_BUILD:-$BV_ROOT/build}

bv_configure_and_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 4)
  if [ ! -f "$BV_BUILD/CMakeCache.txt" ]; then
    cmake -S "$BV_ROOT" -B "$BV_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$BV_ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
  fi
  cmake --build "$BV_BUILD" -j "$jobs"
}

# bv_start_xvfb PIDFILE: starts a private X server; sets DISPLAY.
bv_start_xvfb() {
  local pidfile=$1 fifo disp
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  echo $! >"$pidfile"
  if ! read -r -t 20 disp <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$disp"
}

bv_stop_pidfile() {
  local pidfile=$1 pid
  [ -f "$pidfile" ] || return 0
  pid=$(cat "$pidfile")
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -f "$pidfile"
}

bv_wine_env() {
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEARCH=win64
  # The same fonts on every machine (BV_FONTCONFIG_FILE tries another set).
  export FONTCONFIG_FILE=${BV_FONTCONFIG_FILE:-$BV_ROOT/scripts/lib/fonts.conf}
}

# bv_make_prefix DIR HOME: a new prefix made for headless runs.
bv_make_prefix() {
  local dir=$1 home=$2
  mkdir -p "$home"
  (
    export HOME=$home
    bv_wine_env "$dir"
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" wineboot -i >/dev/null 2>&1
    wineserver -w
    mkdir -p "$dir/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$dir/drive_c/windows/Fonts/"
    # User folders of a new prefix link into $HOME: make them real folders.
    local u
    for u in "$dir"/drive_c/users/*/; do
      find "$u" -maxdepth 1 -type l | while read -r l; do rm -f "$l"; mkdir -p "$l"; done
    done
    cat >"$dir/drive_c/bv-settings.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser]
"Browsers"="$(printf '%s' "$BV_ROOT/scripts/lib/url-logger" | sed 's/\\/\\\\/g')"
"Mailers"="$(printf '%s' "$BV_ROOT/scripts/lib/url-logger" | sed 's/\\/\\\\/g')"
REG
    wine regedit /S 'C:\bv-settings.reg' >/dev/null 2>&1
    rm -f "$dir/drive_c/bv-settings.reg"
    wineserver -w
  )
}
