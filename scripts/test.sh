#!/usr/bin/env bash
# Sets up the machine, builds everything and passes the whole suite: the formatting check, a normal
# build, the same suite under AddressSanitizer + UndefinedBehaviorSanitizer, and every fuzz target
# for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

echo "== formatting and layers"
bash scripts/check-format.sh
bash scripts/check-layers.sh

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build (ASan + UBSan)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_SANITIZE=ON -DQUILLORA_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== fuzz targets"
bash scripts/fuzz.sh "${FUZZ_BUDGET_SECONDS:-120}"
