#!/usr/bin/env bash
# orbplay end to end, the level-select screen: under each tile the marble colours of that
# level and nothing under an empty tile; the picked tile and the tile under the pointer drawn
# unlike each other; the picked highlight follows the picked level, not its place on a page;
# a third page for levels past 100, labelled with the whole number; a folder "Level" beside
# "level" changes nothing.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 001
[ "$(ls "$run"/level/*.lvz | wc -l)" = 100 ] || fail "the pack is expected to hold 100 levels"
cp "$run/level/001.lvz" "$run/level/101.lvz" # a third page, of one level
# A second spelling of the level folder, holding two levels: the game lists "level" only.
mkdir "$run/Level"
cp "$run/level/083.lvz" "$run/Level/001.lvz"
cp "$run/level/083.lvz" "$run/Level/006.lvz"
start_orbplay

# tile_left N, tile_top N: the tile of level N on its page.
tile_left() { echo $((35 + 72 * (($1 - 1) % 10))); }
tile_top() { echo $((28 + 72 * (($1 - 1) / 10 % 5))); }
# shows_dot SHOT COLOUR X Y: the marble of COLOUR (0..15) is drawn at (X, Y).
shows_dot() {
  local dot
  dot=$(mktemp --suffix=.png)
  convert "$(item balldots)" -crop "7x7+$((7 * $2))+0" +repage "$dot"
  shows_picture "$1" "$dot" "$3" "$4"
  local shown=$?
  rm -f "$dot"
  return $shown
}
# as_background SHOT WxH+X+Y: the area shows the select screen's background, nothing on it.
as_background() {
  local a b n
  a=$(mktemp --suffix=.png) b=$(mktemp --suffix=.png)
  convert "$ORB_SHOTS/$1.png" -crop "$2" +repage "$a"
  convert "$(item sellev)" -crop "$2" +repage "$b"
  n=$(compare -metric AE -fuzz 8% "$a" "$b" null: 2>&1 || true)
  rm -f "$a" "$b"
  [ "${n%%.*}" -lt 4 ]
}

press_at select_level
xdotool mousemove $(($(tile_left 5) + 36)) $(($(tile_top 5) + 10)) sleep 0.5
shot_until 1-page1 looks_like 1-page1 "$(item sellev)" 0 0 || fail "level-select screen not shown"
# Level 6 has one marble, of colour 1: one dot, centred under the number.
shows_dot 1-page1 1 $(($(tile_left 6) + 33)) $(($(tile_top 6) + 51)) || fail "level 6 does not show its colour"
as_background 1-page1 "30x16+$(($(tile_left 6) + 2))+$(($(tile_top 6) + 51))" || fail "level 6 shows more than one dot"
# Level 1 is picked (gold), level 5 is under the pointer (a pale frame, not gold).
shows_picture 1-page1 "$(item hotsel)" "$(tile_left 1)" "$(tile_top 1)" || fail "the picked level 1 is not highlighted"
shows_picture 1-page1 "$(item pointsel)" "$(tile_left 5)" "$(tile_top 5)" || fail "the pointed level 5 is not framed"
shows_picture 1-page1 "$(item hotsel)" "$(tile_left 5)" "$(tile_top 5)" && fail "the pointed tile looks picked"

# Level 30 picked, then page 2: level 80 stands where 30 stood, and is not highlighted.
press $(($(tile_left 30) + 36)) $(($(tile_top 30) + 36))
press_at next_page
xdotool mousemove 760 420 sleep 0.5
shot_until 2-page2 shows_digit 2-page2 413 456 2 || fail "page 2 not shown"
shows_picture 2-page2 "$(item hotsel)" "$(tile_left 80)" "$(tile_top 80)" && fail "level 80 highlighted after picking 30"
# Level 83 has marbles of colours 7 and 14: two dots, side by side.
shows_dot 2-page2 7 $(($(tile_left 83) + 29)) $(($(tile_top 83) + 51)) || fail "level 83 does not show colour 7"
shows_dot 2-page2 14 $(($(tile_left 83) + 37)) $(($(tile_top 83) + 51)) || fail "level 83 does not show colour 14"

# Page 3: levels 101 on; the rows past the last level stay empty, dots and all.
press_at next_page
xdotool mousemove 760 420 sleep 0.5
shot_until 3-page3 shows_digit 3-page3 413 456 3 || fail "page 3 not shown"
for digit in "43 1" "60 0" "77 1"; do
  read -r x d <<<"$digit"
  shows_digit 3-page3 "$x" 48 "$d" || fail "level 101 is not labelled 101"
done
for n in 102 111 150; do
  as_background 3-page3 "70x18+$(($(tile_left "$n") + 2))+$(($(tile_top "$n") + 50))" || fail "the empty tile of $n shows dots"
done
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay select: ok"
