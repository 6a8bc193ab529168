#!/usr/bin/env bash
# Tests the Windows build under Wine's DirectShow: builds the windows preset and the portable
# programs when needed, prepares the Wine prefix, then checks the module's answers under Wine
# against the pinned table and against the portable build. Closes with "N passed, N failed".
# TARVELO_PORTABLE_BUILD names the portable build folder (default: build/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wine_env.sh"
cd "$windowsRoot"

EnsurePackages cmake make python3 g++-mingw-w64-x86-64-posix

echo "== windows: build" >&2
[ -f "$windowsBuild/CMakeCache.txt" ] || cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" >/dev/null

portableBuild="${TARVELO_PORTABLE_BUILD:-$windowsRoot/build}"
if [ ! -x "$portableBuild/bin/tarvelo-probe" ] || [ ! -f "$portableBuild/lib/tarvelo.so" ]; then
  echo "== portable build in $portableBuild" >&2
  if [ "$portableBuild" = "$windowsRoot/build" ]; then
    bash scripts/setup.sh default >/dev/null
  else
    [ -f "$portableBuild/CMakeCache.txt" ] ||
      cmake -S . -B "$portableBuild" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$portableBuild" -j "$(nproc)" --target tarvelo tarvelo-probe >/dev/null
  fi
fi

echo "== windows: Wine prefix" >&2
bash "$here/prepare_prefix.sh"

# One wineserver and one set of Wine's services for every run of the check, started here
# and stopped when the check ends.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
RunUnderWine wineboot >/dev/null 2>&1

echo "== windows: under Wine" >&2
python3 "$here/check_under_wine.py" --root "$windowsRoot" --windows-bin "$windowsBin" \
  --portable-bin "$portableBuild/bin" --wine "$(WineCommand)" --time-limit "$wineTimeLimit"
