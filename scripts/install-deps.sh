#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: packages already present are left as they are.  A caller that
# has just run it (continuous integration) sets MORVEX_DEPS_READY=1, and the
# scripts it then runs skip the check.
set -euo pipefail
if [ "${MORVEX_DEPS_READY:-0}" = 1 ]; then
  exit 0
fi
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev
  libsqlite3-dev sqlite3 libssl-dev
  libcairo2-dev libpango1.0-dev fonts-liberation
  libcli11-dev nlohmann-json3-dev libfmt-dev
  python3 python3-xlrd poppler-utils
  # the tests open the .xls files with LibreOffice's spreadsheet, headless
  libreoffice-calc-nogui
  # the sanitizer build and the fuzz targets (clang's libFuzzer)
  clang-14 libclang-rt-14-dev llvm-14
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
