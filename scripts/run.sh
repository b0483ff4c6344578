#!/usr/bin/env bash
# Installs what is needed, builds the program and its companion programs, installs the companions
# into the program folder and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
program_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Corvane Vexoro"

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target corvane-vexoro CorvaneModule01 CorvaneModule03

mkdir -p "$program_folder"
install -m 755 "$build/camenum/CorvaneModule01" "$program_folder/CorvaneModule01"
install -m 755 "$build/platform/mountreader/CorvaneModule03" "$program_folder/CorvaneModule03"

exec "$build/app/corvane-vexoro"
