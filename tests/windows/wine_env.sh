# Settings and helpers that the scripts in this folder share; sourced, never run. Defines
# where the Windows build and its Wine prefix live, the environment every Wine run gets, and
# the installation of missing Debian packages.

windowsRoot="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
windowsBuild="$windowsRoot/build-windows"
windowsBin="$windowsBuild/bin"
# The prefix and the HOME that holds its ALSA configuration; both belong to these scripts.
wineState="$windowsBuild/wine"
export WINEPREFIX="$wineState/prefix"
export HOME="$wineState/home"
export WINEARCH=win64
# Keeps Wine quiet and never lets it offer to install Mono or Gecko.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Arguments and file names reach Wine as UTF-8.
export LC_ALL=C.UTF-8
# Wine's null graphics driver needs no display; none is looked for.
unset DISPLAY WAYLAND_DISPLAY

# The seconds one Wine run may take before it is stopped.
wineTimeLimit=60

# EnsurePackages installs with what packages recommend: Wine's recommendations bring the
# libraries its DLLs load at run time.
TARVELO_WITH_RECOMMENDS=1
source "$windowsRoot/scripts/ensure_packages.sh"

# The Wine loader: the wine wrapper when installed, else wine64 itself.
WineCommand() {
  if command -v wine >/dev/null; then echo wine; else echo /usr/lib/wine/wine64; fi
}

# Prints the Windows path of a file or folder: the whole Unix path on Wine's drive Z:.
WindowsPath() {
  local unixPath
  unixPath="$(realpath "$1")"
  echo "Z:${unixPath//\//\\}"
}

# Runs one Windows program under the prefix within the time limit; a run that overstays is
# stopped together with everything of the prefix, so the next one starts clean.
RunUnderWine() {
  local status=0
  timeout --kill-after=5 "$wineTimeLimit" "$(WineCommand)" "$@" || status=$?
  if ((status == 124 || status == 137)); then
    echo "Stopped after ${wineTimeLimit} s: $*" >&2
    wineserver -k 2>/dev/null || true
  fi
  return "$status"
}
