#!/usr/bin/env bash
# orbplay end to end, progress across runs: run 1 picks level 1, plays all but the winning shot,
# saves into slot 2 and quits; run 2 loads slot 2, wins and presses next level: level 2 as a
# fresh pick, no box, slot 1 holds level 2 ready to play; run 3 loads slot 2 and restarts:
# level 1 from its start; run 4 wins level 1 over a progress file too large to read whole: it
# is set aside with a warning, and the new file holds the record read and the win; run 5
# removes 001.lvz and loads slot 2: a warning, and the board plays as level 0.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 001
printf '[OPTION]\nautosave=1\n' >"$run/option.ini"
last=$(($(shot_count) - 1))
[ "$last" -ge 1 ] || fail "level 1 is won in one shot"

# quit: closes the game by its window and waits for it to end.
quit() {
  xdotool key Escape sleep 0.5 # the in-game menu
  press_at menu_main_menu
  xdotool key Escape           # Escape on the main menu quits
  wait_until 10 bash -c "! kill -0 $last_pid 2>/dev/null" || fail "the game did not quit"
}
# load_slot_two: from the main menu, the load screen's slot 2, then load.
load_slot_two() {
  press_at load
  press_at slot2
  press_at slot_load
}
# slot_int FILE OFFSET: a little-endian int32 of a save file.
slot_int() { od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }

# Run 1.
start_orbplay
press_at select_level
press_at level1
press_at start
shot_until 1-level1 shows_digit 1-level1 42 31 1 || fail "the HUD does not show level 1"
play_shots 0 $((last - 1))
xdotool key Escape sleep 0.5
press_at menu_save
press_at slot2
press_at slot_save
[ -f "$run/save/2.sav" ] || fail "slot 2 not saved"
quit

# Run 2.
start_orbplay
load_slot_two
shot_until 2-loaded shows_digit 2-loaded 42 31 1 || fail "slot 2 did not load level 1"
play_shots "$last" "$last"
xdotool mousemove ${at[aside]}
shot_until 2-won looks_like 2-won "$(item win)" 208 167 || fail "win panel not shown"
press_at win_next
shot_until 2-level2 shows_digit 2-level2 42 31 2 || fail "the HUD does not show level 2"
looks_like 2-level2 "$(item win)" 208 167 && fail "win panel still shown"
[ -f "$run/save/1.sav" ] || fail "no autosave in slot 1"
[ "$(slot_int "$run/save/1.sav" 101)" = 2 ] || fail "slot 1 does not hold level 2"
[ "$(slot_int "$run/save/1.sav" 109)" = 0 ] || fail "slot 1 holds shots of level 2"
size2=$(od -An -t d4 -j 51 -N 4 "$run/level/002.lvz" | tr -d ' ')
[ "$(slot_int "$run/save/1.sav" 121)" = "$size2" ] || fail "slot 1 holds another board than level 2"
# Slot 1's board is level 2's as it starts: its cells are those of the level file.
cmp -s <(tail -c $((76 * size2 * size2)) "$run/save/1.sav") \
  <(tail -c $((76 * size2 * size2)) "$run/level/002.lvz") || fail "slot 1's board is not level 2 at its start"
quit

# Run 3.
start_orbplay
load_slot_two
shot_until 3-loaded shows_digit 3-loaded 42 31 1 || fail "slot 2 did not load level 1"
xdotool key Escape sleep 0.5
press_at menu_restart
shot_until 3-restarted shows_digit 3-restarted 42 31 1 || fail "restart left level 1"
# Saved into slot 3, the restarted board is level 1's as it starts.
xdotool key Escape sleep 0.5
press_at menu_save
press_at slot3
press_at slot_save
[ -f "$run/save/3.sav" ] || fail "slot 3 not saved"
cmp -s <(tail -c $((76 * size * size)) "$run/save/3.sav") \
  <(tail -c $((76 * size * size)) "$run/level/001.lvz") || fail "restart did not bring level 1 back to its start"
[ "$(slot_int "$run/save/3.sav" 109)" = 0 ] || fail "restart kept the shots"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
quit

# Run 4: a progress file over 1 MB is not read whole; the next win sets it aside, says so, and
# the new file holds the record read and the win.
{ printf '7 40 002.lvz\n'; head -c 2000000 /dev/zero | tr '\0' 'x'; echo; } >"$run/progress.txt"
cp "$run/progress.txt" "$ORB_SHOTS/progress-before.txt"
start_orbplay_on 001
play_shots 0 "$last"
answer_box 4-set-aside
xdotool mousemove ${at[aside]}
shot_until 4-won looks_like 4-won "$(item win)" 208 167 || fail "win panel not shown after the warning"
cmp -s "$run/progress.txt.unreadable" "$ORB_SHOTS/progress-before.txt" || fail "the unread progress file was not kept aside"
grep -q ' 002\.lvz$' "$run/progress.txt" || fail "the record read was not kept"
grep -q ' 001\.lvz$' "$run/progress.txt" || fail "the win was not recorded"
[ "$(grep -cE '^[0-9]+ [0-9]+ ' "$run/progress.txt")" = 2 ] || fail "the new progress file holds other records"
grep -q xxx "$run/progress.txt" && fail "the new progress file holds the unread text"
kill "$last_pid"
wait_until 10 bash -c "! kill -0 $last_pid 2>/dev/null" || fail "the game did not end"

# Run 5: slot 2 was played on 001.lvz; with that file gone the slot loads, says so, and plays
# as a level from outside the list (level 0), not as the level now first in the list.
rm "$run/level/001.lvz"
start_orbplay
load_slot_two
answer_box 5-gone
shot_until 5-loaded shows_digit 5-loaded 42 31 0 || fail "slot 2 did not load as a level from outside the list"
echo "orbplay progress: ok"
