#!/usr/bin/env bash
# Installs the two Debian packages into a fresh, minimal Debian chroot (made by debootstrap from
# Debian's packages) and checks them there as a player's machine would have them: apt installs
# both with every library the game needs, the installed game checks its own missions from
# /usr/games with its data in /usr/share/games/baycourier, starts from its desktop entry's command
# on a virtual display and draws its menu (a picture of it lands in
# build/package/installed_menu.png), and apt remove takes every file of both packages away and
# leaves the player's folder. Needs root.
# Usage: scripts/package_check.sh [baycourier_<version>_<arch>.deb baycourier-data_<version>_all.deb]
#   (default: the two in build/package/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game_deb=${1:-$(ls "$root"/build/package/baycourier_*.deb | tail -n 1)}
data_deb=${2:-$(ls "$root"/build/package/baycourier-data_*_all.deb | tail -n 1)}
game_deb=$(cd "$(dirname "$game_deb")" && pwd)/$(basename "$game_deb")
data_deb=$(cd "$(dirname "$data_deb")" && pwd)/$(basename "$data_deb")
[ "$(id -u)" -eq 0 ] || { echo "package_check.sh needs root (debootstrap and chroot)" >&2; exit 1; }
for tool in debootstrap Xvfb xwd convert; do
  command -v "$tool" >/dev/null || {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap xvfb x11-apps imagemagick
    break
  }
done

chroot_dir=$(mktemp -d "$root/build/package/chroot.XXXXXX")
# The root of the new system is open to its users, as any root folder is.
chmod 755 "$chroot_dir"
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  local mounted=0
  for mount in tmp/.X11-unix proc; do
    if mountpoint -q "$chroot_dir/$mount"; then
      umount "$chroot_dir/$mount" || mounted=1
    fi
  done
  # Never remove a tree that still has the host's folders mounted in it.
  [ $mounted -eq 0 ] && rm -rf "$chroot_dir"
}
trap cleanup EXIT
in_chroot() { chroot "$chroot_dir" "$@"; }

echo "A fresh Debian in $chroot_dir"
debootstrap --variant=minbase "$(. /etc/os-release && echo "$VERSION_CODENAME")" "$chroot_dir" \
  http://deb.debian.org/debian >"$chroot_dir.log" 2>&1 || { tail "$chroot_dir.log" >&2; exit 1; }
rm -f "$chroot_dir.log"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
mount -t proc proc "$chroot_dir/proc"
cp "$game_deb" "$data_deb" "$chroot_dir/tmp/"
in_chroot apt-get update -qq
DEBIAN_FRONTEND=noninteractive in_chroot apt-get install -y -qq \
  "./tmp/$(basename "$game_deb")" "./tmp/$(basename "$data_deb")" >/dev/null
echo "Both packages are installed: $(in_chroot dpkg-query -W -f='${Package} ${Version} ${Architecture}, ' baycourier baycourier-data)"

game=/usr/games/baycourier
if in_chroot ldd "$game" | grep "not found"; then
  echo "FAILED: libraries the package does not bring" >&2
  exit 1
fi
echo "Every library the game needs is installed with it."
in_chroot sh -c "cd /tmp && $game --check-levels /usr/share/games/baycourier/data/levels/levels_eng.dat | tail -n 1"

# The desktop entry's command, as the menu starts it, for a player of the chroot.
in_chroot useradd -m player
command_line=$(in_chroot sed -n 's/^Exec=//p' /usr/share/applications/org.example.BayCourier.desktop)
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
display=":$(head -n 1 "$display_file")"
rm -f "$display_file"
mkdir -p "$chroot_dir/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$chroot_dir/tmp/.X11-unix"
chroot --userspec=player:player "$chroot_dir" env -i HOME=/home/player DISPLAY="$display" \
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 $command_line >"$chroot_dir/tmp/game.txt" 2>&1 &
game_pid=$!
sleep 15
DISPLAY=$display xwd -root | convert xwd:- "$root/build/package/installed_menu.png"
if ! kill "$game_pid" 2>/dev/null; then
  echo "FAILED: the game started from its desktop entry ended by itself:" >&2
  cat "$chroot_dir/tmp/game.txt" "$chroot_dir/home/player/.local/share/baycourier/out.out" >&2 || true
  exit 1
fi
wait "$game_pid" 2>/dev/null || true
if [ ! -f "$chroot_dir/home/player/.local/share/baycourier/out.out" ]; then
  echo "FAILED: the game started from its desktop entry wrote no log" >&2
  exit 1
fi
echo "The game started from its desktop entry: build/package/installed_menu.png"

in_chroot dpkg -L baycourier baycourier-data | sort -u -r >"$chroot_dir/tmp/files"
DEBIAN_FRONTEND=noninteractive in_chroot apt-get remove -y -qq baycourier baycourier-data >/dev/null
left=0
while read -r file; do
  # Every file and link of the packages goes, and so does every folder of the game's own; folders
  # that other packages share (/usr/share/icons/hicolor/16x16/apps, say) may stay.
  if [ -L "$chroot_dir$file" ] || { [ -e "$chroot_dir$file" ] && [ ! -d "$chroot_dir$file" ]; }; then
    echo "left behind: $file" >&2
    left=1
  elif [ -d "$chroot_dir$file" ] && [[ $file == *baycourier* ]]; then
    echo "left behind: $file/" >&2
    left=1
  fi
done <"$chroot_dir/tmp/files"
[ $left -eq 0 ] || exit 1
[ -d "$chroot_dir/home/player/.local/share/baycourier" ] || { echo "FAILED: the player's folder went too" >&2; exit 1; }
echo "apt remove took every file of both packages away; the player's folder stays."
