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
  gettext po4a locales
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the tests run the program in, besides C.UTF-8: an English
# and a Spanish one, listed in /etc/locale.gen so that locale-gen keeps them.
generate=false
for locale in en_US.UTF-8 es_ES.UTF-8; do
  locale -a | grep -qix "${locale/UTF-8/utf8}" && continue
  generate=true
  if grep -q "^# *$locale UTF-8" /etc/locale.gen 2>/dev/null; then
    $sudo sed -i "s/^# *$locale UTF-8/$locale UTF-8/" /etc/locale.gen
  elif ! grep -q "^$locale UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$locale UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
done
if $generate; then
  echo "generating the locales of /etc/locale.gen"
  $sudo locale-gen
fi
