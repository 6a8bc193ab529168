#!/usr/bin/env bash
# Tests the Windows build under Wine's DirectShow: builds the windows preset, prepares the Wine
# prefix, then checks the module's answer under Wine for every fixture of the manifest against
# its answer on Linux or, where Wine differs, the pinned table. Closes with "N passed, N failed".
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wine_env.sh"
cd "$windowsRoot"

EnsurePackages cmake make python3 g++-mingw-w64-x86-64-posix

echo "== windows: build" >&2
[ -f "$windowsBuild/CMakeCache.txt" ] || cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" >/dev/null

echo "== windows: Wine prefix" >&2
bash "$here/prepare_prefix.sh"

# One wineserver and one set of Wine's services for every run of the check, started here
# and stopped when the check ends.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
RunUnderWine wineboot >/dev/null 2>&1

echo "== windows: under Wine" >&2
python3 "$here/check_under_wine.py" --root "$windowsRoot" --windows-bin "$windowsBin" \
  --wine "$(WineCommand)" --time-limit "$wineTimeLimit"
