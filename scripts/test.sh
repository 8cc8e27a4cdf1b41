#!/usr/bin/env bash
# Sets up, builds and runs every test headless: a virtual X display (800 x 600 x 24) is started
# for the OpenGL tests, and Mesa renders in software. Without arguments (as CI runs it) the whole
# suite then runs a second time built with the address and undefined-behaviour sanitizers, and
# every fuzz target runs for a short while. Arguments go to ctest and run only the plain suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# A warning fails the test builds: the code keeps to none, so a new one is seen at once.
warnings_fail=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON
"$root/scripts/build.sh" "$warnings_fail"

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
[ $# -eq 0 ] || exit 0

# The sanitizer build: any memory error or undefined behaviour fails its test. Leaks fail the
# logic tests; the OpenGL tests run without leak detection, because SDL unloads Mesa's driver
# before the check and its allocations can then no longer be told from the game's.
sanitize="$root/build/sanitize"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$warnings_fail" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$sanitize" -j "$(nproc)" >"$sanitize/build.log" 2>&1 || {
  tail -n 50 "$sanitize/build.log" >&2
  exit 1
}
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/scripts/leak_suppressions.txt:print_suppressions=0"
cd "$sanitize"
ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$(nproc)" -L logic
ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$(nproc)" -L gl

# About a minute of fuzzing in all, shared among the targets.
targets=$(find "$root/fuzz" -name '*_fuzz.cpp' | wc -l)
"$root/scripts/fuzz.sh" $((60 / targets + 1))
