#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed.
# Usage: ensure-deps.sh run|test
# As root, missing packages are installed with apt-get; otherwise the script
# stops and names them.
set -euo pipefail
need=(cmake g++ make libncurses-dev nlohmann-json3-dev libxxhash-dev libcpp-httplib-dev)
if [ "${1:-run}" = test ]; then
  need+=(libgtest-dev libbenchmark-dev tmux strace clang libclang-rt-14-dev clang-format-14
         chromium xterm xvfb xdotool x11-utils)
fi
missing=()
for p in "${need[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "zandrel: these packages are missing: ${missing[*]}" >&2
  echo "zandrel: install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "zandrel: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
