#!/usr/bin/env bash
# orbplay end to end, the ending: the last level of the list won, its win panel's Next Level
# shows the closing panel (levels solved of all, steps against par) instead of level 1, and
# its button goes to the select screen. The list's last level here is a copy of level 1 put
# after the pack, so that it wins in two shots.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 001
last=$(ls "$run/level" | grep -ci '\.lvz$')
cp "$run/level/001.lvz" "$run/level/$((last + 1)).lvz"
run_bg "$run/orbplay" "$run/level/$((last + 1)).lvz"
wait_window "Marbloom 2"
shot_until 1-last shows_digit 1-last 42 561 0 || fail "the last level is not shown"
play_shots 0 1
shot_until 2-won looks_like 2-won "$(item win)" 208 167 || fail "win panel not shown"
press_at win_next
shot_until 3-ending looks_like 3-ending "$(item ending)" 208 167 || fail "closing panel not shown"
# One level solved of them all; two steps against a par of two.
shows_digit 3-ending 398 232 1 || fail "levels solved is not 1"
shows_digit 3-ending 398 273 2 || fail "total steps are not 2"
shows_digit 3-ending 398 314 2 || fail "total par is not 2"
press_at ending_select
shot_until 4-select looks_like 4-select "$(item sellev)" 0 0 || fail "the closing panel does not lead to the select screen"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay ending: ok"
