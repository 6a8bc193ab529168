#!/usr/bin/env bash
# Builds the fuzz configuration in build-fuzz/ and runs every fuzz target for a bounded time:
# the first argument, in seconds for each target (default 25, at most 60). Exits non-zero when
# a target finds a crash, a leak, a hang or runs out of memory; the input that did it is kept
# in build-fuzz/artifacts/<target>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-25}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1 || seconds > 60)); then
  echo "usage: $0 [seconds per target, 1 to 60; default 25]" >&2
  exit 2
fi
source "$root/scripts/ensure_packages.sh"
source "$root/scripts/ensure_avformat.sh"
EnsurePackages clang-16 libclang-rt-16-dev cmake make pkg-config libbenchmark-dev \
  nlohmann-json3-dev jq python3
EnsureAvformat
compiler=clang++-16

build="$root/build-fuzz"
targets=(probe_fuzzer media_type_fuzzer mp4_difference_fuzzer iff_difference_fuzzer
  mkv_difference_fuzzer flac_difference_fuzzer ogg_difference_fuzzer adts_difference_fuzzer
  mpa_difference_fuzzer tta_difference_fuzzer)
echo "== fuzz: build" >&2
cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "$avformat_option" >/dev/null
mkdir -p "$build/logs"
if ! cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >"$build/logs/build.log" 2>&1; then
  tail -n 60 "$build/logs/build.log" >&2
  exit 1
fi

# The probe target starts from the media fixtures of the manifest and the hostile files of
# tests/hostile (written here, never stored) of at most 16 KiB (libFuzzer mutates inputs up to
# its largest seed, and the larger ones take seconds a run in this build), each difference
# target from the fixtures of its reader's kinds, each fixture named after its path from the
# fixture folder; the media type target from nothing.
mkdir -p "$build/corpus/probe_fuzzer" "$build/corpus/media_type_fuzzer" \
  "$build/corpus/mp4_difference_fuzzer" "$build/corpus/iff_difference_fuzzer" \
  "$build/corpus/mkv_difference_fuzzer" "$build/corpus/flac_difference_fuzzer" \
  "$build/corpus/adts_difference_fuzzer" "$build/corpus/mpa_difference_fuzzer" \
  "$build/corpus/ogg_difference_fuzzer" "$build/corpus/tta_difference_fuzzer"
rm -rf "$build/hostile" && mkdir "$build/hostile"
python3 "$root/tests/hostile/write_hostile_media.py" "$build/hostile"
find "$build/hostile" -type f -size -17k -exec cp -t "$build/corpus/probe_fuzzer" {} +
jq -r '.fixtures[] | select(.absent != true) | .file' "$root/tests/data/fixtures.json" |
  while IFS= read -r file; do
    seed="${file//\//_}"
    cp -n "$root/tests/data/$file" "$build/corpus/probe_fuzzer/$seed"
    if [[ $file =~ \.(mp4|mov|m4a|3gp)$ ]]; then
      cp -n "$root/tests/data/$file" "$build/corpus/mp4_difference_fuzzer/$seed"
    fi
    if [[ $file =~ \.(aif|aiff|aifc|caf)$ ]]; then
      cp -n "$root/tests/data/$file" "$build/corpus/iff_difference_fuzzer/$seed"
    fi
    if [[ $file =~ \.(mkv|mka|webm)$ ]]; then
      cp -n "$root/tests/data/$file" "$build/corpus/mkv_difference_fuzzer/$seed"
    fi
    if [[ $file =~ \.flac$ ]]; then
      cp -n "$root/tests/data/$file" "$build/corpus/flac_difference_fuzzer/$seed"
    fi
    if [[ $file =~ \.aac$ ]]; then
      cp -n "$root/tests/data/$file" "$build/corpus/adts_difference_fuzzer/$seed"
    fi
    if [[ $file =~ \.(mp1|mp2|mp3)$ ]]; then
      cp -n "$root/tests/data/$file" "$build/corpus/mpa_difference_fuzzer/$seed"
    fi
    if [[ $file =~ \.(ogg|oga|ogv|opus|spx)$ ]]; then
      cp -n "$root/tests/data/$file" "$build/corpus/ogg_difference_fuzzer/$seed"
    fi
    if [[ $file =~ \.tta$ ]]; then
      cp -n "$root/tests/data/$file" "$build/corpus/tta_difference_fuzzer/$seed"
    fi
  done

# Every sanitizer report ends the target (the build does not recover from any); the stack
# shows where. Each target is one process on one core and stops at its time, so they run side
# by side.
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
RunTarget() {
  local target="$1"
  mkdir -p "$build/artifacts/$target"
  local options=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10
                 -artifact_prefix="$build/artifacts/$target/")
  if [ -f "$root/tests/fuzz/$target.dict" ]; then options+=(-dict="$root/tests/fuzz/$target.dict"); fi
  "$build/$target" "${options[@]}" "$build/corpus/$target" >"$build/logs/$target.log" 2>&1
}
echo "== fuzz: ${targets[*]} for $seconds s each, side by side" >&2
declare -A running=()
for target in "${targets[@]}"; do
  RunTarget "$target" &
  running[$target]=$!
done
failed=()
for target in "${targets[@]}"; do
  log="$build/logs/$target.log"
  if wait "${running[$target]}"; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | sed "s/^/$target: /" >&2 || true
  else
    echo "$target failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    failed+=("$target")
  fi
done
if ((${#failed[@]})); then
  echo "== fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "== fuzz: no target failed" >&2
