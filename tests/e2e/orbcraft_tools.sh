#!/usr/bin/env bash
# The editor's tools end to end on shipped level 083 (15 x 15): Ctrl+0 shows it whole; the status
# bar names the cell under the pointer, which the view outlines; Check steps to the last shot with
# the board at 1:1 scrolled to it; a right-drag along a row from a wall over a ball clears the
# pieces and keeps the surfaces of the empty cells; GridSize on 7 x 7 takes a typed "9" for a
# 9 x 9 board; F5 twice leaves one game running; the next run opens at the size the window closed at.
source "$ORB_LIB"
lvzdump=${ORB_LVZDUMP:-$(dirname "$(dirname "$ORB_SHOTS")")/tests/lvzdump}
[ -x "$lvzdump" ] || fail "lvzdump not built at $lvzdump"
for file in orbplay dxg/main.dxg dxw/main.dxw level/083.lvz; do
  [ -e "$ORB_DIST/$file" ] || fail "missing $ORB_DIST/$file (build the game, its assets and levels)"
done
orbcraft_run_dir
cp "$ORB_DIST/orbplay" "$run/"
cp -r "$ORB_DIST/dxw" "$run/"
mkdir "$run/save"
cp "$ORB_DIST/level/083.lvz" "$run/level/"
export SDL_AUDIODRIVER=dummy
start_x 1024x768
run_bg "$run/orbcraft" "$run/level/083.lvz"
editor=$last_pid
wait_window "Marbloom2 orbcraft--083.lvz"
wid=$(xdotool search --onlyvisible --name "Marbloom2 orbcraft--083.lvz" | head -1)
xdotool windowmove --sync "$wid" 0 0 windowsize --sync "$wid" 1000 700
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X wy=$Y
at() { click $((wx + $1)) $((wy + $2)); }
keys() { xdotool windowfocus --sync "$wid" key "$@"; sleep 0.3; }
# The view's viewport: 762 x 658 at (107, 11) of the window.
view_left=$((wx + 107)) view_top=$((wy + 11))

# Zoom to fit: the whole board in view, no scroll bar at the view's right or bottom edge.
keys ctrl+0
sleep 0.5
shot fit
[ "$(pixel fit $((view_left + 756)) $((view_top + 500)))" = "0,0,0" ] || fail "a scroll bar at the right after Ctrl+0"
[ "$(pixel fit $((view_left + 380)) $((view_top + 652)))" = "0,0,0" ] || fail "a scroll bar at the bottom after Ctrl+0"

# One step out gives 1:2, where cell (row, col) has its middle at these screen points.
xdotool mousemove $((view_left + 10)) $((view_top + 10))
keys ctrl+minus
cell_x() { echo $((view_left + (691 + 46 * ($1 - $2)) / 2)); }
cell_y() { echo $((view_top + (21 + 21 * ($1 + $2)) / 2)); }

# The pointer over the ball at (2, 9): the status bar names it, the view outlines its cell in gold.
xdotool mousemove "$(cell_x 2 9)" "$(cell_y 2 9)"
sleep 0.5
shot hover
gold() { convert "$ORB_SHOTS/$1.png" -crop "$2" +repage -fill black +opaque "rgb(255,200,60)" \
  -fill white -opaque "rgb(255,200,60)" -format '%[fx:mean>0]' info:; }
[ "$(gold hover "60x40+$(($(cell_x 2 9) - 30))+$(($(cell_y 2 9) - 20))")" = 1 ] || fail "no outline round cell (2, 9)"
region_changed fit hover "200x22+$((wx + 660))+$((wy + 678))" || fail "the status bar does not name the cell"

