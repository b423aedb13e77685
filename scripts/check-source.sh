#!/usr/bin/env bash
# Source checks that a compiler does not make: every file laid out as
# clang-format-14 lays it out, curses reached only by the terminal backend, no
# include that climbs out of its folder with ../, no window-system layer that
# includes a higher one, and no numbered control name in window code.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
mapfile -t sources < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) | sort)
if ! clang-format-14 --dry-run --Werror "${sources[@]}" 2>/tmp/zandrel-format.$$; then
  grep -E '^[^ ].*: (error|warning)' /tmp/zandrel-format.$$ | cut -d: -f1 | sort -u |
    sed 's/^/zandrel: not as clang-format-14 lays it out: /' >&2
  echo "zandrel: run: clang-format-14 -i <file>" >&2
  status=1
fi
rm -f /tmp/zandrel-format.$$
if grep -rlE '#include *<(n?curses|ncursesw/|term\.h)' src tests bench fuzz | grep -v '^src/ui/terminal/'; then
  echo "zandrel: curses is included outside src/ui/terminal (above)" >&2
  status=1
fi
if grep -rnE '#include *"\.\./' src tests bench fuzz; then
  echo "zandrel: an include reaches up with ../ (above): name the layer instead, \"layer/file.h\"" >&2
  status=1
fi
# The window system's layers, bottom to top: a layer includes none above it
# (the build's views refuse it too; this names the file at once).
ui_layers=(base terminal controls forms dialogs)
for ((i = 0; i < ${#ui_layers[@]}; i++)); do
  for ((j = i + 1; j < ${#ui_layers[@]}; j++)); do
    if grep -rnE "#include *\"ui/${ui_layers[j]}/" "src/ui/${ui_layers[i]}"; then
      echo "zandrel: src/ui/${ui_layers[i]} includes the higher layer ui/${ui_layers[j]} (above)" >&2
      status=1
    fi
  done
done
# Window code reaches its controls through the handles declared beside each
# layout; the numbered names ("Label3", "Command1") live only there.
if grep -rnE '"[A-Z][A-Za-z]*[0-9]+"' src/windows --include='*.cpp' | grep -v '_layout\.cpp:'; then
  echo "zandrel: window code names a control by its numbered name (above): declare a ControlRef beside the layout" >&2
  status=1
fi
exit $status
