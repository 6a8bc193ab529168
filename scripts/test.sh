#!/usr/bin/env bash
# Builds tarvelo and runs every test: the default build, the sanitizer build, a short run of
# each fuzz target, the Windows build with clang (compiled only, a second compiler for the
# Windows code), then the Windows build under Wine's DirectShow.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
for preset in default asan; do
  echo "== $preset: build" >&2
  bash scripts/setup.sh "$preset"
  echo "== $preset: tests" >&2
  ctest --preset "$preset" -j "$(nproc)"
done
bash tests/fuzz/run.sh 25
echo "== windows-clang: build" >&2
source scripts/ensure_packages.sh
EnsurePackages cmake make clang-16 g++-mingw-w64-x86-64-posix
cmake --preset windows-clang >/dev/null
cmake --build --preset windows-clang -j "$(nproc)"
bash tests/windows/run.sh
