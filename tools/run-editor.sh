#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor on the sample
# device (a copy of it in build/run-device, made at the first start).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
device=${ZL_DEVICE:-build/run-device}
if [ ! -d "$device" ]; then
  mkdir -p "$device"
  cp -r build/data/device/. "$device/"
fi
exec build/zlmcfg --root "$device" "$@"
