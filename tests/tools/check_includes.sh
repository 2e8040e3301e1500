#!/usr/bin/env bash
# The include check on a small tree of its own: downward includes pass; an
# include that runs up, one between folders side by side, a ui/ header or a Qt
# header in the core, and a folder on no floor each fail, naming file and line.
# args: python, check-includes.py
set -euo pipefail
python=$1
check=$2
src=$(mktemp -d)
trap 'rm -rf "$src"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
floors=(low mid "top,side")

mkdir -p "$src/low" "$src/mid/ui" "$src/top/ui" "$src/side"
printf '#include <vector>\n#include "low/a.h"\n' > "$src/low/a.h"
printf '#include "mid/b.h"\n#include "low/a.h"\n#include "mid/ui/w.h"\n#include <QWidget>\n' > "$src/mid/ui/w.cpp"
printf '#include "low/a.h"\n' > "$src/mid/b.h"
printf '#include "mid/ui/w.h"\n#include "low/a.h"\n' > "$src/top/ui/t.cpp"
printf '#include "top/t.h"\n' > "$src/top/t.h"
"$python" "$check" "$src" "${floors[@]}" || fail "a tree whose includes run downwards"

cases=(
  "low/a.cpp|#include \"mid/b.h\"|low/a.cpp:2: mid/b.h: low/ may not use mid/, which stands above it"
  "side/s.cpp|#include \"top/t.h\"|side/s.cpp:2: top/t.h: side/ may not use top/, which stands beside it"
  "mid/b.cpp|#include \"mid/ui/w.h\"|mid/b.cpp:2: mid/ui/w.h: the core of mid/ may not use a ui/ header"
  "mid/c.h|#include <QString>|mid/c.h:2: QString: a Qt header in the core of mid/"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected <<< "$entry"
  printf '#include "low/a.h"\n%s\n' "$line" > "$src/$file"
  if out=$("$python" "$check" "$src" "${floors[@]}"); then fail "$file passed"; fi
  [[ "$out" == *"$src/$expected"* ]] || fail "$file: $out"
  [ "$(grep -c "^$src" <<< "$out")" = 1 ] || fail "$file: more than one problem: $out"
  rm "$src/$file"
done

mkdir "$src/stray"
if out=$("$python" "$check" "$src" "${floors[@]}"); then fail "a folder on no floor passed"; fi
[[ "$out" == *"$src/stray: the folder stands on no floor"* ]] || fail "stray folder: $out"
echo ok
