#!/usr/bin/env bash
# Every benchmark beside its floor, as one table. Builds zlmcfg and the
# probes in build-bench (Release with debug info) and runs them on the
# display in $DISPLAY, or on a private Xvfb when there is none. Arguments
# after the build folder go to run_benchmarks.py (--rounds N, --quick,
# --only earlier|menus|render|live).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
tools/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZL_BENCH=ON >/dev/null
cmake --build "$build" -j 2 --target zlmcfg zelmorctl zelmor zl_data probe_core probe_ui >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  display=:$((90 + RANDOM % 400))
  Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  export DISPLAY=$display
  sleep 1
fi
nice -n 19 python3 bench/run_benchmarks.py "$build" "${@:2}"
