#!/usr/bin/env bash
# orbplay end to end, the whole board: level 83 (15 x 15, larger than the screen) shown whole
# with V, a shot taken in that view by clicking the ball and its mark where it shows them, and
# V back to the scrolled view.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 083
run_bg "$run/orbplay" "$run/level/083.lvz"
wait_window "Marbloom 2"
shot_until 1-level83 shows_digit 1-level83 42 31 3 || fail "the HUD does not show level 83"
shows_digit 1-level83 24 31 8 || fail "the HUD does not show level 83"
xdotool mousemove ${at[aside]} sleep 0.5 key v
sleep 1
shot 2-whole
region_changed 1-level83 2-whole "400x300+200+150" || fail "V did not change the view"

# whole_x ROW COL, whole_y ROW COL: the middle of a cell's diamond in the whole view: the board
# picture (46 size + 1 by 42 size + 1... pixels) scaled to fit 800 x 600 and centred.
whole() {
  awk -v n="$size" -v r="$1" -v c="$2" -v axis="$3" 'BEGIN {
    w = n * 92 + 1; h = n * 42 + 1; s = 800 / w; if (600 / h < s) s = 600 / h; if (s > 1) s = 1
    x = (800 - w * s) / 2 + (46 * n + 46 * (r - c)) * s
    y = (600 - h * s) / 2 + (21 * (r + c) + 21) * s
    printf "%d", (axis == "x" ? x : y) + 0.5 }'
}
press "$(whole "${shots[0]}" "${shots[1]}" x)" "$(whole "${shots[0]}" "${shots[1]}" y)"
read -r row col <<<"$(mark_of "${shots[0]}" "${shots[1]}" "${shots[2]}")"
press "$(whole "$row" "$col" x)" "$(whole "$row" "$col" y)"
xdotool mousemove ${at[aside]}
shot_until 3-shot shows_digit 3-shot 42 561 1 || fail "steps do not show 1 after a shot in the whole view"
region_changed 2-whole 3-shot "400x300+200+150" || fail "the board did not change"
xdotool key v
sleep 1
shot 4-back
region_changed 3-shot 4-back "400x300+200+150" || fail "V did not bring the scrolled view back"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay whole board: ok"
