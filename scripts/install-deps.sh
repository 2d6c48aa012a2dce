#!/usr/bin/env bash
# Installs the Debian packages the configurator needs to build, run and test,
# asking apt only when something is missing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libpugixml-dev libexpat1-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev
  qt6-translations-l10n  # Qt's own texts (standard dialog buttons) in the languages shipped
  libcurl4  # libcurl.so.4, opened by the version check when it first asks the network
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  poppler-utils  # pdfinfo and pdftotext read the exported map back; pdftoppm renders its picture for the README
  locales  # language definitions: a test builds a collation from them
  clang libclang-rt-dev  # libFuzzer and clang's sanitizer runtimes, for scripts/fuzz.sh
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ "$(id -u)" -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
