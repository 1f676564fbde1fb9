#!/usr/bin/env bash
# orbplay end to end: open the level-select screen, pick level 1 of the shipped pack, play the
# solver's winning shots with the mouse, see the win panel, press next level and see level 2.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 001
start_orbplay

press_at select_level
shot_until 2-select looks_like 2-select "$(item sellev)" 0 0 || fail "level-select screen not shown"

press_at level1
press_at start
shot_until 3-level1 shows_digit 3-level1 42 31 1 || fail "the HUD does not show level 1"
looks_like 3-level1 "$(item sellev)" 0 0 && fail "still on the level-select screen"
[ -z "$(ls "$run/save")" ] || fail "a save was written"

# The winning shots: the ball, then the mark on its neighbour in the shot's direction.
play_shots 0 "$(($(shot_count) - 1))"
xdotool mousemove ${at[aside]}
shot_until 4-won looks_like 4-won "$(item win)" 208 167 || fail "win panel not shown"

press_at win_next
shot_until 5-level2 shows_digit 5-level2 42 31 2 || fail "the HUD does not show level 2"
looks_like 5-level2 "$(item win)" 208 167 && fail "win panel still shown"
region_changed 3-level1 5-level2 600x400+100+100 || fail "level 2 board not shown"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay level: ok"
