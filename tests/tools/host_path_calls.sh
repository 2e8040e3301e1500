#!/usr/bin/env bash
# The check that lists calls handing a host path to the system or to Qt
# outside the platform layer: the sources pass it, and a call planted in a
# copy of them fails it, named by file and line.
# args: source root
set -euo pipefail
source_root=$1
check=$source_root/tools/check-host-path-calls.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

"$check" "$source_root" || fail "the sources hold a host-path call outside the platform layer"

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$source_root/src" "$source_root/apps" "$copy/"
planted=(
  'src/shell/planted.cpp|  ::unlink(host.c_str());'
  'src/menus/planted.cpp|  std::filesystem::remove(host, ec);'
  'src/zelmor/ui/planted.cpp|  QImageReader reader(QString::fromStdString(file.string()));'
  'apps/zelmorctl/planted.cpp|  if (rename(from.c_str(), to.c_str()) != 0) return 1;'
)
for entry in "${planted[@]}"; do
  file=${entry%%|*}
  line=${entry#*|}
  printf '%s\n' "$line" > "$copy/$file"
  set +e
  err=$("$check" "$copy" 2>&1 >/dev/null)
  rc=$?
  set -e
  [ "$rc" = 1 ] || fail "a planted call in $file passed the check (exit $rc)"
  grep -qF "$file:1:" <<<"$err" || fail "the check did not name $file: $err"
  rm "$copy/$file"
done
# The platform layer itself may make such calls.
printf '%s\n' '  ::unlink(host.c_str());' > "$copy/src/platform/planted.cpp"
"$check" "$copy" >/dev/null || fail "a call in src/platform failed the check"
echo "host-path call check: passes on the sources, fails on each planted call"
