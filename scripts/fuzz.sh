#!/usr/bin/env bash
# Installs what is needed, builds the fuzz targets of fuzz/ with clang's
# libFuzzer (and the sanitizers) into build-fuzz/ and runs them all at once,
# each for the given number of seconds (first argument or FUZZ_SECONDS, 25
# by default).
# Each target starts from its seeds in fuzz/corpus/<target> and keeps what
# it learns in build-fuzz/corpus/<target>; an input that fails lands in
# build-fuzz/artifacts/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${FUZZ_SECONDS:-25}}"
bash scripts/install-deps.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DMORVEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${MORVEX_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_all
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
mkdir -p build-fuzz/artifacts build-fuzz/logs
targets=()
for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  build-fuzz/bin/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$t-" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
    >"build-fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(grep -a -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/$t.log" | grep -o '[0-9]*$' || true)
    echo "fuzz $t: clean after ${runs:-?} inputs in ${seconds} s"
  else
    failed=1
    echo "fuzz $t: FAILED (build-fuzz/logs/$t.log, input in build-fuzz/artifacts/)"
    tail -n 40 "build-fuzz/logs/$t.log"
  fi
done
exit "$failed"
