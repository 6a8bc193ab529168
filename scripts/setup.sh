#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is missing, makes
# the libavformat that TARVELO_AVFORMAT chooses (scripts/ensure_avformat.sh), and configures
# and builds one CMake preset (default: "default"): every target, or only the TARGETs given.
# Usage: scripts/setup.sh [PRESET [TARGET...]]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

source scripts/ensure_packages.sh
source scripts/ensure_avformat.sh
EnsurePackages cmake g++ make pkg-config libgtest-dev libbenchmark-dev nlohmann-json3-dev \
  clang-format
# The build-difference test: Debian's libavformat, and the writers of its corpus.
EnsurePackages python3 libavformat-dev ffmpeg sox sndfile-programs lame twolame flac \
  vorbis-tools opus-tools speex wavpack musepack-tools libgsm-tools
EnsureAvformat

preset="${1:-default}"
targets=("${@:2}")
cmake --preset "$preset" "$avformat_option" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" ${targets[@]+--target "${targets[@]}"}
