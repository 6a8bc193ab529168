#!/usr/bin/env bash
# Measures the probe on files of real size, for every kind of file in bench/real_size_files.sh:
# 10 s, 1 h and (where the file is small enough) 10 h of the same media, and the 1080p picture
# beside the 160x120 one where the analysis may decode. The files are made here, one kind at a
# time in a temporary folder, and removed once measured; none is stored. Prints Markdown:
# a summary of the targets, then one row a file with
# - the probe in process (probe_bench, median of 5 repetitions) against its floor (opening the
#   file, reading its first 64 KiB, closing it), against the 10 s file of its kind and, for
#   1080p, against the 160x120 file;
# - the command (tarvelo-probe --json) against mediainfo and ffprobe, each the median of the
#   ratios of RUNS paired runs (bench/paired_runs.sh takes turns; a ratio is taken within one
#   repetition, so a change of the machine's load falls on both sides of it);
# - the command's peak resident memory and the bytes it reads from the media file;
# - the duration that the command reports, against the length of the file.
#   bash bench/real_size_bench.sh [BUILD_DIR]    (default build/; RUNS, default 9; KINDS, a
#   pattern that the names of the kinds to measure match, default all)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$repo/build}"
runs="${RUNS:-9}"
kinds_pattern="${KINDS:-.}"
source "$repo/scripts/ensure_packages.sh"
EnsurePackages ffmpeg mediainfo jq python3 time strace
for program in "$build/bin/probe_bench" "$build/bin/tarvelo-probe"; do
  [ -x "$program" ] || { echo "real_size_bench: $program is missing; build the tree first" >&2; exit 1; }
done
source "$repo/bench/paired_runs.sh"
source "$repo/bench/real_size_files.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/real_size_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
rows="$work/rows"
: >"$rows"
# Makes a file of a kind, or says why it could not and goes on with the next kind.
make() {
  "$@" || { echo "real_size_bench: could not make ${*: -1}; its kind is left out" >&2; return 1; }
}

run_tarvelo() { "$build/bin/tarvelo-probe" --json "$@"; }
run_mediainfo() { mediainfo --Output=JSON "$@"; }
run_ffprobe() { ffprobe -v error -show_format -show_streams -of json "$@"; }

# Prints the median of the per-repetition ratios of NAME's times to OTHER's.
median_ratio() {
  paste "$work/times.$1" "$work/times.$2" | awk '$2 > 0 { print $1 / $2 }' | median
}

# Measures FILE of KIND (its LENGTH in seconds and its PICTURE: small or 1080p) and appends
# its row's fields to $rows.
measure() {
  local kind=$1 length=$2 picture=$3 file=$4
  "$build/bin/probe_bench" --benchmark_repetitions=5 --benchmark_min_time=0.1 \
    --benchmark_out="$work/probe.json" --benchmark_out_format=json "$file" >/dev/null 2>&1 || true
  local floor probe
  floor=$(jq -r '.benchmarks[] | select(.aggregate_name == "median" and (.run_name | startswith("Floor/"))) | .real_time' "$work/probe.json")
  probe=$(jq -r '.benchmarks[] | select(.aggregate_name == "median" and (.run_name | startswith("Probe/"))) | .real_time' "$work/probe.json")
  paired_runs "$runs" run_tarvelo run_mediainfo run_ffprobe -- "$file"
  local to_mediainfo to_ffprobe peak bytes duration
  to_mediainfo=$(median_ratio run_tarvelo run_mediainfo)
  to_ffprobe=$(median_ratio run_tarvelo run_ffprobe)
  /usr/bin/time -f %M -o "$work/peak" "$build/bin/tarvelo-probe" --json "$file" >/dev/null 2>&1 || true
  peak=$(tail -n 1 "$work/peak")
  bytes=$(python3 "$repo/bench/bytes_read.py" "$file" "$build/bin/tarvelo-probe" --json "$file")
  duration=$({ "$build/bin/tarvelo-probe" --json "$file" 2>/dev/null || true; } |
    jq -r '.Duration // "error"')
  echo "$kind|$length|$picture|$(stat -c %s "$file")|$floor|$probe|$to_mediainfo|$to_ffprobe|$peak|$bytes|$duration" >>"$rows"
}

