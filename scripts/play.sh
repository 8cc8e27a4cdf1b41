#!/usr/bin/env bash
# Sets up, builds and starts the game from its run folder (which holds data/, the log and the save);
# its arguments go to the game (--windowed plays in a window).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build/run"
exec "$root/build/baycourier" "$@"
