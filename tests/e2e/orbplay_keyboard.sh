#!/usr/bin/env bash
# orbplay end to end, without a pointer: from the intro to level 1's win panel by keys alone
# (no pointer event is sent). Escape skips the intro, Down and Enter open the select screen,
# Enter starts the picked level (the first one not solved), Tab selects the ball, an arrow
# chooses its mark and Enter rolls it. On the way the options screen changes a choice by keys
# (option.ini follows), the in-game menu saves into slot 3 by keys, and after the win level 2's
# in-game menu loads slot 3 back by keys.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 001
[ "$(shot_count)" = 2 ] || fail "level 1 is expected to take two shots, not $(shot_count)"
run_bg "$run/orbplay"
wait_window "Marbloom 2"
sleep 1
xdotool key Escape
shot_until 1-menu looks_like 1-menu "$(item main_menu)" 0 0 || fail "main menu not shown"

# Options by keys: Down moves the highlight to the music switch, Right turns it off, Up goes
# round to Confirm.
xdotool key Down Down Down Return
shot_until 1-options looks_like 1-options "$(item option)" 209 64 || fail "options screen not shown"
xdotool key Down Down Right
shot_until 1-music-off shows_picture 1-music-off "$(item hotbutton)" 209 147 ||
  fail "the highlight is not by the music switch"
xdotool key Up Up Up Return
shot_until 1-menu-again looks_like 1-menu-again "$(item main_menu)" 0 0 || fail "Confirm did not go back"
grep -qx "backgroundmusic=0" "$run/option.ini" || fail "option.ini does not keep the music off"
grep -qx "soundeffect=1" "$run/option.ini" || fail "option.ini lost the sound effects"

xdotool key Down Return
shot_until 2-select looks_like 2-select "$(item sellev)" 0 0 || fail "level-select screen not shown"
shows_picture 2-select "$(item hotsel)" 35 28 || fail "level 1 is not picked"
xdotool key Return
shot_until 3-level1 shows_digit 3-level1 42 31 1 || fail "the HUD does not show level 1"

# The ball at [1][1]: Down chooses its down-left mark, [1][2]. Both are ringed, the mark
# carries the "go" pointer.
xdotool key Tab Down
shot_until 4-selected shows_picture 4-selected "$(item cursorgo)" "$(cell_x 1 2)" "$(cell_y 1 2)" ||
  fail "the chosen mark does not show the go pointer"
region_changed 3-level1 4-selected "60x30+$(($(cell_x 1 1) - 30))+$(($(cell_y 1 1) - 5))" ||
  fail "the selected ball is not ringed"
xdotool key Return
shot_until 5-first shows_digit 5-first 42 561 1 || fail "steps do not show 1 after the first shot"

# The in-game menu's Save (Escape, three Downs, Enter), then slot 3 (two Downs, Enter).
xdotool key Escape Down Down Down Return
shot_until 5-panel looks_like 5-panel "$(item loadsave)" 200 75 || fail "save panel not shown"
xdotool key Down Down Return
wait_until 5 test -s "$run/save/3.sav" || fail "slot 3 was not saved"
if [ -e "$run/save/1.sav" ] || [ -e "$run/save/2.sav" ]; then fail "a slot other than 3 was written"; fi
sleep 1
xdotool key Right Return # the ball at [1][4], down-right into its target
shot_until 6-won looks_like 6-won "$(item win)" 208 167 || fail "win panel not shown"
shows_digit 6-won 524 314 2 || fail "win panel steps are not 2"

# Level 2, then its in-game menu's Load (four Downs): Enter loads slot 3, level 1 after one shot.
xdotool key Return
shot_until 7-level2 shows_digit 7-level2 42 31 2 || fail "the HUD does not show level 2"
xdotool key Escape Down Down Down Down Return
shot_until 8-panel looks_like 8-panel "$(item loadsave)" 200 75 || fail "load panel not shown"
xdotool key Return
shot_until 9-loaded shows_digit 9-loaded 42 31 1 || fail "slot 3 did not load level 1"
steps_are 9-loaded 1 || fail "the loaded level 1 does not show 1 step"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay keyboard: ok"
