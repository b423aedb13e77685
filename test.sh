#!/usr/bin/env bash
# The contributor's loop: the source checks, a build under AddressSanitizer
# and UndefinedBehaviorSanitizer, and every test.
#   ./test.sh          that much (about a minute after a one-file change)
#   ./test.sh --full   also builds the other configurations and fuzzes the
#                      readers of outside files for a short while (what CI runs)
# ZANDREL_JOBS sets how many compilers run at once (default: the cores).
set -euo pipefail
cd "$(dirname "$0")"
full=0
for arg in "$@"; do
  case "$arg" in
    --full) full=1 ;;
    *) echo "usage: ./test.sh [--full]" >&2; exit 2 ;;
  esac
done
bash scripts/ensure-deps.sh test
bash scripts/check-source.sh
export LANG=C.UTF-8 LC_ALL=C.UTF-8
jobs=${ZANDREL_JOBS:-$(nproc)}
cmake --preset sanitize >/dev/null
cmake --build build-test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-test && ctest --output-on-failure -j "$jobs")
[ "$full" = 1 ] || exit 0

# Every other configuration must build too.
ZANDREL_JOBS=$jobs bash scripts/build-configs.sh

# Fuzz the readers of outside files for a short while (clang's libFuzzer).
if ls fuzz/*.cpp >/dev/null 2>&1; then
  CXX=clang++ cmake --preset fuzz >/dev/null
  cmake --build build-fuzz -j "$jobs"
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus=$(mktemp -d)
    echo "fuzzing $name"
    ./build-fuzz/"$name" -max_total_time="${ZANDREL_FUZZ_SECONDS:-20}" -max_len=33000 "$corpus" 2>&1 | tail -n 3
    rm -rf "$corpus"
  done
fi
