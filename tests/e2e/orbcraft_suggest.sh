#!/usr/bin/env bash
# Suggesting a level end to end: Ctrl+G opens "Suggest a level", a 9 x 9 board with 3 balls of
# 2 colours of grade 4 is asked for, the level found is taken (no changes to save in the
# untitled board), saved with Ctrl+S under a new name, and the saved file holds a 9 x 9 level
# with the balls and a target for each. Cancel stops a search at once, and the window answers.
source "$ORB_LIB"
lvzdump=${ORB_LVZDUMP:-$(dirname "$(dirname "$ORB_SHOTS")")/tests/lvzdump}
[ -x "$lvzdump" ] || fail "lvzdump not built at $lvzdump"
orbcraft_run_dir
start_orbcraft

# open_suggest: Ctrl+G in the main window; sets dialog to the dialog's window.
open_suggest() {
  xdotool windowfocus --sync "$wid" key ctrl+g
  wait_window "^Suggest a level$"
  dialog=$(xdotool search --onlyvisible --name "^Suggest a level$" | head -1)
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
}

# The wanted grade has the focus; Shift+Tab goes back to the colours, the balls and the size.
open_suggest
xdotool key ctrl+a type --delay 50 "4"
xdotool key shift+Tab ctrl+a type --delay 50 "2"
xdotool key shift+Tab ctrl+a type --delay 50 "3"
xdotool key shift+Tab ctrl+a type --delay 50 "9"
xdotool key Return
sleep 3
shot suggest-found
# Return takes the level once one is found (Take is then the default button).
for _ in $(seq 60); do
  xdotool search --onlyvisible --name "^Suggest a level$" >/dev/null 2>&1 || break
  xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
  sleep 0.5
done
wait_window "^Marbloom2 orbcraft--Untitled\*$"
sleep 0.5
shot taken
xdotool windowfocus --sync "$wid" key ctrl+s
save_as "suggested.lvz"
wait_window "^Marbloom2 orbcraft--suggested.lvz$"

saved=$("$lvzdump" "$run/level/suggested.lvz") || fail "the saved level cannot be read"
[ "$(head -1 <<<"$saved")" = "size 9 9" ] || fail "the saved level is not 9 x 9: $(head -1 <<<"$saved")"
balls=$(awk '$3 == "1"' <<<"$saved" | wc -l)
targets=$(awk '$3 == "3"' <<<"$saved" | wc -l)
colours=$(awk '$3 == "1" { print $4 }' <<<"$saved" | sort -u | wc -l)
[ "$balls" -eq 3 ] && [ "$targets" -eq 3 ] && [ "$colours" -eq 2 ] ||
  fail "the saved level has $balls balls of $colours colours and $targets targets:
$saved"

# A search for a large board cancelled at once: the dialog says so and closes.
open_suggest
xdotool key shift+Tab ctrl+a type --delay 50 "6"
xdotool key shift+Tab shift+Tab ctrl+a type --delay 50 "15"
xdotool key Return
sleep 0.3
xdotool key Escape
for _ in $(seq 20); do
  xdotool search --onlyvisible --name "^Suggest a level$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name "^Suggest a level$" >/dev/null 2>&1 && fail "the dialog did not close at once"
xdotool windowfocus --sync "$wid" key ctrl+g
wait_window "^Suggest a level$"
xdotool key Escape
echo "orbcraft suggested a 9 x 9 level with 3 balls, took it and saved it"
