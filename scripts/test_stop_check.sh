#!/usr/bin/env bash
# Checks that a stopped test run stops: starts scripts/test.sh on the tests that play the game on
# virtual desktops of their own, each run ten times over, sends the script SIGTERM (or the signal
# given) once a game runs, and fails when anything the run started is still there five seconds
# later. Those tests need nothing of the script's own display, so a run that went on after the
# stop would keep starting games for a minute. scripts/test.sh runs the check after the plain
# suite; it reuses that build, so it costs some ten seconds.
# Usage: scripts/test_stop_check.sh [TERM|INT|HUP]   (the signal to stop with, TERM by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
signal=${1:-TERM}
case $signal in
  TERM) expected=143 ;;
  INT) expected=130 ;;
  HUP) expected=129 ;;
  *) echo "Usage: $0 [TERM|INT|HUP]" >&2; exit 2 ;;
esac
selection=(-R GameScreensGlTest --repeat until-fail:10)
# Every process of the run inherits this variable, whatever process group or session it is in,
# so the processes can be found by it in /proc.
mark="stop-check-$$-$RANDOM"
log=$(mktemp)
# The stopped tests cannot remove their temporary folders; they go with this one.
scratch=$(mktemp -d)

# The processes still running that carry the mark, one "pid name" a line.
marked() {
  local environ pid name
  while read -r environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    name=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
    echo "$pid $name"
  done < <(grep -lzx "TEST_STOP_CHECK_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null || true)
}

# Whatever the outcome, nothing of the run is left behind.
cleanup() {
  local pid name
  while read -r pid name; do kill -KILL "$pid" 2>/dev/null || true; done < <(marked)
  rm -f "$log"
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# Tenths of a second since a time in nanoseconds, as "s.t".
seconds_since() {
  local tenths=$((($(date +%s%N) - $1) / 100000000))
  echo "$((tenths / 10)).$((tenths % 10))"
}

started=$(date +%s%N)
# Started in the background, the script would find SIGINT ignored and could not act on it: it
# gets the signals it has in a terminal.
TEST_STOP_CHECK_MARK=$mark TMPDIR=$scratch env --default-signal=INT,QUIT "$root/scripts/test.sh" "${selection[@]}" >"$log" 2>&1 &
run=$!

# Up to two minutes for the build check and the first game to start.
for _ in $(seq 1200); do
  # Not "marked | grep -q": grep leaving early would fail the pipeline.
  running=$(marked)
  grep -q ' baycourier$' <<<"$running" && break
  if ! kill -0 "$run" 2>/dev/null; then
    echo "The stop check: scripts/test.sh ended before a game ran; its output:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q ' baycourier$' <<<"$running"; then
  echo "The stop check: no game ran within two minutes of starting scripts/test.sh." >&2
  exit 1
fi

at_stop=$(seconds_since "$started")
kill -"$signal" "$run"
stopped=$(date +%s%N)
# Five seconds for the script and everything it started to end.
left=""
while [ $(($(date +%s%N) - stopped)) -lt 5000000000 ]; do
  left=$(marked)
  [ -z "$left" ] && ! kill -0 "$run" 2>/dev/null && break
  sleep 0.1
done
status=0
if kill -0 "$run" 2>/dev/null; then
  echo "The stop check: scripts/test.sh still runs 5 s after SIG$signal." >&2
  kill -KILL "$run" 2>/dev/null || true
fi
wait "$run" || status=$?
after=$(seconds_since "$stopped")

echo "The stop check: SIG$signal to scripts/test.sh $at_stop s after its start, while these ran:"
sed 's/^/  /' <<<"$running"
if [ -n "$left" ]; then
  echo "Still running ${after} s after the stop:" >&2
  sed 's/^/  /' <<<"$left" >&2
  exit 1
fi
if [ "$status" -ne "$expected" ]; then
  echo "scripts/test.sh ended with status $status after SIG$signal, not $expected; its output:" >&2
  cat "$log" >&2
  exit 1
fi
echo "scripts/test.sh ended with status $expected, and nothing it started was left ${after} s after the stop."
