#!/usr/bin/env bash
# Fails, naming the lines, when an include crosses a layer the wrong way. The build already keeps
# the engine, extensions/, Localization/ and the host from seeing what lies above them (their
# include roots, cmake/IncludeRoots.cmake); this catches what an include root cannot: a path with
# "..", which climbs out of any root, and an engine folder including one it must not (the
# direction is in docs/ARCHITECTURE.md, "The engine's layers").
set -euo pipefail
cd "$(dirname "$0")/.."

# What each engine folder may include besides itself. "folder(sources)": only from .cpp files, so
# the headers of the pair stay free of each other.
declare -A allowed=(
  [base]=""
  [platform]="base"
  [render]="base platform"
  [input]="base"
  [audio]="base platform"
  [network]="base"
  [jni]="base"
  [scene]="base platform render input actions(sources)"
  [actions]="base scene(sources)"
  [skeleton]="base platform render scene"
  [ui]="base platform render input scene actions"
)

failed=0
report() {
  echo "  $1"
  failed=1
}

# git grep prints "file:line:text" for every quoted include of the tracked sources.
includes=$(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- '*.cpp' '*.h' || true)

while IFS= read -r hit; do
  [ -n "$hit" ] || continue
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  path=${rest#*:}
  path=${path#*\"}
  path=${path%%\"*}
  case "/$path/" in
    */../*) report "$file:$line: \"$path\" climbs with \"..\": name it from the top of the tree" ;;
  esac
  [[ $file == engine/* && $path == engine/* ]] || continue
  from=${file#engine/}
  from=${from%%/*}
  to=${path#engine/}
  to=${to%%/*}
  [ "$from" != "$to" ] || continue
  if [ -z "${allowed[$from]+set}" ]; then
    report "$file:$line: engine/$from is not in this script's table of engine folders"
    continue
  fi
  ok=0
  for entry in ${allowed[$from]}; do
    if [ "$entry" = "$to" ] || { [ "$entry" = "$to(sources)" ] && [[ $file == *.cpp ]]; }; then
      ok=1
      break
    fi
  done
  [ "$ok" -eq 1 ] || report "$file:$line: engine/$from may not include engine/$to ($path)"
done <<<"$includes"

if [ "$failed" -ne 0 ]; then
  echo "check-layers: the includes above cross a layer (see docs/ARCHITECTURE.md, \"The engine's layers\")"
  exit 1
fi
echo "check-layers: every include keeps to its layer"
