#!/usr/bin/env bash
# The slower checks CI runs after the test command (tools/test-all.sh):
#  1. the core, zelmorctl and their tests built under
#     AddressSanitizer and UndefinedBehaviorSanitizer (build-asan), every
#     test of that build run;
#  2. each fuzz target built for libFuzzer (build-fuzz) and run for a few
#     seconds (ZL_FUZZ_SECONDS, default 5) on a copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
clang=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZL_BUILD_UI=OFF -DZL_SANITIZE=ON -DZL_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZL_BUILD_UI=OFF -DZL_FUZZ=ON -DZL_WERROR=ON \
  "${clang[@]}"
cmake --build build-fuzz -j "$jobs" --target fuzz_all
tools/run-fuzzers.sh build-fuzz "${ZL_FUZZ_SECONDS:-5}"
