#!/usr/bin/env bash
# Builds when needed and opens the program in ./demo on the sample league.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/ensure-deps.sh" run
if [ ! -x "$root/build/zandrel" ]; then
  echo "zandrel: building the program in build/ (the first build takes about half a minute)" >&2
fi
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DZANDREL_TESTS=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" >/dev/null
demo="$root/demo"
if [ ! -f "$demo/SAMPLE.LGE" ] || [ ! -f "$demo/DEFAULT.DPR" ]; then
  echo "zandrel: writing the sample league into demo/" >&2
  "$root/build/zandrel" sample "$demo" >/dev/null
fi
cd "$demo"
exec "$root/build/zandrel" "$@"
