#!/usr/bin/env bash
# Lists the calls that hand a host path to the system or to Qt outside the
# platform layer (src/platform), and fails when there is one. Files beneath a
# device root are opened, listed, moved and removed only through the
# platform layer, which resolves every path beneath the root's descriptor at
# the moment of use; a call elsewhere would look the path up again, and a
# link swapped in meanwhile could lead it out of the root.
#
# A line that must hand over a host path that no device root holds (the
# device root itself, a file the user names on the command line) says so in
# a comment: "// host path: WHY".
#
# usage: check-host-path-calls.sh [SOURCE_ROOT]   (default: this checkout)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

fs_ops='remove|remove_all|rename|create_directory|create_directories|copy|copy_file|exists|is_regular_file|is_directory|is_symlink|is_empty|status|symlink_status|file_size|last_write_time|equivalent|canonical|weakly_canonical|directory_iterator|recursive_directory_iterator|permissions|resize_file|create_symlink|create_hard_link|read_symlink'
c_calls='open|openat|opendir|fdopendir|unlink|unlinkat|rename|renameat|renameat2|mkdir|mkdirat|rmdir|stat|lstat|access|faccessat|fopen|truncate|chmod|mkfifo|readlink|symlink|link'
patterns=(
  "(std::filesystem|fs)::($fs_ops)\b"
  "(^|[^.>[:alnum:]_])::($c_calls)[[:space:]]*\("
  "(^|[[:space:](!=,;])($c_calls)[[:space:]]*\("
  "std::(i|o)?fstream\b"
  "\bQ(File|Dir|FileInfo|SaveFile|ImageWriter|DirIterator|LockFile)\b"
  "\bQImageReader[[:space:]]+[[:alnum:]_]+[[:space:]]*\([^&]"
  "\bQ(Image|Pixmap|Icon)[[:space:]]*\([[:space:]]*(QString|[[:alnum:]_]+\.string\(\))"
  "\.(load|save)[[:space:]]*\([[:space:]]*(QString|[[:alnum:]_]+[,)])"
)

found=$(
  for pattern in "${patterns[@]}"; do
    grep -rnE --include='*.cpp' --include='*.h' "$pattern" src apps 2>/dev/null || true
  done | { grep -v '^src/platform/' || true; } | { grep -v '// host path: ' || true; } |
    { grep -vE '^[^:]+:[0-9]+:#include ' || true; } | sort -u
)
if [ -n "$found" ]; then
  echo "Calls that hand a host path to the system or to Qt outside src/platform:" >&2
  echo "$found" >&2
  echo "Use the platform layer (platform/files.h, platform/entry_ops.h), or mark a path no device root holds with '// host path: WHY'." >&2
  exit 1
fi
echo "no host-path calls outside src/platform"
