#!/usr/bin/env bash
# Times tarvelo-probe on a hostile MPEG-TS (1 MiB declaring 10 programs of 180 H.264 streams)
# and prints, as a Markdown table row, the median and worst wall time and the largest peak
# resident memory of RUNS runs (default 15), beside ffprobe's when it is installed.
#
# Usage: bench/hostile_transport.sh [BUILD_DIR]   (default build/)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$repo/build}")
runs=${RUNS:-15}
for program in "$build/bin/tarvelo-probe" "$build/bin/write_hostile_transport"; do
  if [[ ! -x $program ]]; then
    echo "hostile_transport.sh: $program is missing; build it with" \
      "cmake --build <build folder> --target tarvelo-probe write_hostile_transport" >&2
    exit 2
  fi
done
if [[ ! -x /usr/bin/time ]]; then
  echo "hostile_transport.sh: /usr/bin/time is missing; install the Debian package time" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/write_hostile_transport" "$work/programs.ts"

# Prints "median worst peak" for a command: seconds, seconds, MiB.
measure() {
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/time"  # after the line that a failing command's status takes
  done | sort -n | awk '{ t[NR] = $1; if ($2 > m) m = $2 }
    END { printf "%.2f %.2f %.0f\n", t[int((NR + 1) / 2)], t[NR], m / 1024 }'
}

echo "| Command | Median time (s) | Worst time (s) | Peak RSS (MiB) |"
echo "|---|---|---|---|"
read -r median worst peak < <(measure "$build/bin/tarvelo-probe" "$work/programs.ts")
echo "| tarvelo-probe | $median | $worst | $peak |"
if command -v ffprobe >/dev/null; then
  read -r median worst peak < <(measure ffprobe -v quiet -show_streams "$work/programs.ts")
  echo "| ffprobe -show_streams | $median | $worst | $peak |"
fi
