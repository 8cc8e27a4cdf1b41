#!/usr/bin/env bash
# Sets up, builds and runs every test headless: a virtual X display (800 x 600 x 24) is started
# for the OpenGL tests, and Mesa renders in software.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

# Xvfb picks a free display number itself and writes it to the file descriptor it is given.
# -noreset: the server must not reset (and refuse connections) whenever its last client leaves.
# setpriv --pdeathsig: the server dies with this script, also when the script is killed outright.
if ! command -v Xvfb >/dev/null; then
  echo "The virtual X display cannot start: Xvfb is not installed." >&2
  exit 1
fi
display_file=$(mktemp)
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  if kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "The virtual X display (Xvfb) named no display within 10 seconds (timed out)." >&2
  else
    echo "The virtual X display (Xvfb) did not start: it ended before naming its display." >&2
  fi
  exit 1
fi
export DISPLAY=":$(head -n 1 "$display_file")"
# Every window goes to the virtual display, also on a desktop that runs Wayland.
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy

cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
