#!/usr/bin/env bash
# Runs the content generator into a fresh folder and prints one SHA-256 line per generated file.
# Usage: scripts/content_hashes.sh [BUILD_DIR] [EXPECTED]
# With EXPECTED (a file of lines printed before), it compares instead and fails on any difference,
# so a change that must not alter the game's data can be checked byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
expected=${2:-}
generator="$build/tools/content_generator"
[ -x "$generator" ] || { echo "no content generator at $generator (build first)" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
start=$(date +%s%N)
"$generator" "$root/content" "$out/data" >/dev/null
end=$(date +%s%N)
echo "generator ran $(( (end - start) / 1000000 )) ms" >&2
hashes=$(cd "$out/data" && find . -type f ! -name .generated | LC_ALL=C sort | xargs sha256sum)

if [ -z "$expected" ]; then
  echo "$hashes"
  exit 0
fi
if diff <(echo "$hashes") "$expected"; then
  echo "all $(echo "$hashes" | wc -l) generated files are byte-identical" >&2
else
  echo "the generated files differ from $expected" >&2
  exit 1
fi
