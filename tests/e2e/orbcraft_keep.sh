#!/usr/bin/env bash
# orbcraft keeps the designer's work, end to end: open 005.lvz through the real dialog, GridSize
# and OK make a new untitled level, so SaveLevel shows the save dialog and 005.lvz stays as it
# was; then a piece placed on the new board marks the window modified, and NewLevel asks first:
# Escape keeps the piece.
source "$ORB_LIB"
[ -f "$ORB_DIST/level/005.lvz" ] || fail "missing $ORB_DIST/level/005.lvz (build level_pack)"
orbcraft_run_dir
cp "$ORB_DIST/level/005.lvz" "$run/level/"
start_orbcraft

at() { click $((wx + $1)) $((wy + $2)); }
# The centre of cell (row, col) of a 7 x 7 board shown from its top-left corner.
cell_x() { echo $((wx + 106 + 2 + 322 + 46 * ($1 - $2))); }
cell_y() { echo $((wy + 10 + 2 + 21 * ($1 + $2) + 21)); }
title() { xdotool getwindowname "$wid"; }
focus_dialog() {
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "$1" | head -1)"
  sleep 0.3
}

# OpenLevel through the real dialog.
at 52 118
wait_window "^Open$"
focus_dialog "^Open$"
xdotool type --delay 50 "005.lvz"
xdotool key Return
wait_window "Marbloom2 orbcraft--005.lvz"
sleep 0.5
shot opened

# GridSize, then OK in the size dialog (centred on the window; it starts at the board's size).
at 52 187
sleep 1
shot size-dialog
at $((229 + 42 + 37)) $((199 + 62 + 12))
wait_window "Marbloom2 orbcraft--Untitled"
[ "$(title)" = "Marbloom2 orbcraft--Untitled" ] || fail "title after GridSize: $(title)"

# SaveLevel asks for a name; cancelling it leaves 005.lvz as it was.
at 52 58
wait_window "^Save As$"
shot save-dialog
focus_dialog "^Save As$"
xdotool key Escape
sleep 0.5
cmp -s "$ORB_DIST/level/005.lvz" "$run/level/005.lvz" || fail "005.lvz was changed"
[ "$(ls "$run/level")" = "005.lvz" ] || fail "a file was written: $(ls "$run/level")"

# A piece on the new board: the window shows it is modified.
at 593 25  # "Land"
click "$(cell_x 1 1)" "$(cell_y 1 1)"
sleep 0.5
shot placed
placed=$(pixel placed "$(cell_x 1 1)" "$(cell_y 1 1)")
[ "$placed" != "0,0,0" ] || fail "no land drawn on cell [1][1]"
[ "$(title)" = "Marbloom2 orbcraft--Untitled*" ] || fail "no modified marker: $(title)"

# NewLevel asks about the changes; Escape cancels, and the piece stays.
at 52 28
wait_window "^Warning$"
shot question
focus_dialog "^Warning$"
xdotool key Escape
sleep 0.5
shot kept
[ -z "$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null)" ] || fail "the question stayed open"
[ "$(pixel kept "$(cell_x 1 1)" "$(cell_y 1 1)")" = "$placed" ] || fail "the piece is gone after Escape"
[ "$(title)" = "Marbloom2 orbcraft--Untitled*" ] || fail "title after Escape: $(title)"
echo "orbcraft kept 005.lvz and the unsaved piece"
