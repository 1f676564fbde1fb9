#!/usr/bin/env bash
# Selections end to end on shipped levels 005 and 006 (both 7 x 7): Ctrl+drag selects a corner
# of 005's walls with a ball, Ctrl+C copies it, Page Down opens 006, Ctrl+V floats the cells
# until a click lands them, X mirrors them, Ctrl+Z takes the mirror back; each state is saved
# and read back with lvzdump. A second orbcraft then pastes the same cells from the clipboard
# into level 007.
source "$ORB_LIB"
lvzdump=${ORB_LVZDUMP:-$(dirname "$(dirname "$ORB_SHOTS")")/tests/lvzdump}
[ -x "$lvzdump" ] || fail "lvzdump not built at $lvzdump"
for level in 005 006 007; do
  [ -f "$ORB_DIST/level/$level.lvz" ] || fail "missing $ORB_DIST/level/$level.lvz (build level_pack)"
done
orbcraft_run_dir
cp "$ORB_DIST/level/005.lvz" "$ORB_DIST/level/006.lvz" "$ORB_DIST/level/007.lvz" "$run/level/"
start_x 1024x768

# open_level LEVEL: starts orbcraft on level LEVEL at 1000 x 700 in the screen's corner and sets
# wid to its window.
open_level() {
  run_bg "$run/orbcraft" "$run/level/$1.lvz"
  wait_window "^Marbloom2 orbcraft--$1.lvz$"
  wid=$(xdotool search --onlyvisible --name "^Marbloom2 orbcraft--$1.lvz$" | head -1)
  xdotool windowmove --sync "$wid" 0 0 windowsize --sync "$wid" 1000 700
  sleep 0.5
}
keys() { xdotool windowfocus --sync "$wid" key "$@"; sleep 0.3; }
# A 7 x 7 board opens at 1:1 in the view's viewport at (107, 11) of the window; cell (row, col)
# has its middle at these screen points.
cell_x() { echo $((107 + 1 + 322 + 46 * ($1 - $2))); }
cell_y() { echo $((11 + 1 + 21 + 21 * ($1 + $2))); }
# cells FILE ROW0 ROW1 COL0 COL1: the dump lines of the cells in those rows and columns.
cells() {
  "$lvzdump" "$1" | awk -v r0="$2" -v r1="$3" -v c0="$4" -v c1="$5" \
    'NF == 5 && $1 >= r0 && $1 <= r1 && $2 >= c0 && $2 <= c1' | tr '\n' ' '
}
# save_and_check WHAT EXPECTED: Ctrl+S, then rows 4-5, columns 2-4 of the saved 006 are EXPECTED.
save_and_check() {
  keys ctrl+s
  wait_until 10 test "$(xdotool getwindowname "$wid")" = "Marbloom2 orbcraft--006.lvz" || fail "not saved ($1)"
  sleep 1
  dismiss "^Warning$" # the level, a ball without its target, can no longer be won
  local actual
  actual=$(cells "$run/level/006.lvz" 4 5 2 4)
  [ "$actual" = "$2" ] || fail "$1: rows 4-5, columns 2-4 of 006 are '$actual', not '$2'"
}

# 005's rows 0-1, columns 0-2: five walls and the ball at (1, 1) on its floor, one empty floor.
corner=$(cells "$run/level/005.lvz" 0 1 0 2)
[ "$corner" = "0 0 0 4 4 0 1 0 4 4 0 2 0 4 4 1 0 0 4 4 1 1 1 2 5 1 2 - -1 5 " ] || fail "005 changed: $corner"
[ "$(cells "$run/level/006.lvz" 4 5 2 4)" = "4 2 - -1 5 4 3 - -1 5 4 4 - -1 5 5 2 - -1 4 5 3 - -1 4 5 4 - -1 4 " ] ||
  fail "006 has more than floors where the paste goes"

open_level 005
xdotool mousemove "$(cell_x 0 0)" "$(cell_y 0 0)" sleep 0.1 keydown ctrl sleep 0.1 mousedown 1 sleep 0.1 \
  mousemove "$(cell_x 1 1)" "$(cell_y 1 1)" sleep 0.1 mousemove "$(cell_x 1 2)" "$(cell_y 1 2)" sleep 0.1 \
  mouseup 1 sleep 0.1 keyup ctrl
