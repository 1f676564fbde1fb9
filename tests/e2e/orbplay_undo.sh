#!/usr/bin/env bash
# orbplay end to end, for players: play two shots of level 1, take the second back with
# Backspace and see the board and steps of after the first; win and see the best steps and
# par on the win panel; start the game again and see level 1 marked solved on the select screen.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 001
[ "$(shot_count)" = 2 ] || fail "level 1 is expected to take two shots, not $(shot_count)"
start_orbplay
press_at select_level
shot_until 2-select looks_like 2-select "$(item sellev)" 0 0 || fail "level-select screen not shown"
press_at level1
press_at start
shot_until 3-level1 shows_digit 3-level1 42 31 1 || fail "the HUD does not show level 1"

# fire ROW COL DIRECTION: presses the ball, then its mark, and waits for the ball to arrive.
fire() {
  press_cell "$1" "$2"
  press_cell $(mark_of "$1" "$2" "$3")
  sleep "$(awk -v n="$size" 'BEGIN { print n * 10 / 60 + 0.5 }')" # 10 frames a cell
  xdotool mousemove ${at[aside]}
}
# Level 1: the ball at [1][1] slides down-left to [1][4], then down-right into its target.
fire 1 1 33
shot_until 4-first shows_digit 4-first 42 561 1 || fail "steps do not show 1 after the first shot"
fire 1 4 32 # back up-right to [1][1]: no win
shot_until 5-second shows_digit 5-second 42 561 2 || fail "steps do not show 2 after the second shot"

xdotool key BackSpace
shot_until 6-undone shows_digit 6-undone 42 561 1 || fail "steps do not show 1 after Backspace"
# The ball stands on [1][4] again and [1][1] is empty, as after the first shot. The marks
# beside the ball pulse, so only the left half of each cell's picture is compared.
cell_box() { echo "45x70+$(($(cell_x "$1" "$2") - 40))+$(($(cell_y "$1" "$2") - 49))"; }
for cell in "1 1" "1 4"; do
  region_changed 4-first 6-undone "$(cell_box $cell)" && fail "cell [$cell] differs from after the first shot"
  region_changed 5-second 6-undone "$(cell_box $cell)" || fail "cell [$cell] is as after the second shot"
done

fire 1 4 34
shot_until 7-won looks_like 7-won "$(item win)" 208 167 || fail "win panel not shown"
shows_digit 7-won 524 314 2 || fail "win panel steps are not 2"
shows_digit 7-won 336 350 2 || fail "win panel does not show the best steps, 2"
shows_digit 7-won 524 350 2 || fail "win panel does not show par, 2"
grep -q '^2 [0-9]* 001.lvz$' "$run/progress.txt" || fail "progress.txt lacks level 1: $(cat "$run/progress.txt")"

# A new run of the game: level 1's tile is marked solved, level 2's is not, both numbers show.
first_run=$last_pid
press_at win_main_menu
xdotool key Escape # ends the game
wait_until 10 bash -c "! kill -0 $first_run 2>/dev/null" || fail "the game did not end"
start_orbplay
press_at select_level
shot_until 8-select looks_like 8-select "$(item sellev)" 0 0 || fail "level-select screen not shown"
shows_picture 8-select "$(item solved)" 88 53 || fail "level 1 not marked solved"
shows_picture 8-select "$(item solved)" 160 53 && fail "level 2 marked solved"
shows_digit 8-select 51 48 1 || fail "the mark hides level 1's number"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay undo: ok"
