#!/usr/bin/env bash
# Measures the peak resident memory of tarvelo-probe on each small hostile file that
# tests/hostile/write_hostile_media.py writes (tables that claim far more than the file holds,
# compressed boxes and blocks that inflate, overflowing numbers), and prints a Markdown table:
# each file's size, the largest peak resident set of RUNS runs (default 3, /usr/bin/time %M)
# and what the probe answered (a struct, or the error's identifier).
#
# Usage: bench/hostile_memory.sh [BUILD_DIR]   (default build/)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$repo/build}")
runs=${RUNS:-3}
probe="$build/bin/tarvelo-probe"
if [[ ! -x $probe ]]; then
  echo "hostile_memory.sh: $probe is missing; build it with" \
    "cmake --build <build folder> --target tarvelo-probe" >&2
  exit 2
fi
for program in /usr/bin/time jq python3; do
  command -v "$program" >/dev/null || { echo "hostile_memory.sh: $program is missing" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
python3 "$repo/tests/hostile/write_hostile_media.py" "$work/files"

echo "| File | Size (bytes) | Peak RSS (MiB) | Answer |"
echo "|---|---:|---:|---|"
for file in "$work/files"/*; do
  peak=0
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%M' -o "$work/time" "$probe" --json "$file" >"$work/answer" 2>/dev/null || true
    kib=$(tail -n 1 "$work/time")
    ((kib > peak)) && peak=$kib
  done
  answer=$(jq -r 'if .error then .error.identifier else "struct" end' "$work/answer")
  printf '| %s | %d | %.1f | %s |\n' "$(basename "$file")" "$(stat -c %s "$file")" \
    "$(awk -v kib="$peak" 'BEGIN { print kib / 1024 }')" "$answer"
done
