#!/usr/bin/env bash
# Installs the built game into a temporary prefix and plays the installed copy
# from another folder: it must find everything it reads under its prefix, and
# the desktop files must pass the desktop's own checkers.
# Usage: installed_game.sh BUILD_FOLDER DESKTOP_ID [CMAKE]
set -euo pipefail
build="$1"
id="$2"
cmake="${3:-cmake}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/quenwick-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

data="$prefix/share/quenwick"
for file in bin/quenwick share/quenwick/game.json share/quenwick/interface/localization.txt \
  share/quenwick/input/QuenwickInputSystem.json \
  share/quenwick/pictures/UI_card_back.png share/quenwick/fonts/DejaVuSans.ttf \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$id.svg" share/man/man6/quenwick.6.gz; do
  [ -s "$prefix/$file" ] || fail "the install has no $file"
done
ls "$data"/content/events*.txt >/dev/null 2>&1 || fail "the install has no story tables"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  if [ ! -s "$icon" ]; then
    fail "no ${size}x${size} icon"
  elif ! file "$icon" | grep -q "PNG image data, $size x $size"; then
    fail "the ${size}x${size} icon is $(file -b "$icon")"
  fi
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "the menu entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo launches another entry"
man_page="$(gzip -dc "$prefix/share/man/man6/quenwick.6.gz")"
for part in '.TH QUENWICK 6' '\-\-content' '.SS shot' '.SS lint' 'PREFIX/share/quenwick'; do
  grep -qF -- "$part" <<<"$man_page" || fail "the manual page lacks $part"
done

# Mark the installed story: the run must show the installed copy's text, not
# the source tree's or the build folder's.
marker="Read from the installed prefix"
sed -i "s/^EVENT_1\t[^\t\r]*/EVENT_1\t$marker/" "$data"/content/localization*.txt
grep -q "$marker" "$data"/content/localization*.txt || fail "could not mark the installed story"

elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
cp "$here/first_event.shot" "$elsewhere/"
(cd "$elsewhere" && HOME="$work/home" "$prefix/bin/quenwick" shot --script first_event.shot --out out --size 640x360 \
  >"$work/play.log" 2>&1) || fail "the installed game did not play the script"
# The game's own interface texts come from the prefix too, whatever story is played.
interface_fault="Тексты интерфейса не прочитаны"
if grep -q "$interface_fault" "$work/play.log"; then fail "the installed game did not read its interface texts"; fi
dump="$elsewhere/out/first_event.json"
if [ -s "$dump" ]; then
  grep -q '"CurrentEventNum": 1,' "$dump" || fail "the run is not at the first event"
  grep -q '"state": "Game"' "$dump" || fail "the event screen is not shown"
  grep -qF "\"text\": \"$marker\"" "$dump" || fail "the first event does not show the installed story's text"
  [ -s "$elsewhere/out/first_event.png" ] || fail "no picture of the first event"
else
  fail "no state dump of the first event"
fi
(cd "$elsewhere" && "$prefix/bin/quenwick" --version) | grep -q "^quenwick " || fail "--version"

# A story folder of the player's own, with its own scene settings: the
# installed game reads that game.json (the unknown key is reported by name)
# and still takes the interface texts from its prefix.
story="$elsewhere/story"
mkdir -p "$story"
cp "$data"/content/*.txt "$story/"
echo '{"ReadFromTheStoryFolder": 1}' >"$story/game.json"
(cd "$elsewhere" && HOME="$work/home" "$prefix/bin/quenwick" shot --script first_event.shot --content story \
  --out out-story --size 640x360 >"$work/story.log" 2>&1) || fail "the installed game did not play a story folder"
grep -q "ReadFromTheStoryFolder" "$work/story.log" || fail "the story folder's own game.json was not read"
if grep -q "$interface_fault" "$work/story.log"; then fail "a story folder lost the interface texts"; fi

# The interface texts are read from the prefix and from nowhere else.
mv "$data/interface" "$work/interface-away"
(cd "$elsewhere" && HOME="$work/home" "$prefix/bin/quenwick" shot --script first_event.shot --out out-bare \
  --size 640x360 >"$work/bare.log" 2>&1) || true
grep -q "$interface_fault" "$work/bare.log" || fail "without the installed interface table the game found another"
mv "$work/interface-away" "$data/interface"

# Without its data folder the installed program says so: it has no other
# place (no build or source path) to fall back on.
mv "$data" "$work/moved-away"
if (cd "$elsewhere" && "$prefix/bin/quenwick" shot --script first_event.shot --out out2 2>"$work/missing.log"); then
  fail "the installed game played without its assets"
fi
grep -q "the game's pictures and sounds are missing" "$work/missing.log" || fail "no word of the missing assets"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks of the installed game failed" >&2
  exit 1
fi
echo "the installed game plays from its prefix"
