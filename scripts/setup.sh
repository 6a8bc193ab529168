#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is missing, and
# configures and builds one CMake preset (default: "default").
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

source scripts/ensure_packages.sh
EnsurePackages cmake g++ make pkg-config libgtest-dev libbenchmark-dev libavformat-dev

preset="${1:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
