#!/usr/bin/env bash
# orbplay end to end, the promises of progress, keys and failures in one run of the real game:
# a first start shows the options in effect; arrows and Enter work the main menu; the clock
# shows 00:00 until the first shot, also after R; U and Ctrl+Z take a shot back; a restart, a
# next level and a start whose level file has gone say so in a box and leave the player where
# they were, and no autosave is written for a next level that did not load; Enter on the win
# panel goes on, and the autosave then holds the new level; a save goes through a linked slot
# to its target and removes a dead writer's temporary file; an empty slot says so and keeps the
# panel; an option.ini that cannot be written says so; a removed level leaves the catalogue; a
# level cut short plays after a warning.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 001
[ "$(shot_count)" = 2 ] || fail "level 1 is expected to take two shots, not $(shot_count)"
cp "$run/level/001.lvz" "$run/level/101.lvz" # a third page, removed below
mkdir "$run/elsewhere"
printf 'old' >"$run/elsewhere/two.sav"
ln -s ../elsewhere/two.sav "$run/save/2.sav"
dead=999999
while kill -0 "$dead" 2>/dev/null; do dead=$((dead + 1)); done
touch "$run/save/.3.sav.tmp$dead-0"
slot_int() { od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }
start_orbplay

# First start: normal scroll and ball speed chosen, music and sound on (no "off" overlay).
press_at options
shot_until 1-options looks_like 1-options "$(item option)" 209 64 || fail "options not shown"
shows_picture 1-options "$(item op-radio)" 350 299 || fail "normal scroll speed not chosen"
shows_picture 1-options "$(item op-radio)" 350 406 || fail "normal ball speed not chosen"
looks_like 1-options "$(item op-backgroundmusic)" 235 141 && fail "music shown off"
looks_like 1-options "$(item op-soundeffect)" 235 193 && fail "sound shown off"
press_at autosave  # on
press_at option_confirm
grep -qi '^autosave *= *1' "$run/option.ini" || fail "autosave not written: $(cat "$run/option.ini")"

# Arrows and Enter on the main menu: Down lights the first entry, Enter opens it.
xdotool key Down sleep 0.5 key Return
shot_until 2-select looks_like 2-select "$(item sellev)" 0 0 || fail "Down, Enter did not open the select screen"
press_at level1
press_at start
shot_until 3-level1 shows_digit 3-level1 42 31 1 || fail "the HUD does not show level 1"
sleep 2
shot 3-level1
clock_is_zero 3-level1 || fail "the clock runs before the first shot"

# U and Ctrl+Z take the shot back.
for key in u ctrl+z; do
  play_shots 0 0
  shot_until 4-shot steps_are 4-shot 1 || fail "no shot"
  xdotool mousemove 760 300 key "$key"
  shot_until 4-back steps_are 4-back 0 || fail "$key did not take the shot back"
done

# R restarts: steps and clock back to zero, and the clock waits for the first shot again.
play_shots 0 0
sleep 1.5
shot 5-running
clock_is_zero 5-running && fail "the clock does not run after the first shot"
xdotool key r
sleep 2
shot 5-restarted
steps_are 5-restarted 0 && clock_is_zero 5-restarted || fail "R did not restart the level with the clock at 00:00"

# Restart with the level file gone: a box, then the board as it was.
play_shots 0 0
mv "$run/level/001.lvz" "$run/001.lvz"
xdotool key r
answer_box 6-restart-box
mv "$run/001.lvz" "$run/level/001.lvz"
shot 6-after-box
steps_are 6-after-box 1 || fail "the failed restart changed the board"

# The win; next level with its file gone: a box, the win panel stays, no autosave.
play_shots 1 1
xdotool mousemove 760 300
shot_until 7-won looks_like 7-won "$(item win)" 208 167 || fail "win panel not shown"
mv "$run/level/002.lvz" "$run/002.lvz"
xdotool key Return
answer_box 7-next-box
shot 7-after-box
looks_like 7-after-box "$(item win)" 208 167 || fail "the win panel went after a failed next level"
[ -e "$run/save/1.sav" ] && fail "autosave written for a level that did not load"
mv "$run/002.lvz" "$run/level/002.lvz"
xdotool key Return
shot_until 8-level2 shows_digit 8-level2 42 31 2 || fail "Enter on the win panel did not go to level 2"
[ "$(slot_int "$run/save/1.sav" 101)" = 2 ] || fail "the autosave does not hold level 2"
[ -e "$run/save/.3.sav.tmp$dead-0" ] && fail "a dead writer's temporary file stayed"

# Saved into slot 2, a link: the link stays, its target holds the game.
xdotool key Escape sleep 0.5
press_at menu_save
press_at slot2
press_at slot_save
[ -L "$run/save/2.sav" ] || fail "the linked slot was replaced"
[ "$(slot_int "$run/elsewhere/two.sav" 101)" = 2 ] || fail "the link's target does not hold the game"

# An empty slot: a box, and the panel stays.
xdotool key Escape sleep 0.5
press_at menu_load
press_at slot4
press_at slot_load
answer_box 9-empty-slot
shot 9-after-box
looks_like 9-after-box "$(item loadsave)" 200 75 || fail "the panel closed after an empty slot"
xdotool key Escape sleep 0.5

# option.ini that cannot be written: a box.
xdotool key Escape sleep 0.5
press_at menu_main_menu
rm "$run/option.ini" && mkdir "$run/option.ini"
press_at options
press_at option_confirm
answer_box 10-options-box
rmdir "$run/option.ini"
xdotool key Escape sleep 0.5

# A removed level leaves the catalogue: 100 levels need no third page.
rm "$run/level/101.lvz"
press_at select_level
press_at next_page
press_at next_page  # and again: there is no third
xdotool mousemove 760 420 sleep 0.5
shot_until 11-page2 shows_digit 11-page2 413 456 2 || fail "the page after 2 of 100 levels is not 2"
shows_digit 11-page2 691 336 1 && shows_digit 11-page2 708 336 0 && shows_digit 11-page2 725 336 0 ||
  fail "level 100 is not labelled 100"

# Start with the picked level's file gone: a box, the select screen stays.
press_at previous_page
press_at level3
rm "$run/level/003.lvz"
press_at start
answer_box 12-start-box
shot 12-after-box
looks_like 12-after-box "$(item sellev)" 0 0 || fail "the select screen went after a failed start"

# A level cut short: a warning, then it plays.
truncate -s $(($(stat -c %s "$run/level/004.lvz") / 2)) "$run/level/004.lvz"
press_at level4
press_at start
answer_box 13-cut-short
shot_until 13-level4 shows_digit 13-level4 42 31 4 || fail "the level cut short does not play"
echo "orbplay promises: ok"
