#!/usr/bin/env bash
# orbcraft end to end: place land, a ball and its target with the mouse, try a target without
# its ball (warning), save through the real file dialog by typing a name, and read the saved
# level back with lvzdump; then empty the board, open the file again through the real dialog
# and zoom it back to 1:1 and scroll the view with the mouse wheel.
source "$ORB_LIB"
lvzdump=${ORB_LVZDUMP:-$(dirname "$(dirname "$ORB_SHOTS")")/tests/lvzdump}
[ -x "$lvzdump" ] || fail "lvzdump not built at $lvzdump"
orbcraft_run_dir
start_orbcraft
[ "$WIDTH" = 700 ] && [ "$HEIGHT" = 515 ] || fail "window is ${WIDTH}x$HEIGHT, not 700x515"

# Window-relative clicks; the view starts at (106, 10) in the window and shows the board picture
# one pixel in. Board cell (row, col) has its centre at (690 + 46 (row - col), 21 (row + col) + 21).
at() { click $((wx + $1)) $((wy + $2)); }
cell() { at $((106 + 2 + 690 + 46 * ($1 - $2))) $((10 + 2 + 21 * ($1 + $2) + 21)); }
# The screenshot's colour at the centre of cell [0][9].
land_pixel() { pixel "$1" $((wx + 106 + 2 + 690 - 46 * 9)) $((wy + 10 + 2 + 21 * 9 + 21)); }
land_button() { at 593 25; }
ball_button() { at 635 25; }
object_ball_button() { at 636 52; }
first_palette_button() { at 622 109; }
new_button() { at 52 28; }
save_button() { at 52 58; }
open_button() { at 52 118; }

# A row of land.
land_button
for row in 0 1 2 3; do cell $row 9; done
# A target before its ball is refused with a warning.
object_ball_button
cell 3 11
wait_window "^Warning$"
shot warning
dismiss "^Warning$"
sleep 0.5
# The ball (first palette item of the ball page), then its target.
ball_button
first_palette_button
cell 0 11
object_ball_button
cell 3 11
sleep 0.5
shot placed
[ "$(land_pixel placed)" != "0,0,0" ] || fail "no land drawn on cell [0][9]"

save_button
wait_window "^Save As$"
dialog=$(xdotool search --onlyvisible --name "^Save As$" | head -1)
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 50 "e2e"
sleep 0.3
shot save-dialog
xdotool key Return
wait_window "Marbloom2 orbcraft--e2e.lvz"
shot saved

[ -f "$run/level/e2e.lvz" ] || fail "no level/e2e.lvz was written: $(ls "$run/level")"
[ "$(stat -c %s "$run/level/e2e.lvz")" = 24359 ] || fail "e2e.lvz has the wrong size"
expected="size 15 15
0 9 0 0 -1
0 11 1 0 -1
1 9 0 0 -1
2 9 0 0 -1
3 9 0 0 -1
3 11 3 0 -1"
actual=$("$lvzdump" "$run/level/e2e.lvz")
[ "$actual" = "$expected" ] || fail "saved cells differ:
$actual"

# NewLevel empties the board; OpenLevel brings the saved level back.
new_button
wait_window "Marbloom2 orbcraft--Untitled"
sleep 0.5
shot new
[ "$(land_pixel new)" = "0,0,0" ] || fail "NewLevel left the land on cell [0][9]"
open_button
wait_window "^Open$"
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Open$' | head -1)"
sleep 0.3
xdotool type --delay 50 "e2e.lvz"
xdotool key Return
wait_window "Marbloom2 orbcraft--e2e.lvz"
sleep 0.5
# The 15 x 15 board opens zoomed to fit the view; four steps of Ctrl+wheel in about the view's
# top-left corner bring it back to 1:1 there.
shot reopened-fit
xdotool mousemove $((wx + 108)) $((wy + 12)) keydown ctrl
for _ in 1 2 3 4; do xdotool click 4 sleep 0.2; done
xdotool keyup ctrl
sleep 0.5
shot reopened
[ "$(land_pixel reopened)" = "$(land_pixel placed)" ] || fail "the reopened level does not show its land"

# The mouse wheel scrolls the view: the land moves away from under the pointer.
xdotool mousemove $((wx + 300)) $((wy + 300)) click 5 click 5 click 5
sleep 0.5
shot scrolled
[ "$(land_pixel scrolled)" != "$(land_pixel reopened)" ] || fail "the mouse wheel did not scroll the view"
echo "orbcraft saved the level as placed and opened it again"