# Check at 1:1: step to the last shot; the board scrolls so that its ring and arrow are in view.
xdotool mousemove $((view_left + 10)) $((view_top + 10))
keys ctrl+equal ctrl+equal
at 52 307 # "Check"
panel_x=$((1000 - 130 - 190))
sleep 3
for _ in $(seq 25); do at $((panel_x + 91 + 37)) $((10 + 120 + 12)); done # "Next" up to the last shot
at $((panel_x + 10 + 37)) $((10 + 120 + 12)) # "Previous": the last shot itself
sleep 0.5
shot check-last
[ "$(gold check-last "$((762 - 190 - 4))x654+$view_left+$view_top")" = 1 ] || fail "the last shot is not in view"
click $((view_left + 10)) $((view_top + 10)) # a click on the board closes the check
sleep 0.3
keys ctrl+0 ctrl+minus

# A right-drag from the wall at (2, 7) over the ball at (2, 9) to (2, 10): both pieces go, every
# surface stays.
xdotool mousemove "$(cell_x 2 7)" "$(cell_y 2 7)" sleep 0.1 mousedown 3 sleep 0.1 \
  mousemove "$(cell_x 2 8)" "$(cell_y 2 8)" sleep 0.1 mousemove "$(cell_x 2 9)" "$(cell_y 2 9)" sleep 0.1 \
  mousemove "$(cell_x 2 10)" "$(cell_y 2 10)" sleep 0.1 mouseup 3
sleep 0.3
shot dragged
keys ctrl+s
wait_until 10 test "$(xdotool getwindowname "$wid")" = "Marbloom2 orbcraft--083.lvz" || fail "not saved"
sleep 1
dismiss "^Warning$" # should the level, a ball short, never be won
row2=$("$lvzdump" "$run/level/083.lvz" | awk '$1 == 2 && $2 >= 6 && $2 <= 11' | tr '\n' ' ')
[ "$row2" = "2 6 - -1 0 2 7 - -1 0 2 8 - -1 2 2 9 - -1 2 2 10 - -1 0 2 11 - -1 0 " ] || fail "row 2 after the drag: $row2"

# GridSize: its field starts selected, so typing replaces the size.
at 52 187 # "GridSize"
sleep 1
xdotool type --delay 50 7
xdotool key Return
sleep 0.5
at 52 187 # "GridSize"
sleep 1
xdotool type --delay 50 9
shot grid-size
xdotool key Return
wait_window "Marbloom2 orbcraft--Untitled"
keys ctrl+shift+s
save_as nine
wait_window "^Warning$" # an empty board can never be won
shot cannot-be-won
dismiss "^Warning$"
wait_window "Marbloom2 orbcraft--nine.lvz"
[ "$("$lvzdump" "$run/level/nine.lvz" | head -1)" = "size 9 9" ] || fail "GridSize did not make a 9 x 9 board"

# F5 twice: one game, on the board as it is.
keys F5
wait_window "^Marbloom 2$"
sleep 1
first=$(pgrep -P "$editor" -x orbplay)
keys F5
sleep 3
shot game
[ "$(xdotool search --onlyvisible --name "^Marbloom 2$" | wc -l)" = 1 ] || fail "more than one game window"
[ "$(pgrep -c -P "$editor" -x orbplay)" = 1 ] || fail "more than one game running"
[ "$(pgrep -P "$editor" -x orbplay)" != "$first" ] || fail "the second F5 did not start the game anew"

# Close ends the game with the editor; the next run opens at the size the window closed at.
game=$(pgrep -P "$editor" -x orbplay)
xdotool search --onlyvisible --name "^Marbloom 2$" windowmove 1024 0
at 52 651 # "Close"
wait "$editor" || true
game_ended() { ! kill -0 "$game" 2>/dev/null; }
wait_until 10 game_ended || fail "the game outlived the editor"
run_bg "$run/orbcraft"
wait_window "Marbloom2 orbcraft--Untitled"
wid=$(xdotool search --onlyvisible --name "Marbloom2 orbcraft--Untitled" | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 700 ] || fail "the next run opened at ${WIDTH}x$HEIGHT, not 1000x700"
echo "orbcraft fitted, outlined, checked, cleared one layer, sized 9 x 9, ran one game and kept its size"
