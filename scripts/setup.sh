#!/usr/bin/env bash
# Installs every Debian package the program, its tests and its tools need.
# Safe to run more than once. Runs as root, or through sudo when available.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-pdf-dev qt6-svg-dev qt6-translations-l10n
  libzip-dev zlib1g-dev libcurl4-openssl-dev libssl-dev libemf2svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fontconfig fonts-liberation2 fonts-dejavu-core
  python3 python3-pyftpdlib unzip zip openssl
  clang libclang-rt-14-dev lld iso-codes
  libexpat1-dev libxml2-dev
)

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup.sh: run as root or install sudo" >&2
  exit 1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup.sh: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup.sh: all packages present"
fi

# The price-list pages name Arial and Times New Roman; their metric-compatible
# Liberation fonts stand in for them. fontconfig usually maps the names; where
# it does not, a small alias file does.
if ! fc-match -f '%{family}' Arial | grep -q 'Liberation Sans' \
   || ! fc-match -f '%{family}' 'Times New Roman' | grep -q 'Liberation Serif'; then
  conf=/etc/fonts/conf.d/30-lpl-metric-aliases.conf
  echo "setup.sh: adding font aliases in $conf"
  "${SUDO[@]}" tee "$conf" >/dev/null <<'XML'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same"><family>Arial</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>Times New Roman</family><prefer><family>Liberation Serif</family></prefer></alias>
</fontconfig>
XML
  "${SUDO[@]}" fc-cache -f >/dev/null 2>&1 || true
fi
