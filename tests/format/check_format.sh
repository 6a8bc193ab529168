#!/usr/bin/env bash
# Usage: check_format.sh CLANG_FORMAT SOURCE_DIR
# Checks every C++ source that git tracks in SOURCE_DIR, but the fixtures under tests/data,
# against the tree's .clang-format; names each place that clang-format would change.
set -euo pipefail
clang_format="$1"
cd "$2"
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' ':!:tests/data/**')
if ((${#files[@]} == 0)); then
  echo "check_format.sh: git lists no C++ source in $2" >&2
  exit 1
fi
"$clang_format" --dry-run -Werror "${files[@]}"
