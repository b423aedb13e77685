#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, then a short fuzzing run of the file readers.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-deps.sh test
bash scripts/check-source.sh
export LANG=C.UTF-8 LC_ALL=C.UTF-8
jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZANDREL_SANITIZE=ON -DZANDREL_BENCH=ON >/dev/null
cmake --build build-test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-test && ctest --output-on-failure -j "$jobs")

# Every other configuration must build too.
if [ "${ZANDREL_SKIP_CONFIGS:-0}" != 1 ]; then
  bash scripts/build-configs.sh
fi

# Fuzz the readers of outside files for a short while (clang's libFuzzer).
if [ "${ZANDREL_SKIP_FUZZ:-0}" != 1 ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DZANDREL_FUZZ=ON \
    -DZANDREL_TESTS=OFF -DZANDREL_SANITIZE=ON >/dev/null
  cmake --build build-fuzz -j "$jobs"
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus=$(mktemp -d)
    echo "fuzzing $name"
    ./build-fuzz/"$name" -max_total_time="${ZANDREL_FUZZ_SECONDS:-20}" -max_len=33000 "$corpus" 2>&1 | tail -n 3
    rm -rf "$corpus"
  done
fi
