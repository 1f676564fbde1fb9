#!/usr/bin/env bash
# The programs' command lines end to end: --help, --version and a refused option answer
# without a display, and a wait for the window of a program that ended fails at once with the
# program's message; "orbplay --windowed LEVEL.lvz" opens an 800 x 600 window straight on the
# playing screen of that level, the picture follows the window when it is resized, F11 and
# Alt+Enter switch full screen; "orbcraft FILE.lvz" opens that file, and its F5 plays a copy of
# it in the game's window, a copy that goes when the game ends.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
for file in orbplay orbcraft orbassets dxg/main.dxg level/005.lvz; do
  [ -e "$ORB_DIST/$file" ] || fail "missing $ORB_DIST/$file (build the game, its assets and the level pack)"
done

for program in orbplay orbcraft; do
  (unset DISPLAY; "$ORB_DIST/$program" --help) | grep -q "^Usage: $program .*\.lvz\]" || fail "$program --help"
  (unset DISPLAY; "$ORB_DIST/$program" --version) | grep -qx "$program (Marbloom 2) [0-9.]*" ||
    fail "$program --version"
  status=0
  error=$("$ORB_DIST/$program" --fullscreen 2>&1) || status=$?
  [ "$status" = 2 ] && [ "$(wc -l <<<"$error")" = 1 ] || fail "$program --fullscreen: status $status, '$error'"
done

# A private run directory, so no option.ini or save slot lands in the shipped one.
run=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$run"' EXIT
cp "$ORB_DIST/orbplay" "$ORB_DIST/orbcraft" "$run/"
cp -r "$ORB_DIST/dxg" "$ORB_DIST/dxw" "$ORB_DIST/level" "$run/"
mkdir "$run/save"
"$ORB_DIST/orbassets" extract "$ORB_DIST/dxg/main.dxg" "$run/items" >/dev/null
lpad=$(ls "$run"/items/[0-9][0-9][0-9]-lpad.png)

# shows_lpad SHOT: the HUD's left pad stands at the top left corner of the screenshot: drawing
# it there changes little (the level number is drawn over it).
shows_lpad() {
  local size crop pad over differing
  crop=$(mktemp --suffix=.png) pad=$(mktemp --suffix=.png) over=$(mktemp --suffix=.png)
  convert "$lpad" -transparent 'rgb(255,0,255)' "$pad"
  size=$(identify -format '%wx%h' "$pad")
  convert "$ORB_SHOTS/$1.png" -crop "$size+0+0" +repage "$crop"
  convert "$crop" "$pad" -composite "$over"
  differing=$(compare -metric AE -fuzz 10% "$crop" "$over" null: 2>&1 || true)
  rm -f "$crop" "$pad" "$over"
  awk -v n="${differing%%.*}" -v size="$size" 'BEGIN { split(size, s, "x"); exit !(n < s[1] * s[2] / 4) }'
}
# shows_scaled SHOT: the screenshot holds the windowed picture scaled by 1.5 at (100, 0).
shows_scaled() {
  local expected crop error
  expected=$(mktemp --suffix=.png) crop=$(mktemp --suffix=.png)
  convert "$ORB_SHOTS/windowed.png" -crop 800x600+0+0 +repage -filter point -resize 150% "$expected"
  convert "$ORB_SHOTS/$1.png" -crop 1200x900+100+0 +repage "$crop"
  error=$(compare -metric RMSE "$crop" "$expected" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
  rm -f "$expected" "$crop"
  awk -v e="$error" 'BEGIN { exit !(e < 0.08) }'
}

start_x 1600x1000
# A program that ends without a window fails the wait for one at once, with its own message.
run_bg "$run/orbplay" --fullscreen
waited=$SECONDS
error=$( (wait_window "Marbloom 2") 2>&1) && fail "wait_window passed for a program that ended"
[ $((SECONDS - waited)) -lt 10 ] && grep -q "unknown option '--fullscreen'" <<<"$error" ||
  fail "wait_window for a program that ended: after $((SECONDS - waited)) s, '$error'"

cd "$run"  # the level is named relative to the working directory
run_bg "$run/orbplay" --windowed level/005.lvz
wait_window "Marbloom 2"
window=$(xdotool search --onlyvisible --name "Marbloom 2" | head -1)
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
[ "$geometry" = 800x600 ] || fail "window is $geometry, not 800x600"
xdotool windowmove "$window" 0 0
shot_until windowed shows_lpad windowed || fail "the playing screen of the level is not shown"

# Half as high again and wider still: the picture is scaled by 1.5, centred between bars.
xdotool windowsize "$window" 1400 900
shot_until resized shows_scaled resized || fail "the picture does not follow the window"

# F11 fills the screen; F11 again goes back to an 800 x 600 window.
size_is() { [ "$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')" = "$1" ]; }
xdotool windowfocus --sync "$window"
xdotool key F11
wait_until 10 size_is 1600x1000 || fail "F11: the window did not fill the screen"
xdotool key F11
wait_until 10 size_is 800x600 || fail "F11 again: the window is not 800x600"
xdotool key alt+Return
wait_until 10 size_is 1600x1000 || fail "Alt+Enter: the window did not fill the screen"
sleep 2; shot fullscreen
kill "$last_pid"

run_bg "$run/orbcraft" level/005.lvz
editor_pid=$last_pid
wait_window "orbcraft--005.lvz"
editor=$(xdotool search --onlyvisible --name "orbcraft--005.lvz" | head -1)
xdotool windowfocus --sync "$editor"
xdotool key F5
wait_window "^Marbloom 2$"
game=$(xdotool search --onlyvisible --name "^Marbloom 2$" | head -1)
xdotool windowmove "$game" 0 0
shot_until trial shows_lpad trial || fail "F5: the game does not show the level"
# The editor's own game: scripts beside this one run games of their own.
game_pid=$(pgrep -P "$editor_pid" -x orbplay | head -1)
[ -n "$game_pid" ] || fail "F5: no game started by the editor"
copy=$(tr '\0' '\n' <"/proc/$game_pid/cmdline" | tail -n 1)
[ "$copy" != "$run/level/005.lvz" ] && cmp -s "$copy" level/005.lvz || fail "F5: the game plays '$copy', not a copy"
kill "$game_pid"
wait_until 10 test ! -e "$copy" || fail "F5: the copy stays after the game ended"
[ "$(xdotool getwindowname "$editor")" = "Marbloom2 orbcraft--005.lvz" ] || fail "F5 changed the editor's level"
echo "PASS"
