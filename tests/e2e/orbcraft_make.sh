#!/usr/bin/env bash
# Making a level end to end: in a grown window zoomed out to show the whole board, drag walls
# of land and a floor of surface, place a ball, its target and an obstacle, save it into level/
# through the real dialog, check it ("can be won in 1 shot"); then the game lists it as level 1
# and it is won with one shot.
source "$ORB_LIB"
for file in orbplay orbassets dxg/main.dxg dxw/main.dxw; do
  [ -e "$ORB_DIST/$file" ] || fail "missing $ORB_DIST/$file (build the game and its assets)"
done
orbcraft_run_dir
cp "$ORB_DIST/orbplay" "$run/"
cp -r "$ORB_DIST/dxw" "$run/"
mkdir "$run/save"
start_orbcraft

# The window grows to fill most of the screen; the board view takes the room.
xdotool windowmove --sync "$wid" 0 0 windowsize --sync "$wid" 1000 700
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X wy=$Y
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 700 ] || fail "window is ${WIDTH}x$HEIGHT, not 1000x700"
at() { click $((wx + $1)) $((wy + $2)); }
palette_x=$((1000 - 130))
kind_button() {
  case $1 in
    land) at $((palette_x + 23)) 25 ;;
    ball) at $((palette_x + 65)) 25 ;;
    surface) at $((palette_x + 107)) 25 ;;
    object) at $((palette_x + 44)) 52 ;;
    other) at $((palette_x + 107)) 52 ;;
  esac
}
first_palette_button() { at $((palette_x + 52)) 109; }

# Ctrl+wheel down twice: half size, so the whole 15 x 15 board fits in the view.
xdotool mousemove $((wx + 400)) $((wy + 300)) keydown ctrl click 5 sleep 0.2 click 5 keyup ctrl
sleep 0.5
# The screen point of the middle of cell (row, col) at half size.
cell_x() { echo $((wx + 106 + 2 + (691 + 46 * ($1 - $2)) / 2)); }
cell_y() { echo $((wy + 10 + 2 + (22 + 21 * ($1 + $2)) / 2)); }
# drag ROW COL ROW COL: holds the left button from the middle of one cell to another.
drag() {
  xdotool mousemove "$(cell_x "$1" "$2")" "$(cell_y "$1" "$2")" sleep 0.1 mousedown 1 sleep 0.1 \
    mousemove "$(cell_x "$3" "$4")" "$(cell_y "$3" "$4")" sleep 0.1 mouseup 1
  sleep 0.2
}
# cell ROW COL: clicks the upper left of the cell's diamond, which the wall in front leaves in view
# (a click finds the piece whose picture is under the pointer).
cell() { click $(($(cell_x "$1" "$2") - 3)) $(($(cell_y "$1" "$2") - 6)); }

# Row 7 is a corridor between two walls of land: ball, three cells of floor, target; an obstacle
# stands behind the ball.
kind_button land
drag 6 4 6 9
drag 8 4 8 9
kind_button surface
first_palette_button
drag 7 5 7 8
kind_button ball
cell 7 5
kind_button object
cell 7 9
kind_button other
cell 7 4
sleep 0.5
shot drawn
[ "$(xdotool getwindowname "$wid")" = "Marbloom2 orbcraft--Untitled*" ] || fail "no modified marker"

# SaveLevel asks for a name in level/.
at 52 58
save_as mine
wait_window "Marbloom2 orbcraft--mine.lvz"
# Check tests the level in a panel beside the board; stepping to the last shot shows the won board.
shot before-check
at 52 307 # "Check"
sleep 2
panel_x=$((1000 - 130 - 190))
at $((panel_x + 91 + 37)) $((10 + 120 + 12)) # "Next": after the only shot
sleep 0.5
shot checked
region_changed before-check checked "170x180+$((wx + panel_x + 10))+$((wy + 20))" || fail "no check panel"
at $((panel_x + 10 + 37)) $((10 + 155 + 12)) # "Close"
sleep 0.5
shot check-closed
region_changed checked check-closed "170x180+$((wx + panel_x + 10))+$((wy + 20))" || fail "the check stayed open"

expected="size 15 15
6 4 0 0 -1
6 5 0 0 -1
6 6 0 0 -1
6 7 0 0 -1
6 8 0 0 -1
6 9 0 0 -1
7 4 2 0 -1
7 5 1 0 0
7 6 - -1 0
7 7 - -1 0
7 8 - -1 0
7 9 3 0 -1
8 4 0 0 -1
8 5 0 0 -1
8 6 0 0 -1
8 7 0 0 -1
8 8 0 0 -1
8 9 0 0 -1"
actual=$("$(dirname "$(dirname "$ORB_SHOTS")")/tests/lvzdump" "$run/level/mine.lvz")
[ "$actual" = "$expected" ] || fail "saved cells differ:
$actual"

# The game, on a screen of its own size, lists the level and plays it.
source "$(dirname "$ORB_LIB")/orbplay_lib.sh"
"$ORB_DIST/orbassets" extract "$ORB_DIST/dxg/main.dxg" "$run/items" >/dev/null
size=15 scroll_x=$(((15 * 92 - 800) / 2)) scroll_y=$(((15 * 42 - 600) / 2))
start_x 800x600
export SDL_AUDIODRIVER=dummy
start_orbplay
press 380 290 # "select level"
shot_until game-select looks_like game-select "$(item sellev)" 0 0 || fail "level-select screen not shown"
press 70 64 # the tile of level 1
press 598 551 # start
sleep 1
press_cell 7 5 # the ball
press_cell 7 6 # the mark towards the target
xdotool mousemove 760 300
shot_until game-won looks_like game-won "$(item win)" 208 167 || fail "win panel not shown"
echo "orbcraft made a level that the game lists and plays"
