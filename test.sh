#!/usr/bin/env bash
# The contributor's loop: the source checks, a build under AddressSanitizer
# and UndefinedBehaviorSanitizer, and every test.
#   ./test.sh             that much (about a minute after a one-file change)
#   ./test.sh -R PATTERN  builds only the test programs that hold a test
#                         whose name matches PATTERN (a ctest -R regular
#                         expression, e.g. 'DraftRun|Layouts') and runs only
#                         those tests; no source checks: the quick loop
#   ./test.sh --full      also builds the other configurations, the
#                         benchmarks among them, and fuzzes the readers of
#                         outside files for a short while (what CI runs)
# ZANDREL_JOBS sets how many compilers run at once (default: the cores).
# The tests run through the sanitize test preset of CMakePresets.json, which
# holds the sanitizers' options: `ctest --preset sanitize -R PATTERN` alone
# reruns tests without building.
set -euo pipefail
cd "$(dirname "$0")"
usage() {
  echo "usage: ./test.sh [--full | -R PATTERN]" >&2
  exit 2
}
full=0
pattern=
while [ $# -gt 0 ]; do
  case "$1" in
    --full) full=1 ;;
    -R)
      [ $# -ge 2 ] && [ -n "$2" ] || usage
      pattern=$2
      shift
      ;;
    *) usage ;;
  esac
  shift
done
[ "$full" = 1 ] && [ -n "$pattern" ] && usage

# The test programs that hold a test whose name matches $1: by the names each
# listed when it was last built, and by the TEST lines of its sources under
# tests/<layer>/ (for a test written since).
matching_programs() {
  local program layer
  for program in $(cmake --build build-test --target help | grep -oE '\bzandrel_tests_[a-z0-9_]+\b' | sort -u); do
    layer=${program#zandrel_tests_}
    if { sed -nE 's/^add_test\(\[=\[(.*)\]=\] .*/\1/p' "build-test/${program}[1]_tests.cmake" 2>/dev/null
         grep -rhoE '^(TYPED_)?TEST(_F|_P)?\( *[A-Za-z0-9_]+ *, *[A-Za-z0-9_]+' "tests/$layer" 2>/dev/null |
           sed -E 's/^[A-Z_]+\( *([A-Za-z0-9_]+) *, *([A-Za-z0-9_]+)/\1.\2/'
       } | grep -E -- "$1" >/dev/null; then
      echo "$program"
    fi
  done
}

bash scripts/ensure-deps.sh test
[ -n "$pattern" ] || bash scripts/check-source.sh
export LANG=C.UTF-8 LC_ALL=C.UTF-8
jobs=${ZANDREL_JOBS:-$(nproc)}
cmake --preset sanitize >/dev/null
if [ -n "$pattern" ]; then
  programs=$(matching_programs "$pattern")
  if [ -z "$programs" ]; then
    echo "zandrel: no test's name matches '$pattern'" >&2
    exit 1
  fi
  # One build of them all, so the layers they share are built once.
  targets=()
  for program in $programs; do targets+=(--target "$program"); done
  cmake --build build-test -j "$jobs" "${targets[@]}"
  ctest --preset sanitize -j "$jobs" -R "$pattern"
  exit 0
fi
cmake --build build-test -j "$jobs"
ctest --preset sanitize -j "$jobs"
[ "$full" = 1 ] || exit 0

# Every other configuration must build too, the benchmarks among them.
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
