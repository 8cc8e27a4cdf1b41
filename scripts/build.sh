#!/usr/bin/env bash
# Configures and builds the game, the tools, the tests and the generated content in build/.
# Arguments are added to the configuration (test.sh turns warnings into errors with them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/build" -j "$(nproc)"
