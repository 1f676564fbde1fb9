#!/usr/bin/env bash
# The pack view end to end on the shipped pack: orbcraft opens level 005, Ctrl+L lists the
# folder's 100 levels and grades them in the background until the chart holds a bar for every
# level; a click on the Level heading sorts the table the other way round and a double click on
# its first row opens 100.lvz. With the board changed, a double click asks to save first, and
# Cancel keeps the changed board.
source "$ORB_LIB"
[ -f "$ORB_DIST/level/100.lvz" ] || fail "missing $ORB_DIST/level/100.lvz (build level_pack)"
orbcraft_run_dir
cp "$ORB_DIST"/level/*.lvz "$run/level/"
start_x 1024x768
run_bg "$run/orbcraft" "$run/level/005.lvz"
wait_window "^Marbloom2 orbcraft--005.lvz$"
wid=$(xdotool search --onlyvisible --name "^Marbloom2 orbcraft--005.lvz$" | head -1)

xdotool windowfocus --sync "$wid" key ctrl+l
wait_window "^Pack: "
pack=$(xdotool search --onlyvisible --name "^Pack: " | head -1)
xdotool windowmove --sync "$pack" 0 0 windowsize --sync "$pack" 640 620
sleep 0.5

# chart_bars: the number of bars along the chart's baseline in a picture of the pack window,
# counted on each of its lowest 60 rows of pixels; the most found on one row. A bar is a run of
# the chart's sky blue; bars stand one pixel apart.
chart_bars() {
  import -window "$pack" -display "$DISPLAY" "$ORB_SHOTS/pack-window.png"
  convert "$ORB_SHOTS/pack-window.png" -gravity south -crop 640x60+0+0 +repage -depth 8 txt:- |
    awk -F'[ ,:()]+' 'NR > 1 {
        y = $2; blue = ($3 == 166 && $4 == 202 && $5 == 240)
        if (blue && !was[y]) runs[y]++
        was[y] = blue
      }
      END { most = 0; for (y in runs) if (runs[y] > most) most = runs[y]; print most }'
}
# Grading the pack takes 10 - 30 s on two cores; other scripts run beside this one.
for _ in $(seq 120); do
  bars=$(chart_bars)
  [ "$bars" -ge 100 ] && break
  sleep 2
done
shot pack-filled
[ "$bars" -eq 100 ] || fail "the chart shows $bars bars, not one for each of the 100 levels"

# The table's first row lies below the status line and the heading.
eval "$(xdotool getwindowgeometry --shell "$pack")"
heading_y=$((Y + 52))
first_row_y=$((Y + 78))
click $((X + 40)) "$heading_y" # Level, sorted from the first level: now from the last
sleep 0.5
shot pack-sorted
xdotool mousemove $((X + 40)) "$first_row_y" sleep 0.2 click --repeat 2 --delay 80 1
wait_window "^Marbloom2 orbcraft--100.lvz$"

# A change to the board, then a double click: the editor asks to save it first.
wid=$(xdotool search --onlyvisible --name "^Marbloom2 orbcraft--100.lvz$" | head -1)
xdotool windowfocus --sync "$wid" key ctrl+a Delete
wait_window "^Marbloom2 orbcraft--100.lvz\*$"
xdotool windowactivate --sync "$pack" 2>/dev/null || xdotool windowfocus --sync "$pack"
xdotool mousemove $((X + 40)) $((first_row_y + 30)) sleep 0.2 click --repeat 2 --delay 80 1
sleep 1
shot pack-asks
xdotool search --onlyvisible --name "^Warning$" >/dev/null 2>&1 ||
  fail "no question before opening over unsaved changes"
question=$(xdotool search --onlyvisible --name "^Warning$" | head -1)
xdotool windowfocus --sync "$question" key Escape # Cancel
sleep 0.5
xdotool search --onlyvisible --name "^Marbloom2 orbcraft--100.lvz\*$" >/dev/null ||
  fail "cancelling the question did not keep the changed level 100"
echo "orbcraft graded the shipped pack in its pack view, sorted it and opened level 100 from it"
