#!/usr/bin/env bash
# orbplay end to end, where clicks land on the board. On level 6: a click on the upper part of
# a ball's picture (over the cell behind it) selects the ball; a click on black space or on an
# empty cell after resting on a mark does nothing, and the pointer is plain there, also right
# after a shot ends; the hint's ringed mark takes the hinted shot; Escape closes the save and
# load panel; a slot of random bytes shows "(damaged)", an unreadable one a title too. On level
# 83 in a window: edge scrolling starts a few pixels in from the window's edge, and a hint
# scrolls its ball and mark into view, where a click on its ringed mark takes the shot; full
# screen on a scaled-down screen, the last column and row scroll.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

# The hint shows for four seconds: the check for its ring around the ball, where the view
# should now show it, is one read of three pixels (the diamond's left, right and top corners),
# then the click on the mark follows at once.
ring_on_ball() {
  local x y name=$1
  x=$(cell_x "${shots[0]}" "${shots[1]}") y=$(cell_y "${shots[0]}" "${shots[1]}")
  shot "$name"
  convert "$ORB_SHOTS/$name.png" -format \
    "%[fx:int(255*p{$((x - 43)),$y}.r)] %[fx:int(255*p{$((x - 43)),$y}.b)] %[fx:int(255*p{$((x + 43)),$y}.r)] %[fx:int(255*p{$((x + 43)),$y}.b)] %[fx:int(255*p{$x,$((y - 19))}.r)] %[fx:int(255*p{$x,$((y - 19))}.b)]\n" info: |
    awk '{ for (i = 1; i < 6; i += 2) if ($i < 245 || $i - $(i + 1) < 45) exit 1 }'
}

orbplay_setup 006
head -c 4096 /dev/urandom >"$run/save/3.sav"
mkdir "$run/save/2.sav" # a slot that cannot be read
start_orbplay_on 006
game=$last_pid
# Level 6: a ball at [1][1] behind walls; its marks go on [1][2] and [2][1].
[ "$size" = 7 ] || fail "level 6 is $size wide, not 7"

# The sphere's top, 10 pixels above its own diamond, lies on the diamond of the wall behind.
xdotool mousemove 400 200 sleep 0.3 mousemove "$(cell_x 1 1)" "$(($(cell_y 1 1) - 31))" sleep 0.5
shot 1-on-sphere
pointer_is 1-on-sphere cursorhand "$(cell_x 1 1)" "$(($(cell_y 1 1) - 31))" || fail "no hand over the ball's picture"
xdotool click 1 sleep 0.5 mousemove 760 560 sleep 0.5
shot 2-selected
for cell in "1 2" "2 1"; do
  region_changed 006-start 2-selected "$(cell_box $cell)" || fail "no mark on [$cell] after clicking the ball's picture"
done

# Rest on the mark [1][2], then click black space and an empty cell: nothing fires.
for target in "30 300" "$(cell_x 4 4) $(cell_y 4 4)"; do
  read -r x y <<<"$target"
  xdotool mousemove "$(cell_x 1 2)" "$(cell_y 1 2)" sleep 0.5 mousemove "$x" "$y" sleep 0.5
  shot 3-nothing
  pointer_is 3-nothing cursor "$x" "$y" || fail "the pointer at ($x, $y) is not plain"
  xdotool click 1
  sleep 1
  shot 3-nothing
  steps_are 3-nothing 0 || fail "a click at ($x, $y) fired a shot"
done
# The ball still selected: its mark [2][1] fires it to [6][1]. The pointer rests where the
# mark was: plain once the ball has arrived.
xdotool mousemove "$(cell_x 2 1)" "$(cell_y 2 1)" sleep 0.5 click 1 sleep 2
shot 4-arrived
steps_are 4-arrived 1 || fail "the mark did not fire"
pointer_is 4-arrived cursor "$(cell_x 2 1)" "$(cell_y 2 1)" || fail "the go pointer stayed after the shot"

# The hint on the level restarted: its ringed mark fires with no ball selected.
xdotool mousemove 760 560 key r sleep 1 key h
wait_until 20 ring_on_ball 5-hint || fail "no hint ring on the ball"
read -r row col <<<"$(mark_of "${shots[0]}" "${shots[1]}" "${shots[2]}")"
xdotool mousemove "$(cell_x "$row" "$col")" "$(cell_y "$row" "$col")" click 1 sleep 2
shot 6-hint-taken
steps_are 6-hint-taken 1 || fail "the ringed mark did not take the hinted shot"

