#!/usr/bin/env bash
# Renders the README's three pictures (the start menu, the bay with the HUD, the map) from the
# generated content with the preview tool, on a virtual display, into build/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

out="$root/build/screenshots"
mkdir -p "$out"
cd "$root/build/run"
# Every window goes to the virtual display (also under Wayland); no sound device is needed.
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# render NAME X Z HEADING [preview options]
render() {
  local name=$1 x=$2 z=$3 heading=$4
  shift 4
  xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" \
    "$root/build/tools/preview" "$x" "$z" "$heading" "$out/$name.bmp" "$@"
  convert "$out/$name.bmp" "$out/$name.png"
  rm -f "$out/$name.bmp"
}
# The menu over the bay where the game shows it, and the tutorial's start at the Varnok pier.
render menu 4270 1080 200 --start-menu
render bay 6420 3272 90 --hud
render map 6420 3272 90 --map
echo "Pictures in $out: menu.png bay.png map.png"
