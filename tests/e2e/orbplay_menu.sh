#!/usr/bin/env bash
# orbplay under Xvfb: the intro fades in over black, a click leads to the main menu, the info
# entry highlights and opens the info page, its back button returns, Escape ends the game.
# The screen is 800 x 600, so the game's picture lies on the screen pixel for pixel.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"
[ -f "$ORB_DIST/dxg/main.dxg" ] || fail "no generated pictures in $ORB_DIST/dxg"

start_x 800x600
export SDL_AUDIODRIVER=dummy
rm -f "$ORB_SHOTS"/intro-*.xwd
record_screen intro
run_bg "$ORB_DIST/orbplay"
game=$last_pid
wait_window "Marbloom 2"

# The intro: the picture fades in, in the middle of a black screen. It lasts about a second
# and a half, which a screenshot on a busy machine can outlast, so it is looked for in the
# screen's copies recorded since the start; the first that shows it is kept as 1-intro.png.
intro_shown() {
  local copy
  for copy in "$ORB_SHOTS"/intro-*.xwd; do
    [ -e "$copy" ] || return 1
    convert "xwd:$copy" "$ORB_SHOTS/1-intro.png"
    rm "$copy"
    brighter_than 0.03 "$(region_mean 1-intro 385x100+208+250)" &&
      ! brighter_than 0 "$(region_mean 1-intro 800x240+0+0)" &&
      ! brighter_than 0 "$(region_mean 1-intro 800x240+0+360)" && return 0
  done
  return 1
}
wait_until 30 intro_shown || fail "intro not seen"
stop_recording
rm -f "$ORB_SHOTS"/intro-*.xwd

# Handlers judge the pointer where the last frame saw it, so every pointer move below is a
# move and then a nudge: the nudge's event finds the new position.
point_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousemove "$(($1 + 1))" "$(($2 + 1))"
}

# A click anywhere goes to the main menu: the gold title over the night sky, the entries lit.
point_at ${at[anywhere]}
xdotool click 1
menu_shown() {
  shot "$1"
  brighter_than 0.25 "$(region_mean "$1" 500x90+130+70)" && brighter_than 0.3 "$(region_mean "$1" 181x36+292+454)"
}
wait_until 30 menu_shown 2-menu || fail "main menu not shown"
# The reference menu with the pointer away from every entry.
point_at 100 100
sleep 1
wait_until 30 menu_shown 2-menu || fail "main menu not shown"

# Pointing at the info entry draws the highlight to its left, and none beside the others.
point_at ${at[info]}
info_hot() { shot 3-menu-info-hot; region_changed 2-menu 3-menu-info-hot 30x36+262+454; }
wait_until 30 info_hot || fail "info entry not highlighted"
region_changed 2-menu 3-menu-info-hot 30x36+262+272 && fail "level-select entry highlighted"

# The info entry opens the info page, which differs from the menu all over.
sleep 0.3
xdotool click 1
info_shown() { shot 4-info; region_changed 3-menu-info-hot 4-info 300x200+0+0 && region_changed 3-menu-info-hot 4-info 300x200+500+400; }
wait_until 30 info_shown || fail "info page not shown"

# Its back button returns to the main menu, drawn as before.
point_at ${at[info_back]}
sleep 0.3
xdotool click 1
back_shown() { menu_shown 5-back && ! region_changed 2-menu 5-back 500x90+130+70; }
wait_until 30 back_shown || fail "main menu not shown again"

# Escape on the main menu ends the game with status 0.
xdotool key Escape
ended() { ! kill -0 "$game" 2>/dev/null; }
wait_until 20 ended || fail "game still running after Escape"
wait "$game" || fail "game ended with status $?"
echo "orbplay menu: ok"
