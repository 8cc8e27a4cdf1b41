#!/usr/bin/env bash
# Sets up, builds and runs every test headless: a virtual X display (800 x 600 x 24) is started
# for the OpenGL tests, and Mesa renders in software. Without arguments (as CI runs it) the whole
# suite then runs a second time built with the address and undefined-behaviour sanitizers, and
# every fuzz target runs for a short while. Arguments go to ctest and run only the plain suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# A stopped run (SIGTERM, SIGINT, SIGHUP) ends what it started. Each long step runs in a session
# of its own, so a stop reaches all of it at once - the build, or ctest with every test and every
# game and virtual display the tests started - first with SIGTERM and, after three seconds, with
# SIGKILL; then the virtual display of this script goes. A stop while packages are installed
# takes effect once they are: the script waits only for its steps, and those it can stop.
step_group=""
xvfb_pid=""
display_file=""

# True while a process of the group is alive (a zombie is not).
group_alive() {
  local stat fields state group
  for stat in /proc/[0-9]*/stat; do
    read -r fields <"$stat" 2>/dev/null || continue
    # After the name in parentheses: the state, the parent, the process group.
    read -r state _ group _ <<<"${fields##*) }"
    [ "$group" = "$1" ] && [ "$state" != Z ] && return 0
  done
  return 1
}

# Ends the step under way, if any, with all it started. A step stopped before its setsid has run
# is not yet a group of its own: then its process alone is signalled.
end_step() {
  [ -n "$step_group" ] || return 0
  local group=$step_group
  step_group=""
  kill -TERM -- "-$group" 2>/dev/null || kill -TERM "$group" 2>/dev/null || true
  for _ in $(seq 30); do
    group_alive "$group" || return 0
    sleep 0.1
  done
  kill -KILL -- "-$group" 2>/dev/null || kill -KILL "$group" 2>/dev/null || true
}

cleanup() {
  end_step
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -z "$display_file" ] || rm -f "$display_file"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# Runs a command as a step: in a session of its own (its process group is its process id), with
# the script waiting on it so that a stop is acted on at once; the command's exit status. The
# shell starts a command in the background with SIGINT and SIGQUIT ignored, which its programs
# (the game under test among them) would inherit: the step gets them back as in the foreground.
step() {
  setsid env --default-signal=INT,QUIT "$@" &
  step_group=$!
  local status=0
  wait "$step_group" || status=$?
  step_group=""
  return "$status"
}

"$root/scripts/setup.sh"
# A warning fails the test builds: the code keeps to none, so a new one is seen at once.
warnings_fail=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON
step "$root/scripts/build.sh" "$warnings_fail"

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
step ctest --output-on-failure -j "$(nproc)" "$@"
[ $# -eq 0 ] || exit 0

# A run stopped in the middle of the suite leaves nothing behind.
step "$root/scripts/test_stop_check.sh"

# The sanitizer build: any memory error or undefined behaviour fails its test. Leaks fail the
# logic tests; the OpenGL tests run without leak detection, because SDL unloads Mesa's driver
# before the check and its allocations can then no longer be told from the game's.
sanitize="$root/build/sanitize"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
step cmake -S "$root" -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$warnings_fail" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
step cmake --build "$sanitize" -j "$(nproc)" >"$sanitize/build.log" 2>&1 || {
  tail -n 50 "$sanitize/build.log" >&2
  exit 1
}
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/scripts/leak_suppressions.txt:print_suppressions=0"
cd "$sanitize"
step env ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$(nproc)" -L logic
step env ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$(nproc)" -L gl

# About a minute of fuzzing in all, shared among the targets.
targets=$(find "$root/fuzz" -name '*_fuzz.cpp' | wc -l)
step "$root/scripts/fuzz.sh" $((60 / targets + 1))
