#!/usr/bin/env bash
# Sets up the machine, builds everything and passes the whole suite: the formatting and layer
# checks, a normal build ("normal" preset), the same suite under AddressSanitizer +
# UndefinedBehaviorSanitizer ("sanitizers"), and every fuzz target for a bounded time ("fuzz").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

echo "== formatting and layers"
bash scripts/check-format.sh
bash scripts/check-layers.sh

# The builds are CMakePresets.json's, warnings as errors.
for preset in normal sanitizers; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== fuzz targets"
bash scripts/fuzz.sh "${FUZZ_BUDGET_SECONDS:-120}"
