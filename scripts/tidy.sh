#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) in parallel over the product sources of a build's
# compile_commands.json: app/, platform/ and camenum/, not the tests, the benchmarks or the files
# that moc and uic generate in the build folder. Fails on any finding.
#   scripts/tidy.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
[[ -f "$build/compile_commands.json" ]] || { echo "no compile_commands.json in $build" >&2; exit 2; }

product="^$root/(app|platform|camenum)/"
# The build's flags are g++'s; clang must not stop at a warning option of g++ alone.
run-clang-tidy -quiet -p "$build" -j "$(nproc)" -header-filter="$product" \
  -extra-arg=-Wno-unknown-warning-option "$product" >"$build/clang-tidy.log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E '(warning|error):' | sort -u >&2 || cat "$build/clang-tidy.log" >&2
  echo "clang-tidy found the above; the whole report is in $build/clang-tidy.log" >&2
  exit 1
}
echo "clang-tidy: no findings"
