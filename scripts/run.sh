#!/usr/bin/env bash
# Installs what is needed, builds the program and its companion programs, installs the companions
# into the program folder and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
program_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Corvane Vexoro"

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
available_targets=$(cmake --build "$build" --target help)
companions=()
for companion in CorvaneModule01 CorvaneModule03; do
  # A companion that is not part of this build yet is left out; start-up then names it.
  if grep -qw "$companion" <<<"$available_targets"; then companions+=("$companion"); fi
done
cmake --build "$build" -j "$(nproc)" --target corvane-vexoro "${companions[@]}"

mkdir -p "$program_folder"
for companion in "${companions[@]}"; do
  binary=$(find "$build" -type f -name "$companion" -perm -u+x -print -quit)
  install -m 755 "$binary" "$program_folder/$companion"
done

exec "$build/app/corvane-vexoro"
