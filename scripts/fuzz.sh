#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer in build-fuzz and runs them side by side from their
# seeds (tests/fuzz/seeds/<name>) for SECONDS (default 45), printing how many inputs each tried.
# An input that fails is kept in build-fuzz/fuzz-findings/<target>/; replay it by passing its
# file to the target.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-45}

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$(command -v clang++)" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVANE_CORE_ONLY=ON -DCORVANE_FUZZ=ON -DCORVANE_BUILD_BENCHMARKS=OFF -DCORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target registry_document_fuzz solve_path_fuzz plate_solve_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=()
runs=()
# fuzz NAME [libFuzzer option...]: one target in the background, its corpus a scratch copy.
fuzz() {
  local name=$1
  shift
  local findings="$build/fuzz-findings/${name}_fuzz"
  mkdir -p "$work/$name" "$findings"
  "$build/tests/fuzz/${name}_fuzz" "$work/$name" "$root/tests/fuzz/seeds/$name" -max_total_time="$seconds" \
    -artifact_prefix="$findings/" -print_final_stats=1 "$@" >"$build/fuzz-$name.log" 2>&1 &
  names+=("$name")
  runs+=($!)
}

fuzz registry_document -dict="$root/tests/fuzz/registry_document.dict"
fuzz plate_solve
# A frame takes about a second under the sanitizers: inputs start at full length rather than grow.
fuzz solve_path -len_control=0 -max_len=2048

failed=0
for i in "${!names[@]}"; do
  log="$build/fuzz-${names[$i]}.log"
  if wait "${runs[$i]}"; then
    echo "${names[$i]}_fuzz: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") inputs, no failure"
  else
    failed=1
    echo "${names[$i]}_fuzz failed; the end of $log:" >&2
    tail -n 60 "$log" >&2
  fi
done
exit "$failed"
