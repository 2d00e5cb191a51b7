#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the repository is not in the style .clang-format
# describes. Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -n 64 -P "$(nproc)" clang-format --dry-run --Werror 2>&1 || true)
if [ -n "$report" ]; then
  echo "check-format: not in the tree's style (run clang-format -i on them):"
  echo "$report" | grep -oE '^[^:]+\.(cpp|h):' | sort -u | sed 's/:$//; s/^/  /'
  exit 1
fi
echo "check-format: every source is in the tree's style"
