#!/usr/bin/env bash
# Installs the Debian packages the build needs, once, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libssl-dev libsqlite3-dev libpng-dev
    libbox2d-dev
    libcurl4-openssl-dev libzip-dev libcpp-httplib-dev
    libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core librsvg2-bin
)

# The benchmark report script needs a Python 3; any on the PATH will do.
command -v python3 >/dev/null || packages+=(python3)
# The message generator formats the files it writes, as CI checks them.
command -v clang-format >/dev/null || packages+=(clang-format)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
