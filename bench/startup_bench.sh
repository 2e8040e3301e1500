#!/usr/bin/env bash
# Start-up benchmark: zlmcfg on the sample device beside a bare Qt Widgets
# window, both started as new processes in one run. Builds the benchmarks
# in build-bench (Release with debug info) and runs them on the display in
# $DISPLAY, or on a private Xvfb when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZL_BENCH=ON >/dev/null
cmake --build "$build" -j 2 --target startup_bench zlmcfg zl_data
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :97 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  export DISPLAY=:97
  sleep 1
fi
"$build/bench/startup_bench" "${@:2}"
