#!/usr/bin/env bash
# Builds the game and runs the render benchmark headless on a virtual X display (1600 x 1200 x 24,
# room for the drive's large window), where Mesa renders in software as on a machine without a
# graphics card.
#   scripts/benchmark.sh                all cores
#   scripts/benchmark.sh --two-cores    pinned to cores 0 and 1, which also gives the software
#                                       renderer two threads
#   scripts/benchmark.sh --cores 13,14  pinned to the listed cores (as taskset -c takes them),
#                                       best ones no other work shares
# The virtual display runs pinned too: the copy of every presented frame is part of the frame's cost.
# Other arguments go to render_benchmark (--frames N, --no-children, --no-drive, --exact, ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pin=()
case "${1:-}" in
  --two-cores)
    pin=(taskset -c 0,1)
    shift
    ;;
  --cores)
    if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$ ]]; then
      echo "usage: scripts/benchmark.sh [--two-cores | --cores LIST] [render_benchmark arguments]" >&2
      echo "LIST names cores as taskset -c takes them, such as 13,14 or 8-14." >&2
      exit 2
    fi
    pin=(taskset -c "$2")
    shift 2
    ;;
esac
if [ ${#pin[@]} -gt 0 ] && ! "${pin[@]}" true 2>/dev/null; then
  echo "The cores ${pin[2]} cannot be used on this machine ($(nproc --all) cores)." >&2
  exit 2
fi
"$root/scripts/build.sh"

display_file=$(mktemp)
"${pin[@]}" Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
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
