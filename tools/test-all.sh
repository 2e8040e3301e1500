#!/usr/bin/env bash
# The test command: installs what is missing, builds everything once in
# build/ (core, zelmorctl, the editor, zelmor, the tests, and each fuzz
# target as a program that runs its seed corpus), with warnings as errors,
# then runs every test:
#  1. the whole CTest suite: core and widget tests (offscreen platform),
#     zelmorctl's command lines, the X11 tests on private Xvfb servers, the
#     fuzz targets on their seeds, the README's screenshots;
#  2. the install layout and the Debian package, lintian included
#     (tools/test-package.sh).
# CI (.ci/run) runs tools/test-deep.sh after it: sanitizers and short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZL_WERROR=ON
cmake --build build -j "$jobs"
tools/test-package.sh build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
