#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy on every C++ source of the tree (engine, game,
# extensions, localisation, host, tools, tests, benchmarks and fuzz targets) and fails, listing
# them, on any finding. The compile commands come from the normal build directory (`build`, or the
# first argument) and the fuzz build's (`build-fuzz`); a missing one is configured, not built.
#
# It is not part of scripts/test.sh: a whole run takes about 8 minutes with 6 jobs on the 15-core
# development machine and 27 minutes of processor time, so some 14 minutes or more on CI's two
# cores, far more than the three minutes the test command has to spare. Run it before a merge, or
# as a CI job of its own. TIDY_JOBS sets the number of parallel clang-tidy runs (default: the
# cores, at most 6).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
fuzz_build=build-fuzz
cores=$(nproc)
jobs=${TIDY_JOBS:-$((cores < 6 ? cores : 6))}

configure() {
  local dir=$1
  shift
  [ -f "$dir/compile_commands.json" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
configure "$build"
configure "$fuzz_build" -DQUILLORA_FUZZ=ON -DQUILLORA_TESTS=OFF -DQUILLORA_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
run-clang-tidy -quiet -j "$jobs" -p "$build" \
  "^$root/(engine|Classes|extensions|Localization|host|tools|tests|bench)/" >"$output" 2>/dev/null || status=$?
run-clang-tidy -quiet -j "$jobs" -p "$fuzz_build" "^$root/fuzz/" >>"$output" 2>/dev/null || status=$?

# A header's finding is reported once for every source that includes it.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$output" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' | sort -u || true)
if [ -n "$findings" ]; then
  echo "check-tidy: $(echo "$findings" | wc -l) finding(s):"
  echo "$findings" | sed "s|^$root/|  |"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "check-tidy: clang-tidy failed on a source (run it on its own to see why)"
  exit 1
fi
echo "check-tidy: no findings"
