#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the "fuzz" preset, in build-fuzz/) and runs them for a
# bounded time in all: the budget (in seconds of wall time, default 150) is shared among the
# targets, which run one per core at a time, each from the seed corpus in fuzz/corpus/<target>/
# when there is one. Adding a target shortens each target's share instead of lengthening the run.
set -euo pipefail
cd "$(dirname "$0")/.."
budget=${1:-150}
jobs=$(nproc)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
shopt -s nullglob
targets=(fuzz/*.cpp)
rounds=$(( (${#targets[@]} + jobs - 1) / jobs ))
seconds=$(( budget / rounds ))
[ "$seconds" -ge 5 ] || seconds=5

run_target() {
  local name=$1 corpus="build-fuzz/corpus/$1"
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp" \
    ./build-fuzz/fuzz/"$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=0 -artifact_prefix="build-fuzz/$name-" "$corpus" >"build-fuzz/$name.log" 2>&1
}

echo "-- ${#targets[@]} targets, ${seconds}s each, $jobs at a time"
declare -A running=()
failed=0
ran=0
finish_one() {
  local pid status=0
  wait -n -p pid || status=$?
  local name=${running[$pid]}
  unset "running[$pid]"
  if [ "$status" -eq 0 ]; then
    ran=$((ran + 1))
  else
    echo "fuzz target $name failed:"; tail -40 "build-fuzz/$name.log"; failed=$((failed + 1))
  fi
}
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  while [ "${#running[@]}" -ge "$jobs" ]; do finish_one; done
  echo "-- $name"
  run_target "$name" &
  running[$!]=$name
done
while [ "${#running[@]}" -gt 0 ]; do finish_one; done
echo "fuzz: $ran passed, $failed failed"
[ "$failed" -eq 0 ]
