#!/usr/bin/env bash
# Builds the configurations a contributor or user may choose, beyond the
# sanitized Debug build of test.sh: Release with the tests (GCC), Release
# without tests with the benchmarks (the one build of bench/: the sanitized
# build has none), and Debug with Clang. Compiles only.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${ZANDREL_JOBS:-$(nproc)}
build() {
  local dir=$1; shift
  echo "building $dir ($*)"
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
}
build build-configs/gcc-release -DCMAKE_BUILD_TYPE=Release
CXX=clang++ build build-configs/clang-debug -DCMAKE_BUILD_TYPE=Debug
build build-configs/gcc-release-notests -DCMAKE_BUILD_TYPE=Release -DZANDREL_TESTS=OFF -DZANDREL_BENCH=ON
