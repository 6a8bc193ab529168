# Sourced by bench/compare_peers.sh: timing in paired, interleaved runs and the arithmetic of
# its tables. Needs $work, a scratch folder.

# Prints the wall time of one run of the command in microseconds. Output is discarded, and a
# failing status is expected: some fixtures are damaged on purpose. EPOCHREALTIME is read by
# the shell itself, so no timing process starts inside the measured span.
elapsed_us() {
  local start=$EPOCHREALTIME end
  "$@" >/dev/null 2>&1 || true
  end=$EPOCHREALTIME
  echo $((${end/[.,]/} - ${start/[.,]/}))
}

# Prints the median of the numbers on standard input.
median() {
  sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs every command given as a name in turn, repetition after repetition, starting each
# repetition with the next command so that none always runs first; one warm-up run each.
# Writes the times to $work/times.NAME, one a line. A function prepare_NAME, when defined,
# runs before each timed run of NAME, outside the measured span. Usage: paired_runs
# REPETITIONS NAME... -- FILE... (hyperfine would run each command's repetitions back to back;
# taking turns keeps a change in the machine's load from falling on one command only.)
paired_runs() {
  local repetitions=$1 names=() name rep i
  shift
  while [[ $1 != -- ]]; do names+=("$1"); shift; done
  shift
  for name in "${names[@]}"; do
    : >"$work/times.$name"
    "$name" "$@" >/dev/null 2>&1 || true
  done
  for ((rep = 0; rep < repetitions; rep++)); do
    for ((i = 0; i < ${#names[@]}; i++)); do
      name=${names[(rep + i) % ${#names[@]}]}
      if declare -F "prepare_$name" >/dev/null; then "prepare_$name" "$@"; fi
      elapsed_us "$name" "$@" >>"$work/times.$name"
    done
  done
}

# Prints the median of the times that paired_runs recorded for NAME, in microseconds.
median_of() { median <"$work/times.$1"; }

# Prints the Markdown table of a reader's files in process against the floor: probe_bench of
# BUILD on each FILE, the verdict on the target of 5 times the floor; a FILE is shown as
# `label FILE` prints it when the caller defines label.
floor_table() {
  local build=$1 file floor probe share _
  shift
  echo "| File | floor | probe | probe / floor | target |"
  echo "|---|---:|---:|---:|---|"
  "$build/bin/probe_bench" --benchmark_repetitions=5 --benchmark_min_time=0.1 "$@" 2>/dev/null |
    awk '/^file +floor us/ {table = 1; next} table && NF >= 4 { print $1, $2, $3, $4 }' |
    while read -r file floor probe share _; do
      echo "| $(if declare -F label >/dev/null; then label "$file"; else echo "$file"; fi) |" \
        "$floor | $probe | $share | $(verdict "$share" 5) |"
    done
}

# Prints the Markdown table of a reader's files as a command against mediainfo: for each FILE,
# the medians of RUNS paired runs of run_tarvelo and run_mediainfo (the caller's functions),
# their ratio and the verdict on the target of 0.15; a FILE is shown as `label FILE` prints it
# when the caller defines label.
command_table() {
  local runs=$1 file own mi share
  shift
  echo "| File | tarvelo-probe | mediainfo | / mediainfo | target |"
  echo "|---|---:|---:|---:|---|"
  for file in "$@"; do
    paired_runs "$runs" run_tarvelo run_mediainfo -- "$file"
    own=$(median_of run_tarvelo) mi=$(median_of run_mediainfo)
    share=$(ratio "$own" "$mi")
    echo "| $(if declare -F label >/dev/null; then label "$file"; else echo "$file"; fi) |" \
      "$(ms "$own") | $(ms "$mi") | $share | $(verdict "$share" 0.15) |"
  done
}

# Prints "met" when the value is at most the target (at least it, with "at-least"), else
# "missed"; "not measured" for n/a. Counts the verdict for the summary under the name given
# in $target_name, when set.
verdict() {
  local outcome
  outcome=$(awk -v value="$1" -v target="$2" -v least="${3:-}" 'BEGIN {
    if (value == "n/a") printf "not measured"
    else printf "%s", ((least ? value >= target : value <= target) ? "met" : "missed") }')
  if [[ -n ${target_name:-} ]]; then echo "$target_name|$outcome" >>"$work/verdicts"; fi
  printf '%s' "$outcome"
}
# Prints $1 / $2 with two decimals; n/a when either is missing, as for a benchmark that failed.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b + 0 == 0) printf "n/a"; else printf "%.2f", a / b }'
}
# Prints microseconds with two decimals, as milliseconds or as they are; n/a when missing.
ms() { awk -v us="$1" 'BEGIN { if (us == "") printf "n/a"; else printf "%.2f", us / 1000 }'; }
us() { awk -v us="$1" 'BEGIN { if (us == "") printf "n/a"; else printf "%.2f", us }'; }
# Prints KiB as MiB with one decimal.
mib() { awk -v kib="$1" 'BEGIN { if (kib == "") printf "n/a"; else printf "%.1f", kib / 1024 }'; }
# Prints the cost of each file beyond the first: (MANY_US - ONE_US) / (COUNT - 1).
marginal() { awk -v one="$1" -v many="$2" -v n="$3" 'BEGIN { print (many - one) / (n - 1) }'; }


# Prints both tables of a reader's fixtures: in process against the floor (probe_bench of
# $build) and as a command against mediainfo ($runs paired runs of the caller's run_tarvelo and
# run_mediainfo). KIND names the reader in the headings ("Matroska", "Ogg").
reader_tables() {
  local kind=$1
  shift
  echo "### The $kind reader in process, against the floor: median time per call, microseconds"
  echo
  echo "Target: within 5 times the floor (open, read the first 64 KiB, close)."
  echo
  floor_table "$build" "$@"
  echo
  echo "### The command on $kind files: median of $runs paired runs, milliseconds"
  echo
  echo "Target: at most 0.15 of mediainfo's time."
  echo
  command_table "$runs" "$@"
}
