#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. each fuzz target (optimised, with the sanitizers) for a few seconds on
#     its seed corpus;
#  2. the core tests under AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the full build (core, zelmorctl, editor), then the install layout and
#     the Debian package, unpacked and run;
#  4. all tests under CTest, the widget tests on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZL_BUILD_UI=OFF \
  -DZL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
cmake --build build-fuzz -j "$jobs" --target fuzz_all
tools/run-fuzzers.sh build-fuzz "${ZL_FUZZ_SECONDS:-5}"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZL_BUILD_UI=OFF -DZL_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
tools/test-package.sh build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
