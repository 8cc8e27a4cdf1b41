#!/usr/bin/env bash
# Builds the game and runs the render benchmark headless on a virtual X display (1600 x 1200 x 24,
# room for the drive's large window), where Mesa renders in software as on a machine without a
# graphics card.
#   scripts/benchmark.sh             all cores
#   scripts/benchmark.sh --two-cores pinned to cores 0 and 1, which also gives the software
#                                    renderer two threads
# Other arguments go to render_benchmark (--frames N, --no-children, --no-drive, --exact).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pin=()
if [ "${1:-}" = "--two-cores" ]; then
  pin=(taskset -c 0,1)
  shift
fi
"$root/scripts/build.sh"

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  echo "The virtual X display (Xvfb) did not start." >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$display_file")"
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy

cd "$root/build/run"
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)${pin:+, pinned: ${pin[*]}}"
"${pin[@]}" ../tools/render_benchmark "$@"
