#!/usr/bin/env bash
# Lays out every C++ file of the repository (tracked or new, never build folders) by .clang-format.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -0 -r clang-format -i --style=file
