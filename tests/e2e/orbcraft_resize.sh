#!/usr/bin/env bash
# Resizing a shipped level end to end: open level 005 (7 x 7), Resize (Ctrl+R) to 9 x 9 with the
# old board in the middle, save, and the saved file holds the old content one row and one column
# in, every cell with its piece, picture and floor as it was.
source "$ORB_LIB"
lvzdump=${ORB_LVZDUMP:-$(dirname "$(dirname "$ORB_SHOTS")")/tests/lvzdump}
[ -x "$lvzdump" ] || fail "lvzdump not built at $lvzdump"
[ -f "$ORB_DIST/level/005.lvz" ] || fail "missing $ORB_DIST/level/005.lvz (build level_pack)"
orbcraft_run_dir
cp "$ORB_DIST/level/005.lvz" "$run/level/"
start_x 1024x768
run_bg "$run/orbcraft" "$run/level/005.lvz"
wait_window "^Marbloom2 orbcraft--005.lvz$"
wid=$(xdotool search --onlyvisible --name "^Marbloom2 orbcraft--005.lvz$" | head -1)
before=$("$lvzdump" "$run/level/005.lvz")
[ "$(head -1 <<<"$before")" = "size 7 7" ] || fail "005 is not 7 x 7: $(head -1 <<<"$before")"

xdotool windowfocus --sync "$wid" key ctrl+r
wait_window "^Resize$"
resize=$(xdotool search --onlyvisible --name "^Resize$" | head -1)
xdotool windowfocus --sync "$resize"
xdotool type --delay 50 "9"
sleep 0.3
shot resize-dialog
xdotool key Return
wait_window "^Marbloom2 orbcraft--005.lvz\*$"
sleep 0.5
shot resized
xdotool windowfocus --sync "$wid" key ctrl+s
wait_window "^Marbloom2 orbcraft--005.lvz$"

expected=$(awk 'NR == 1 { print "size 9 9"; next } { $1 += 1; $2 += 1; print }' <<<"$before")
actual=$("$lvzdump" "$run/level/005.lvz")
[ "$actual" = "$expected" ] || fail "the resized level differs:
$actual
expected:
$expected"
echo "orbcraft resized level 005 to 9 x 9 with its content in the middle"
