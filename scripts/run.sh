#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it: in a window when a display is there, otherwise
# a headless demo run that writes screenshots (their paths are printed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset normal >/dev/null
cmake --build --preset host -j "$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/host/quillora "$@"
fi

out="$PWD/out/demo"
mkdir -p "$out"
echo "No display: running the headless demo."
cd "$out"
# The walk of the documentation's screenshots: the street, a shop with the closet open, a purchase.
rm -rf "$out/data"
SDL_AUDIODRIVER=dummy ../../build/host/quillora --headless --frame 320x480 --no-sdk --data "$out/data" \
  --script ../../docs/town_screenshots.qs "$@"
echo "Demo screenshots are in $out"
