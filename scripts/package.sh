#!/usr/bin/env bash
# Builds the two Debian packages of the game, as Debian's own games are split, from a build of its
# own (Debian's hardening flags, installed under /usr with the game in /usr/games):
#   build/package/baycourier_<version>_<arch>.deb      the game for this architecture: the binary,
#       the manual page, the desktop entry, the icons and the AppStream metadata;
#   build/package/baycourier-data_<version>_all.deb    its data under /usr/share/games/baycourier,
#       the same on every architecture (Multi-Arch: foreign).
# Both carry the project's version, as the build wrote it, and the game depends on exactly that
# version of its data. Its other run-time dependencies are worked out from the binary by
# dpkg-shlibdeps. Then lintian checks both with every tag it has (-i -I -E --pedantic): any error,
# warning, pedantic or experimental tag fails the script, and what is left is explained in the
# override files or in the README.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

# What packaging needs beyond the build's packages.
tools=(dpkg-dev lintian file gzip)
missing=()
for package in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

out="$root/build/package"
build="$out/build"
# The packages' trees stand where dpkg-shlibdeps expects a package's files: debian/<package>.
installed="$out/installed"
game_stage="$out/debian/baycourier"
data_stage="$out/debian/baycourier-data"
mkdir -p "$out/debian"
# The game's own build, with the flags Debian builds its packages with, and without the tests.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(nproc)" --target baycourier content
version=$(cat "$build/version.txt")
arch=$(dpkg --print-architecture)

# One install, then split: the data folder goes to the data package, the rest to the game's.
rm -rf "$installed" "$game_stage" "$data_stage"
DESTDIR="$installed" cmake --install "$build" >/dev/null
mkdir -p "$game_stage" "$data_stage/usr/share/games"
mv "$installed/usr/share/games/baycourier" "$data_stage/usr/share/games/"
rmdir "$installed/usr/share/games"
mv "$installed/usr" "$game_stage/"
rmdir "$installed"
game="$game_stage/usr/games/baycourier"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$game"

# The font is Debian's own: the data package links to it instead of carrying a second copy, and
# its licence is in fonts-liberation's copyright file (and in these packages').
font="$data_stage/usr/share/games/baycourier/data/fonts/font.ttf"
rm "$font" "$(dirname "$font")/LICENSE"
ln -s ../../../../fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf "$font"

# Each package has the licences and the change log, and its lintian overrides where it needs any.
for package in baycourier baycourier-data; do
  stage="$out/debian/$package"
  doc="$stage/usr/share/doc/$package"
  install -d "$doc" "$stage/DEBIAN"
  install -m 644 "$root/packaging/copyright" "$doc/copyright"
  sed "s/@VERSION@/$version/" "$root/packaging/changelog" | gzip -9n >"$doc/changelog.gz"
  if [ -f "$root/packaging/$package.lintian-overrides" ]; then
    install -d "$stage/usr/share/lintian/overrides"
    install -m 644 "$root/packaging/$package.lintian-overrides" "$stage/usr/share/lintian/overrides/$package"
  fi
done
# The install put the manual page and the guide in place; Debian keeps them compressed.
gzip -9n "$game_stage/usr/share/man/man6/baycourier.6" "$game_stage/usr/share/doc/baycourier/missions.md"

# dpkg-shlibdeps reads the package's names from a source tree's debian/control. SDL opens the
# OpenGL library with its GLX entry points (libgl1) at run time, where dpkg-shlibdeps cannot see
# it; the data is this very version of the data package.
printf 'Source: baycourier\n\nPackage: baycourier\nArchitecture: any\n' >"$out/debian/control"
depends=$(cd "$out" && dpkg-shlibdeps -O debian/baycourier/usr/games/baycourier | sed -n 's/^shlibs:Depends=//p')
depends="$depends, libgl1, baycourier-data (= $version)"

# Writes the package's control file from its template and its checksums, and builds it.
build_package() {
  local package=$1 package_arch=$2 package_depends=$3
  local stage="$out/debian/$package"
  install -d "$stage/DEBIAN"
  find "$stage" -type d -exec chmod 755 {} +
  find "$stage" -type f -exec chmod 644 {} +
  local size
  size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
  sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$package_arch/" -e "s/@SIZE@/$size/" \
    -e "s/@DEPENDS@/$package_depends/" "$root/packaging/$package.control.in" >"$stage/DEBIAN/control"
  (cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
  chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
  if [ "$package" = baycourier ]; then chmod 755 "$game"; fi
  local deb="$out/${package}_${version}_${package_arch}.deb"
  dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
  echo "Package: $deb"
  echo "  Depends: $package_depends"
}
rm -f "$out"/baycourier*.deb
build_package baycourier "$arch" "$depends"
build_package baycourier-data all "fonts-liberation"

# Every error, warning, pedantic and experimental tag fails the packages; the info tags that are
# left are explained where they are overridden or in the README.
report="$out/lintian.txt"
lintian -i -I -E --pedantic --fail-on error,warning,pedantic,experimental \
  "$out/baycourier_${version}_${arch}.deb" "$out/baycourier-data_${version}_all.deb" >"$report" 2>&1 || {
  cat "$report" >&2
  exit 1
}
grep -E '^I: ' "$report" || true
echo "lintian -i -I -E --pedantic: no errors, warnings, pedantic or experimental tags ($report)"
