#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test, with warnings as errors; builds
# it all again as a Release build; builds the plain C++ libraries again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs their tests; runs clang-tidy over the product code; and
# builds and briefly runs the fuzz targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure --timeout 600

# What a user or a packager builds; -O3 brings warnings of its own.
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DCORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$root/build-release" -j "$jobs"

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCORVANE_CORE_ONLY=ON \
  -DCORVANE_SANITIZE=ON -DCORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" -j "$jobs" --output-on-failure --timeout 1200

if command -v run-clang-tidy >/dev/null; then
  "$root/scripts/tidy.sh" "$root/build"
fi
if command -v clang++ >/dev/null; then
  "$root/scripts/fuzz.sh" 45
fi
