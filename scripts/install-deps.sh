#!/usr/bin/env bash
# Installs what bifola needs to build, run and be tested on Debian 12 or 13.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libncurses-dev libcups2-dev libpaper-dev
  googletest libgtest-dev
  cups-daemon cups-client cups
  libvterm-dev python3
  libcairo2-dev libfontconfig-dev libqpdf-dev fonts-dejavu-core
  poppler-utils qpdf cups-filters
  mandoc groff-base ghostscript
  cups-ipp-utils avahi-daemon dbus-daemon
  clang libclang-rt-dev
  gettext
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