# Escape closes the save and load panel, and the menu under it stays closed.
xdotool key Escape sleep 0.5
press_at menu_save
xdotool mousemove 700 200 # off the slots
shot_until 7-panel looks_like 7-panel "$(item loadsave)" 200 75 || fail "the slot panel did not open"
# Slot 3 holds random bytes: "(damaged)", a short title, where a row of glyphs would run on.
brighter_than 0.02 "$(region_mean 7-panel 60x14+243+249)" || fail "slot 3 shows no title"
brighter_than 0.02 "$(region_mean 7-panel 60x14+243+181)" || fail "the unreadable slot 2 looks free"
# Past x 320 its row looks as the empty row of slot 4 does.
convert "$ORB_SHOTS/7-panel.png" -crop 200x14+320+249 +repage "$ORB_SHOTS/7-slot3.png"
convert "$ORB_SHOTS/7-panel.png" -crop 200x14+320+317 +repage "$ORB_SHOTS/7-slot4.png"
differing=$(compare -metric AE -fuzz 8% "$ORB_SHOTS/7-slot3.png" "$ORB_SHOTS/7-slot4.png" null: 2>&1 || true)
[ "${differing%%.*}" -lt 10 ] || fail "slot 3's title runs on past '(damaged)'"
xdotool key Escape sleep 1
shot 8-closed
looks_like 8-closed "$(item loadsave)" 200 75 && fail "Escape left the slot panel open"
looks_like 8-closed "$(item submenu)" 260 143 && fail "Escape opened the in-game menu"
kill "$game"

# Level 83, 15 x 15, in an 800 x 600 window.
level_solution 083
start_orbplay_on 083 --windowed
xdotool mousemove 400 300 sleep 0.5 mousemove 795 300 sleep 3
shot 9-scrolled
region_changed 083-start 9-scrolled 600x400+100+100 || fail "no edge scrolling at x 795 in a window"
# Scrolled to the right bound: 290 + 4 a frame up to 742.
scroll_x=742
xdotool mousemove 400 300 sleep 0.5 key h
# The view then moves as little as it must to show the ball and its mark 72 pixels clear of
# the screen's edges, within edge scrolling's bounds (x 0..740, y -42..150).
read -r row col <<<"$(mark_of "${shots[0]}" "${shots[1]}" "${shots[2]}")"
# show SCROLL LOW HIGH SIZE LEAST MOST: the scroll that brings LOW..HIGH into view.
show() {
  local scroll=$1
  [ $(($2 - scroll)) -lt 72 ] && scroll=$(($2 - 72))
  [ $(($3 - scroll)) -gt $(($4 - 72)) ] && scroll=$(($3 - $4 + 72))
  echo $((scroll < $5 ? $5 : scroll > $6 ? $6 : scroll))
}
xs=("$((46 * (size + shots[0] - shots[1])))" "$((46 * (size + row - col)))")
ys=("$((21 * (shots[0] + shots[1])))" "$((21 * (row + col)))")
[ $((xs[0] - scroll_x)) -lt 46 ] || fail "the hinted ball is in view before the hint; the check proves nothing"
min() { echo $(($1 < $2 ? $1 : $2)); }
max() { echo $(($1 > $2 ? $1 : $2)); }
scroll_x=$(show "$scroll_x" $(($(min "${xs[@]}") - 46)) $(($(max "${xs[@]}") + 46)) 800 0 740)
scroll_y=$(show "$scroll_y" $(($(min "${ys[@]}") - 40)) $(($(max "${ys[@]}") + 42)) 600 -42 150)
wait_until 30 ring_on_ball 10-hint || fail "the hint did not bring its ball into view"
xdotool mousemove "$(cell_x "$row" "$col")" "$(cell_y "$row" "$col")" click 1 sleep 3
shot 11-hint-taken
steps_are 11-hint-taken 1 || fail "no shot from the ringed mark of the scrolled-to hint"
kill "$last_pid"

# Full screen on a 1024 x 576 screen, the picture scaled down: the screen's last column is
# the picture's, and edge scrolling starts there.
start_x 1024x576
scrolls_at() {
  run_bg "$run/orbplay" "$run/level/083.lvz"
  wait_window "Marbloom 2"
  xdotool mousemove 512 288 sleep 2
  shot "12-$1-before"
  xdotool mousemove "$2" "$3" sleep 3
  shot "12-$1-after"
  kill "$last_pid"
  region_changed "12-$1-before" "12-$1-after" 500x300+262+138
}
scrolls_at right 1023 288 || fail "no edge scrolling at the last column of a scaled-down screen"
scrolls_at down 512 575 || fail "no edge scrolling at the last row of a scaled-down screen"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay pointing: ok"
