#!/usr/bin/env bash
# Builds the Debian package build/package/baycourier_<version>_<arch>.deb from a build of its own
# (Debian's hardening flags, installed under /usr with the game in /usr/games), and checks it with
# lintian. The version is the project's, as the build wrote it; the run-time dependencies are
# worked out from the binary by dpkg-shlibdeps.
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
# The package's tree stands where dpkg-shlibdeps expects a package's files: debian/<package>.
stage="$out/debian/baycourier"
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

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" >/dev/null
game="$stage/usr/games/baycourier"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$game"

# The font is Debian's own: the package links to it instead of carrying a second copy, and its
# licence is in fonts-liberation's copyright file (and in this package's).
font="$stage/usr/share/games/baycourier/data/fonts/font.ttf"
rm "$font" "$(dirname "$font")/LICENSE"
ln -s ../../../../fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf "$font"

# The manual page, the licences, the change log and the missions guide.
doc="$stage/usr/share/doc/baycourier"
install -d "$stage/usr/share/man/man6" "$doc" "$stage/usr/share/lintian/overrides"
sed "s/@VERSION@/$version/" "$root/packaging/baycourier.6" | gzip -9n >"$stage/usr/share/man/man6/baycourier.6.gz"
install -m 644 "$root/packaging/copyright" "$doc/copyright"
sed "s/@VERSION@/$version/" "$root/packaging/changelog" | gzip -9n >"$doc/changelog.gz"
gzip -9n <"$root/docs/missions.md" >"$doc/missions.md.gz"
install -m 644 "$root/packaging/lintian-overrides" "$stage/usr/share/lintian/overrides/baycourier"

# dpkg-shlibdeps reads the package's names from a source tree's debian/control. SDL opens the
# OpenGL library with its GLX entry points (libgl1) at run time, where dpkg-shlibdeps cannot see
# it; the font is the one of fonts-liberation.
install -d "$stage/DEBIAN"
printf 'Source: baycourier\n\nPackage: baycourier\nArchitecture: any\n' >"$out/debian/control"
depends=$(cd "$out" && dpkg-shlibdeps -O debian/baycourier/usr/games/baycourier | sed -n 's/^shlibs:Depends=//p')
depends="$depends, libgl1, fonts-liberation"

find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$game"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  "$root/packaging/control.in" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb="$out/baycourier_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "Package: $deb"
echo "Depends: $depends"
# Every error and warning fails the package; what is left is explained in the override file.
lintian --fail-on error,warning "$deb"
echo "lintian: no errors or warnings"
