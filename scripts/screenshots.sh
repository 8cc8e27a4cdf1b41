#!/usr/bin/env bash
# Renders the README's four pictures (the start menu, the bay with the HUD, the map, a docking) from
# the generated content with the preview tool, on a virtual display, into docs/screenshots/, the
# one generated content kept in the repository. Each is an 800 x 600 PNG under 300 KB: stored
# losslessly when that fits, else in 256 colours.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

out="$root/docs/screenshots"
largest=300000
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root/build/run"
# Every window goes to the virtual display (also under Wayland); no sound device is needed.
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# render NAME X Z HEADING [preview options]
render() {
  local name=$1 x=$2 z=$3 heading=$4
  shift 4
  xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" \
    "$root/build/tools/preview" "$x" "$z" "$heading" "$work/$name.bmp" "$@" >/dev/null
  convert "$work/$name.bmp" -strip -define png:compression-level=9 "$out/$name.png"
  if [ "$(stat -c %s "$out/$name.png")" -gt "$largest" ]; then
    convert "$work/$name.bmp" -strip -dither FloydSteinberg -colors 256 PNG8:"$out/$name.png"
  fi
  echo "$out/$name.png: $(stat -c %s "$out/$name.png") bytes"
}
# The menu over the bay where the game shows it, the tutorial's start at the Varnok pier, and the
# first mission's arrival beside the Gull bar's pier, station 0.
render menu 4270 1080 200 --start-menu
render bay 6420 3272 90 --hud
render map 6420 3272 90 --map
render docking 7372 3740 180 --hud --docked data/levels/english/mission01.dat
