#!/usr/bin/env bash
# orbplay end to end: open the level-select screen, pick level 1 of the shipped pack, play the
# solver's winning shots with the mouse, see the win panel, press next level and see level 2.
# The screen is 800 x 600, so the game's picture lies on the screen pixel for pixel.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
for file in orbplay orbsolve orbassets dxg/main.dxg level/001.lvz level/002.lvz; do
  [ -e "$ORB_DIST/$file" ] || fail "missing $ORB_DIST/$file (build the game, its assets and the level pack)"
done

# A private run directory, so no option.ini or save slot lands in the shipped one.
run=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$run"' EXIT
cp "$ORB_DIST/orbplay" "$run/"
cp -r "$ORB_DIST/dxg" "$ORB_DIST/dxw" "$ORB_DIST/level" "$run/"
mkdir "$run/save"
"$ORB_DIST/orbassets" extract "$ORB_DIST/dxg/main.dxg" "$run/items" >/dev/null
item() { ls "$run"/items/[0-9][0-9][0-9]-"$1".png; }

# looks_like SHOT PICTURE X Y: the screenshot shows the picture at (X, Y), but for at most a
# tenth of its pixels (what is drawn over it, its transparent colour).
looks_like() {
  local size crop differing
  size=$(identify -format '%wx%h' "$2")
  crop=$(mktemp --suffix=.png)
  convert "$ORB_SHOTS/$1.png" -crop "$size+$3+$4" +repage "$crop"
  differing=$(compare -metric AE -fuzz 8% "$crop" "$2" null: 2>&1 || true)
  rm -f "$crop"
  awk -v n="${differing%%.*}" -v size="$size" 'BEGIN { split(size, s, "x"); exit !(n < s[1] * s[2] / 10) }'
}
# shows_digit SHOT X Y DIGIT: the "num2" digit at (X, Y) is DIGIT: drawing that digit's
# pattern over the screenshot there changes nothing.
shows_digit() {
  local width height crop digit over differing
  width=$(($(identify -format '%w' "$(item num2)") / 10)) height=$(identify -format '%h' "$(item num2)")
  crop=$(mktemp --suffix=.png) digit=$(mktemp --suffix=.png) over=$(mktemp --suffix=.png)
  convert "$ORB_SHOTS/$1.png" -crop "${width}x$height+$2+$3" +repage "$crop"
  convert "$(item num2)" -crop "${width}x$height+$((width * $4))+0" +repage \
    -transparent 'rgb(255,0,255)' "$digit"
  convert "$crop" "$digit" -composite "$over"
  differing=$(compare -metric AE -fuzz 8% "$crop" "$over" null: 2>&1 || true)
  rm -f "$crop" "$digit" "$over"
  [ "${differing%%.*}" -lt 4 ]
}
# shot_until NAME COMMAND...: screenshots NAME until the command succeeds on it (up to 10 s).
shot_until() {
  local name=$1
  shift
  for _ in $(seq 20); do
    shot "$name"
    "$@" && return 0
    sleep 0.5
  done
  return 1
}
# press X Y: points at a button, waits for frames to read the pointer (clicks are judged by
# where the last frame saw it), moves once more so the hover sees it too, then clicks.
press() {
  xdotool mousemove "$(($1 - 1))" "$2" sleep 0.5 mousemove "$1" "$2" sleep 0.5 click 1
  sleep 0.5
}

# Level 1: its size and the solver's shots, each [row, column, direction].
size=$(od -An -t d4 -j 51 -N 4 "$run/level/001.lvz" | tr -d ' ')
solution=$("$ORB_DIST/orbsolve" --json "$run/level/001.lvz" | grep -o '"solution": \[[^"]*\]\]' |
  tr -c '0-9' ' ')
read -r -a shots <<<"$solution"
[ "${#shots[@]}" -ge 3 ] || fail "no solution for level 1"
# The game's view of a size x size board starts scrolled by these offsets.
scroll_x=$(((size * 92 - 800) / 2))
scroll_y=$(((size * 42 - 600) / 2))
# press_cell ROW COL: the centre of the cell's diamond on the screen.
press_cell() { press $((46 * size + 46 * ($1 - $2) - scroll_x)) $((21 * ($1 + $2) + 21 - scroll_y)); }

start_x 800x600
export SDL_AUDIODRIVER=dummy
run_bg "$run/orbplay"
wait_window "Marbloom 2"
sleep 1
click 20 20 # past the intro
shot_until 1-menu looks_like 1-menu "$(item main_menu)" 0 0 || fail "main menu not shown"

press 380 290 # "select level"
shot_until 2-select looks_like 2-select "$(item sellev)" 0 0 || fail "level-select screen not shown"

press 70 64 # the tile of level 1
press 598 551 # start
shot_until 3-level1 shows_digit 3-level1 42 31 1 || fail "the HUD does not show level 1"
looks_like 3-level1 "$(item sellev)" 0 0 && fail "still on the level-select screen"
[ -z "$(ls "$run/save")" ] || fail "a save was written"

# The winning shots: the ball, then the mark on its neighbour in the shot's direction.
for ((i = 0; i + 2 < ${#shots[@]}; i += 3)); do
  row=${shots[i]} col=${shots[i + 1]} direction=${shots[i + 2]}
  case $direction in
    32) to_row=$row to_col=$((col - 1)) ;;
    33) to_row=$row to_col=$((col + 1)) ;;
    34) to_row=$((row + 1)) to_col=$col ;;
    35) to_row=$((row - 1)) to_col=$col ;;
    *) fail "unknown direction $direction" ;;
  esac
  press_cell "$row" "$col"
  press_cell "$to_row" "$to_col"
  sleep "$(awk -v n="$size" 'BEGIN { print n * 10 / 60 + 0.5 }')" # the ball travels 10 frames a cell
done
xdotool mousemove 760 300 # off the panel, away from the scrolling edges
shot_until 4-won looks_like 4-won "$(item win)" 208 167 || fail "win panel not shown"

press 500 403 # next level
shot_until 5-level2 shows_digit 5-level2 42 31 2 || fail "the HUD does not show level 2"
looks_like 5-level2 "$(item win)" 208 167 && fail "win panel still shown"
region_changed 3-level1 5-level2 600x400+100+100 || fail "level 2 board not shown"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay level: ok"
