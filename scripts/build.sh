#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info):
# the targets given as arguments, else everything (tests, benchmark and
# layer checks included).  MORVEX_WERROR=ON makes every compiler warning an
# error (continuous integration sets it; a user's build never stops on one).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${MORVEX_WERROR:-OFF}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
