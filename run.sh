#!/usr/bin/env bash
# Builds when needed and opens the program in ./demo on the sample league.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/ensure-deps.sh" run
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DZANDREL_TESTS=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" >/dev/null
demo="$root/demo"
if [ ! -f "$demo/SAMPLE.LGE" ] || [ ! -f "$demo/DEFAULT.DPR" ]; then
  "$root/build/zandrel" sample "$demo"
fi
cd "$demo"
exec "$root/build/zandrel" "$@"
