#!/usr/bin/env bash
# Runs the GoogleTest cases of a program that need a file this process may not read, in a
# process that file permissions bind. Under the superuser, who reads every file and for whom
# those cases skip, it runs them again without the two capabilities that bypass permissions:
# the build and source trees stay readable wherever they are, and the cases' own locked files
# are refused. Exits 77 (skipped) when permissions already bind, as the ordinary run has then
# run the cases.
# Usage: run_without_file_privileges.sh PROGRAM GTEST_FILTER
set -euo pipefail
program="$1"
filter="$2"

probe="$(mktemp)"
trap 'rm -f "$probe"' EXIT
chmod 000 "$probe"
if ! cat "$probe" >/dev/null 2>&1; then
  echo "File permissions bind this process; the ordinary run covers $filter."
  exit 77
fi

drop=-dac_override,-dac_read_search
status=0
output="$(setpriv --inh-caps="$drop" --bounding-set="$drop" -- \
  "$program" --gtest_filter="$filter" 2>&1)" || status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then exit "$status"; fi
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "A case skipped although file permissions bind it." >&2
  exit 1
fi
if ! grep -q '^\[  PASSED  \] [1-9]' <<<"$output"; then
  echo "No case matches $filter." >&2
  exit 1
fi
