#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a number of seconds each, on a
# copy of its seed corpus (fuzz/corpus/<target>). Fails when one finds a fault.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-5}
root="$(cd "$(dirname "$0")/.." && pwd)"
shopt -s nullglob
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$work/"
  echo "fuzzing $name for ${seconds}s"
  max_len=$(awk -v t="$name" '$1 == t { print $2 }' "$root/fuzz/max-len")
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len="${max_len:-65536}" \
    -artifact_prefix="$build/fuzz/$name-" "$work" 2>&1 | tail -n 2
  rm -rf "$work"
done