sleep 0.3
shot selected
keys ctrl+c
keys Page_Down #: the folder's next level
wait_window "^Marbloom2 orbcraft--006.lvz$"
sleep 0.5
shot opened-006

# The paste floats with the pointer, its ball drawn at (5, 3), and changes nothing until the click.
xdotool mousemove "$(cell_x 2 2)" "$(cell_y 2 2)"
keys ctrl+v
xdotool mousemove "$(cell_x 3 2)" "$(cell_y 3 2)" sleep 0.2 mousemove "$(cell_x 4 2)" "$(cell_y 4 2)"
sleep 0.5
shot floating
region_changed opened-006 floating "20x10+$(($(cell_x 5 3) - 10))+$(($(cell_y 5 3) - 5))" ||
  fail "the floating paste is not drawn"
[ "$(xdotool getwindowname "$wid")" = "Marbloom2 orbcraft--006.lvz" ] || fail "the floating paste changed the board"
click "$(cell_x 4 2)" "$(cell_y 4 2)"
sleep 0.5
shot pasted
save_and_check "pasted" "4 2 0 4 4 4 3 0 4 4 4 4 0 4 4 5 2 0 4 4 5 3 1 2 5 5 4 - -1 5 "

# X mirrors the landed cells left to right; Ctrl+Z takes the mirror back.
keys x
sleep 0.3
shot mirrored
save_and_check "mirrored" "4 2 0 4 4 4 3 0 4 4 4 4 0 4 4 5 2 - -1 5 5 3 1 2 5 5 4 0 4 4 "
keys ctrl+z
sleep 0.3
shot undone
save_and_check "undone" "4 2 0 4 4 4 3 0 4 4 4 4 0 4 4 5 2 0 4 4 5 3 1 2 5 5 4 - -1 5 "

# A second editor pastes the first one's clipboard into 007.
first=$last_pid
open_level 007
xdotool mousemove "$(cell_x 3 3)" "$(cell_y 3 3)"
keys ctrl+v
click "$(cell_x 3 3)" "$(cell_y 3 3)"
sleep 0.5
shot pasted-007
keys ctrl+s
wait_until 10 test "$(xdotool getwindowname "$wid")" = "Marbloom2 orbcraft--007.lvz" || fail "007 not saved"
sleep 1
dismiss "^Warning$"
actual=$(cells "$run/level/007.lvz" 3 4 3 5)
[ "$actual" = "3 3 0 4 4 3 4 0 4 4 3 5 0 4 4 4 3 0 4 4 4 4 1 2 5 4 5 - -1 5 " ] ||
  fail "rows 3-4, columns 3-5 of 007 are '$actual' after the paste from the other editor"
kill -0 "$first" || fail "the first editor ended"

# The Select tool (S): a plain drag over the pasted cells selects them, Delete empties them,
# floors and all (lvzdump leaves empty cells out).
keys s
xdotool mousemove "$(cell_x 3 3)" "$(cell_y 3 3)" sleep 0.1 mousedown 1 sleep 0.1 \
  mousemove "$(cell_x 4 4)" "$(cell_y 4 4)" sleep 0.1 mousemove "$(cell_x 4 5)" "$(cell_y 4 5)" sleep 0.1 \
  mouseup 1
sleep 0.3
shot select-tool
keys Delete
keys ctrl+s
wait_until 10 test "$(xdotool getwindowname "$wid")" = "Marbloom2 orbcraft--007.lvz" || fail "007 not saved after Delete"
sleep 1
dismiss "^Warning$"
"$lvzdump" "$run/level/007.lvz" >/dev/null || fail "007 cannot be read after Delete"
actual=$(cells "$run/level/007.lvz" 3 4 3 5)
[ -z "$actual" ] || fail "rows 3-4, columns 3-5 of 007 are '$actual' after the Select tool and Delete"
echo "orbcraft copied cells from 005, pasted, mirrored and undid in 006, pasted them in another editor and deleted them there with the Select tool"
