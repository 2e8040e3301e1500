#!/usr/bin/env bash
# A fuzz campaign (not part of CI): builds the fuzz targets (optimised, with
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz, then runs
# every target for MINUTES minutes, JOBS targets at a time (default 2), each
# on its own corpus grown from the seeds in fuzz/corpus/<target> and kept in
# build-fuzz/campaign/<target>. A target that stops on a finding is started
# again until its time is used up; every finding is kept as
# build-fuzz/campaign/<target>-crash-*, -leak-*, -oom-* or -timeout-*.
# Prints one row a target: inputs run, inputs a second, coverage (edges, then
# features) and findings. Exits 1 when there was a finding.
#
#   tools/fuzz-campaign.sh MINUTES [TARGET...]
#   nice -n 19 tools/fuzz-campaign.sh 15 > campaign.txt
set -euo pipefail
minutes=${1:?usage: tools/fuzz-campaign.sh MINUTES [TARGET...]}
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${ZL_FUZZ_BUILD:-$root/build-fuzz}
jobs=${JOBS:-2}
max_len=${ZL_FUZZ_MAX_LEN:-131072}

# The longest input of a target: its row in fuzz/max-len, else $max_len.
target_max_len() {
  local row
  row=$(awk -v t="$1" '$1 == t { print $2 }' "$root/fuzz/max-len")
  echo "${row:-$max_len}"
}

if [ -z "${ZL_FUZZ_NO_BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZL_BUILD_UI=OFF \
    -DZL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
  cmake --build "$build" -j "$jobs" --target fuzz_all >/dev/null
fi

targets=("$@")
if ((${#targets[@]} == 0)); then
  for t in "$build"/fuzz/fuzz_*; do
    [ -x "$t" ] && [ -f "$t" ] && targets+=("$(basename "$t")")
  done
fi
campaign="$build/campaign"
mkdir -p "$campaign"

# Runs one target for the whole time; writes "runs seconds cov ft findings"
# to $campaign/<target>.result.
run_target() {
  local name=$1 corpus="$campaign/$1" log="$campaign/$1.log"
  local budget=$((minutes * 60)) start now left runs=0 cov=0 ft=0
  mkdir -p "$corpus"
  [ -d "$root/fuzz/corpus/$name" ] && cp -rn "$root/fuzz/corpus/$name/." "$corpus/"
  : > "$log"
  start=$(date +%s)
  while true; do
    now=$(date +%s)
    left=$((budget - (now - start)))
    ((left > 0)) || break
    "$build/fuzz/$name" -max_total_time="$left" -rss_limit_mb=2048 -max_len="$(target_max_len "$name")" \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$campaign/$name-" "$corpus" \
      >>"$log" 2>&1 || true
    # Inputs run in this round: the final statistics, or the last status line
    # when the round stopped on a finding.
    local n
    n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)
    local last
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
    if [ -n "$n" ]; then runs=$((runs + n)); elif [[ $last =~ ^#([0-9]+) ]]; then runs=$((runs + BASH_REMATCH[1])); fi
    [[ $last =~ cov:\ ([0-9]+) ]] && ((BASH_REMATCH[1] > cov)) && cov=${BASH_REMATCH[1]}
    [[ $last =~ ft:\ ([0-9]+) ]] && ((BASH_REMATCH[1] > ft)) && ft=${BASH_REMATCH[1]}
    mv "$log" "$log.$(date +%s%N)"
    (($(find "$campaign" -maxdepth 1 -name "$name-*" -type f | wc -l) < 20)) || break
    : > "$log"
  done
  local findings
  findings=$(find "$campaign" -maxdepth 1 -name "$name-*" -type f | wc -l)
  echo "$runs $(( $(date +%s) - start )) $cov $ft $findings" > "$campaign/$name.result"
}

rm -f "$campaign"/*.result
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

total_findings=0
printf '%-26s %12s %10s %8s %9s %9s\n' target inputs inputs/s edges features findings
for name in "${targets[@]}"; do
  read -r runs seconds cov ft findings < "$campaign/$name.result"
  ((seconds > 0)) || seconds=1
  printf '%-26s %12d %10d %8d %9d %9d\n' "$name" "$runs" $((runs / seconds)) "$cov" "$ft" "$findings"
  total_findings=$((total_findings + findings))
done
echo "$minutes minute(s) a target, $jobs at a time; findings in $campaign"
((total_findings == 0))
