#!/usr/bin/env bash
# orbplay end to end, picking up where the player left off: level 4 left after one shot (the
# program ended as a closed window ends it), started again: the select screen has level 4
# picked and marked in progress, Start puts back the same board and steps, and it is won.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 004
[ "$(shot_count)" -ge 2 ] || fail "level 4 is expected to take two shots or more"
start_orbplay
press_at select_level
shot_until 1-select looks_like 1-select "$(item sellev)" 0 0 || fail "level-select screen not shown"
press_at level4
press_at start
shot_until 2-level4 shows_digit 2-level4 42 31 4 || fail "the HUD does not show level 4"
play_shots 0 0
xdotool mousemove ${at[aside]}
shot_until 3-one-shot shows_digit 3-one-shot 42 561 1 || fail "steps do not show 1 after the first shot"

# SDL turns the signal into the same quit event as the window's close button.
first_run=$last_pid
kill -TERM "$first_run"
wait_until 10 bash -c "! kill -0 $first_run 2>/dev/null" || fail "the game did not end"
[ -s "$run/resume.sav" ] || fail "no resume.sav kept beside progress"

start_orbplay
press_at select_level
shot_until 4-select looks_like 4-select "$(item sellev)" 0 0 || fail "level-select screen not shown"
shows_picture 4-select "$(item hotsel)" 251 28 || fail "level 4 is not picked"
shows_picture 4-select "$(item inprogress)" 304 35 || fail "level 4 is not marked in progress"
xdotool mousemove ${at[aside]}
xdotool key Return
shot_until 5-resumed shows_digit 5-resumed 42 561 1 || fail "steps are not 1 again"
shows_digit 5-resumed 42 31 4 || fail "the HUD does not show level 4"
# The board as it was left: the cell the shot ball left is empty, as before the quit. Only what
# stands above the cell's middle is compared: the marks beside the ball pulse.
upper_box() { echo "45x48+$(($(cell_x "$1" "$2") - 40))+$(($(cell_y "$1" "$2") - 49))"; }
region_changed 3-one-shot 5-resumed "$(upper_box "${shots[0]}" "${shots[1]}")" &&
  fail "the shot ball's first cell differs from before the quit"
region_changed 2-level4 5-resumed "$(upper_box "${shots[0]}" "${shots[1]}")" ||
  fail "the board is the level's start, not as it was left"

play_shots 1 $(($(shot_count) - 1))
shot_until 6-won looks_like 6-won "$(item win)" 208 167 || fail "win panel not shown"
[ -e "$run/resume.sav" ] && fail "resume.sav is still there after the win"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay resume: ok"
