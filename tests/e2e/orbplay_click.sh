#!/usr/bin/env bash
# orbplay end to end: a pointer moved and clicked at once, with no frame in between, acts where
# it clicked: on a menu entry, on a ball and on its mark.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_setup 001
start_orbplay

# The frames see the pointer on "select level"; the click lands on "info" in the same breath.
xdotool mousemove ${at[select_level]} sleep 0.5
xdotool mousemove ${at[info]} click 1
sleep 1
shot 1-info
looks_like 1-info "$(item sellev)" 0 0 && fail "the click opened the level-select screen"
looks_like 1-info "$(item main_menu)" 0 0 && fail "the click did nothing"
xdotool key Escape sleep 0.5

press_at select_level
press_at level1
press_at start
shot_until 2-level1 shows_digit 2-level1 42 31 1 || fail "the HUD does not show level 1"

# The first shot: the ball and then its mark, each clicked where the pointer jumps to.
read -r row col <<<"$(mark_of "${shots[0]}" "${shots[1]}" "${shots[2]}")"
xdotool mousemove ${at[below_board]} sleep 0.5
xdotool mousemove "$(cell_x "${shots[0]}" "${shots[1]}")" "$(cell_y "${shots[0]}" "${shots[1]}")" click 1 \
  mousemove "$(cell_x "$row" "$col")" "$(cell_y "$row" "$col")" click 1
sleep "$(awk -v n="$size" 'BEGIN { print n * 10 / 60 + 1 }')"
# Saved into slot 1, the game counts one shot.
xdotool key Escape sleep 0.5
press_at menu_save
press_at slot1
press_at slot_save
[ -f "$run/save/1.sav" ] || fail "slot 1 not saved"
[ "$(od -An -t d4 -j 109 -N 4 "$run/save/1.sav" | tr -d ' ')" = 1 ] || fail "the shot was not fired"
echo "orbplay click: ok"