for line in "${real_size_kinds[@]}"; do
  IFS='|' read -r name extension flags _ <<<"$line"
  [[ $name =~ $kinds_pattern ]] || continue
  echo "$name ..." >&2
  folder="$work/$name"
  mkdir -p "$folder"
  ten="$folder/10s.$extension"
  # The long files of a kind: looped from the 10 s file, or encoded at their length.
  long() {
    if [[ $flags == *e* ]]; then
      make real_size_make_ten "$line" 160x120 "$folder/$2.$extension" "$1"
    else
      make real_size_make_long "$ten" "$flags" "$1" "$folder/$2.$extension"
    fi
  }
  if make real_size_make_ten "$line" 160x120 "$ten"; then
    measure "$name" 10 small "$ten"
    if long 3600 1h; then measure "$name" 3600 small "$folder/1h.$extension"; fi
    rm -f "$folder/1h.$extension"
    if [[ $flags == *l* ]] && long 36000 10h; then
      measure "$name" 36000 small "$folder/10h.$extension"
    fi
    rm -f "$folder/10h.$extension"
    if [[ $flags == *p* ]] && make real_size_make_ten "$line" 1920x1080 "$folder/1080p.$extension"; then
      measure "$name" 10 1080p "$folder/1080p.$extension"
    fi
  fi
  rm -rf "$folder"
done

python3 - "$rows" <<'PYTHON'
import sys
from collections import Counter

rows = [line.rstrip("\n").split("|") for line in open(sys.argv[1])]
ten = {r[0]: float(r[5]) for r in rows if r[1] == "10" and r[2] == "small" and r[5]}
verdicts = Counter()

def check(name, value, limit):
    met = value <= limit
    verdicts[(name, met)] += 1
    return "met" if met else "missed"

def length_name(seconds):
    return {"10": "10 s", "3600": "1 h", "36000": "10 h"}[seconds]

table = []
for kind, length, picture, size, floor, probe, to_mi, to_ff, peak, read, duration in rows:
    floor, probe = float(floor or "nan"), float(probe or "nan")
    notes = []
    against_ten = probe / ten[kind] if kind in ten else float("nan")
    if picture == "1080p":
        grow = f"{against_ten:.2f} ({check('1080p within 2 times the small picture', against_ten, 2)})"
    elif length != "10":
        grow = f"{against_ten:.2f} ({check('1 h and 10 h within 1.2 times 10 s', against_ten, 1.2)})"
    else:
        grow = "-"
    mi = f"{float(to_mi):.2f} ({check('the command within 0.25 of mediainfo', float(to_mi), 0.25)})"
    ff = f"{float(to_ff):.2f} ({check('the command within 0.1 of ffprobe', float(to_ff), 0.1)})"
    peak_mib = int(peak) / 1024
    memory = f"{peak_mib:.1f} ({check('peak memory at most 16 MiB', peak_mib, 16)})"
    stated = "error" if duration == "error" else f"{float(duration):.2f}"
    table.append(f"| {kind} | {length_name(length)} | {picture} | {int(size) / 1e6:.1f} | "
                 f"{probe:.1f} | {probe / floor:.1f} | {grow} | {mi} | {ff} | {memory} | "
                 f"{int(read):,} | {stated} |")

print("## Targets\n")
print("| Target | Met | Missed |")
print("|---|---:|---:|")
for name in dict.fromkeys(n for n, _ in verdicts):
    print(f"| {name} | {verdicts[(name, True)]} | {verdicts[(name, False)]} |")
print("\n## Measured figures\n")
print("| Kind | Length | Picture | MB | Probe us | / floor | / 10 s or small | / mediainfo | "
      "/ ffprobe | Peak MiB | Bytes read | Duration s |")
print("|---|---|---|---:|---:|---:|---|---|---|---|---:|---:|")
print("\n".join(table))
PYTHON
