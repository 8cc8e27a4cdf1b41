#!/usr/bin/env bash
# Seeds each fuzz target's corpus from the generated content, cut small: a few short pictures,
# the smallest models and the heads of larger ones, lines and pieces of the scenery file, the
# short sound and the heads of the others, mission scripts and levels files. The saved game and
# the settings file are not generated content; their seeds are written here, as the game writes
# them (and the saved game also in exponent notation, as a large or tiny number is written).
# Usage: fuzz/seed_corpus.sh <generated data folder> <seed folder>
set -euo pipefail
data=$1
seeds=$2
rm -rf "$seeds"
mkdir -p "$seeds"/{bitmap,terrain,ase,scenery_line,scenery_file,sound,mission_script,mission_check,levels,saved_game,played_save,settings}

# Pictures: small copies in the plain 40-byte header and in ImageMagick's default header (pixel
# data at byte 138), widths with and without row padding, and the head of a large picture.
n=0
for picture in "$data"/textures/Particle.bmp "$data"/textures/wave.bmp "$data"/textures/hud/*.bmp; do
  [ -f "$picture" ] || continue
  n=$((n + 1))
  [ $n -gt 4 ] && break
  convert "$picture" -resize '8x4!' -type TrueColor "BMP3:$seeds/bitmap/plain$n.bmp"
  convert "$picture" -resize '5x3!' -type TrueColor "$seeds/bitmap/tool$n.bmp"
done
head -c 200 "$data/textures/loading.bmp" >"$seeds/bitmap/cut.bmp"

# Heightmaps: the island's own (the terrain takes only 128 x 128), its ImageMagick copy, a cut one.
cp "$data/textures/heightmap4.bmp" "$seeds/terrain/island.bmp"
convert "$data/textures/heightmap4.bmp" -type TrueColor "$seeds/terrain/tool.bmp"
head -c 1000 "$data/textures/heightmap4.bmp" >"$seeds/terrain/cut.bmp"
cp "$seeds/bitmap/plain1.bmp" "$seeds/terrain/small.bmp"

# Models: the smallest whole ones and the first few kilobytes of larger ones.
for model in kytka1 palma_LOD; do
  cp "$data/models/$model.ASE" "$seeds/ase/$model.ASE"
done
for model in bedna bojka powerboat; do
  head -c 6000 "$data/models/$model.ASE" >"$seeds/ase/${model}_head.ASE"
done

# Scenery: single lines for the line parser, pieces of ten lines for the file reader.
head -n 40 "$data/data.txt" | awk -v dir="$seeds/scenery_line" 'NR % 3 == 1 { f = dir "/line" NR; printf "%s", $0 > f; close(f) }'
split -l 10 -a 2 "$data/data.txt" "$seeds/scenery_file/part"
ls "$seeds/scenery_file" | tail -n +6 | sed "s|^|$seeds/scenery_file/|" | xargs -r rm

# Sounds: the short click whole, the heads of an effect and of a tune.
cp "$data/sounds/button.wav" "$seeds/sound/button.wav"
head -c 4000 "$data/sounds/boat/crash.wav" >"$seeds/sound/crash_head.wav"
head -c 6000 "$data/musics/menu.mp3" >"$seeds/sound/menu_head.mp3"

# Missions: both tutorials and two short missions of each language; both levels files.
for language in czech english; do
  cp "$data/levels/$language/tutorial.dat" "$seeds/mission_script/${language}_tutorial.dat"
  ls "$data/levels/$language"/*.dat | grep -v tutorial | head -n 2 | while read -r script; do
    cp "$script" "$seeds/mission_script/${language}_${script##*/}"
  done
done
cp "$data/levels/levels_czech.dat" "$data/levels/levels_eng.dat" "$seeds/levels/"
# The checks read both kinds of file.
cp "$seeds"/mission_script/* "$seeds"/levels/* "$seeds/mission_check/"

# Saved games: as written, with CR LF line ends, in exponent notation, cut short.
printf '3\n4270\n5\n1080\n0\n200\n0\n' >"$seeds/saved_game/plain"
printf '2\r\n8123.46\r\n0.5\r\n-12.25\r\n0\r\n359.9\r\n0\r\n' >"$seeds/saved_game/crlf"
printf '1\n1.5e+006\n2e-007\n-3.25e+002\n0\n1e+038\n0\n' >"$seeds/saved_game/exponent"
printf '7\n4270\n' >"$seeds/saved_game/cut"
# The played saves: as a mission start writes them, and with values that are no finite float, a
# byte-order mark, a place far off the map and a mission past the levels file.
cp "$seeds"/saved_game/* "$seeds/played_save/"
printf '2\nnan\ninf\n-inf\n0\n1e39\nnan\n' >"$seeds/played_save/not_finite"
printf '\xef\xbb\xbf4\r\n6420\r\n1.5\r\n3272\r\n0\r\n90\r\n0\r\n' >"$seeds/played_save/bom"
printf '3\n1e+30\n0\n-1e+30\n0\n3e+38\n0\n' >"$seeds/played_save/far_off"
printf '99999999999\n4270\n5\n1080\n0\n200\n0\n' >"$seeds/played_save/past_the_end"
printf -- '-5\n4270\n5\n1080\n0\n200\n0\n' >"$seeds/played_save/negative"

# Settings: as the game writes them, and with other cases and sections.
printf '[options]\nlanguage = english\nreflections = off\n' >"$seeds/settings/written"
printf '; comment\n[Other]\nlanguage = czech\n[OPTIONS]\nLanguage=ENGLISH\nreflections=On\n' >"$seeds/settings/mixed"
