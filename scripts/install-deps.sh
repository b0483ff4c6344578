#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Quiet and quick when all are
# present; uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ make ccache pkg-config
  qt6-base-dev libxcb1-dev
  libopencv-core-dev libopencv-videoio-dev
  fonts-noto-cjk fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev
  liberfa-dev
  libindi-dev indi-bin
  clang libclang-rt-14-dev clang-tidy clang-format
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ "$status" == installed ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
# Through env: sudo resets the environment and would drop the frontend setting.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
