#!/usr/bin/env bash
# orbplay from a run directory that lacks one picture collection: one message names the file,
# and the game ends with a non-zero status instead of crashing. Started where no display is
# reachable, it says so and ends too, instead of running on unseen.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
[ -f "$ORB_DIST/dxg/main.dxg" ] || fail "no generated pictures in $ORB_DIST/dxg"

run=$(mktemp -d)
trap 'rm -rf "$run"; e2e_cleanup' EXIT
cp "$ORB_DIST/orbplay" "$run/"
cp -r "$ORB_DIST/dxg" "$ORB_DIST/dxw" "$run/"
rm "$run/dxg/objectball.dxg"

export SDL_AUDIODRIVER=dummy
status=0
DISPLAY=:nowhere WAYLAND_DISPLAY= timeout 30 "$ORB_DIST/orbplay" >"$ORB_SHOTS/no-display.log" 2>&1 ||
  status=$?
[ "$status" -eq 1 ] || fail "without a display the game ended with status $status, not 1"
grep -q "no display" "$ORB_SHOTS/no-display.log" || fail "without a display the game does not say so"

start_x 800x600
"$run/orbplay" >"$ORB_SHOTS/missing.log" 2>&1 &
game=$!
e2e_pids+=("$game")
wait_window "Marbloom 2"
# The game's own box over a black screen, answered with Enter.
box_shown() { shot 1-message; brighter_than 0.05 "$(region_mean 1-message 200x100+300+250)"; }
wait_until 30 box_shown || fail "no message box"
[ "$(pixel 1-message 50 50)" = "0,0,0" ] || fail "message box not over a black screen"
xdotool key Return
status=0
wait "$game" || status=$?
[ "$status" -eq 1 ] || fail "game ended with status $status, not 1"
grep -q "dxg/objectball.dxg" "$ORB_SHOTS/missing.log" || fail "message does not name the missing file"
[ "$(grep -c 'cannot start' "$ORB_SHOTS/missing.log")" -eq 1 ] || fail "not exactly one message"
echo "orbplay missing asset: ok"
