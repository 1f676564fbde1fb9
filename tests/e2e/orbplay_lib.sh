# Helpers of the orbplay end-to-end tests; sourced after lib.sh. The screen is 800 x 600, so
# the game's picture lies on the screen pixel for pixel.

# The points the tests click or rest the pointer on, "X Y", each inside the area of
# game/shell/layout.h named beside it. `press_at NAME` presses one; `${at[NAME]}` gives it.
declare -A at=(
  [anywhere]="20 20"         # past the intro
  [select_level]="380 290"   # kMainEntryTops[0]
  [load]="380 335"           # kMainEntryTops[1]
  [options]="380 380"        # kMainEntryTops[2]
  [info]="380 470"           # kMainEntryTops[4]
  [info_back]="410 560"      # kInfoBack
  [level1]="70 64"           # the first tile of kSelectTileField
  [level3]="215 64"          # the third tile
  [level4]="287 64"          # the fourth tile
  [start]="598 551"          # kSelectStart
  [previous_page]="328 470"  # kSelectPreviousPage
  [next_page]="468 470"      # kSelectNextPage
  [menu_restart]="400 240"   # kGameMenuEntries[1]
  [menu_save]="400 300"      # kGameMenuEntries[2]
  [menu_load]="400 357"      # kGameMenuEntries[3]
  [menu_main_menu]="400 410" # kGameMenuEntries[4]
  [slot1]="400 120"          # SlotBand(0)
  [slot2]="400 190"          # SlotBand(1)
  [slot3]="400 258"          # SlotBand(2)
  [slot4]="400 326"          # SlotBand(3)
  [slot_load]="268 480"      # kSlotLoad
  [slot_save]="380 480"      # kSlotSave
  [autosave]="400 112"       # kOptionToggles[0]
  [option_confirm]="300 490" # kOptionConfirm
  [win_main_menu]="296 403"  # kWinMainMenu
  [win_next]="500 403"       # kWinNextLevel
  [ending_select]="400 403"  # kEndingSelect
  [aside]="760 300"          # off the board's balls and the panels, away from the scrolling edges
  [below_board]="400 560"    # between the lower pads, on no button
)

# orbplay_run_dir: a private run directory $run (the game, its assets, the level pack and an
# empty save/), removed at exit, so no option.ini or save slot lands in the shipped one; the
# main list's pictures are extracted to $run/items for the checks below.
orbplay_run_dir() {
  local file
  for file in orbplay orbsolve orbassets dxg/main.dxg level/001.lvz level/002.lvz; do
    [ -e "$ORB_DIST/$file" ] || fail "missing $ORB_DIST/$file (build the game, its assets and the level pack)"
  done
  run=$(mktemp -d)
  trap 'e2e_cleanup; rm -rf "$run"' EXIT
  cp "$ORB_DIST/orbplay" "$run/"
  cp -r "$ORB_DIST/dxg" "$ORB_DIST/dxw" "$ORB_DIST/level" "$run/"
  mkdir "$run/save"
  "$ORB_DIST/orbassets" extract "$ORB_DIST/dxg/main.dxg" "$run/items" >/dev/null
}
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
# press X Y: points at a button, lets frames draw its highlight, then clicks.
press() {
  xdotool mousemove "$(($1 - 1))" "$2" sleep 0.5 mousemove "$1" "$2" sleep 0.5 click 1
  sleep 0.5
}

# press_at NAME: presses the point of that name.
press_at() {
  [ -n "${at[$1]:-}" ] || fail "no point named $1"
  # shellcheck disable=SC2086 # "X Y" splits into its two numbers
  press ${at[$1]}
}

# level_solution NNN: the size of level/NNN.lvz and the solver's shots, each [row, column,
# direction], in $size and $shots; the view's starting scroll in $scroll_x and $scroll_y.
level_solution() {
  local solution
  size=$(od -An -t d4 -j 51 -N 4 "$run/level/$1.lvz" | tr -d ' ')
  solution=$("$ORB_DIST/orbsolve" --json "$run/level/$1.lvz" | grep -o '"solution": \[[^"]*\]\]' |
    tr -c '0-9' ' ')
  read -r -a shots <<<"$solution"
  [ "${#shots[@]}" -ge 3 ] || fail "no solution for level $1"
  scroll_x=$(((size * 92 - 800) / 2))
  scroll_y=$(((size * 42 - 600) / 2))
}
# cell_x ROW COL, cell_y ROW COL: the centre of the cell's diamond on the screen.
cell_x() { echo $((46 * size + 46 * ($1 - $2) - scroll_x)); }
cell_y() { echo $((21 * ($1 + $2) + 21 - scroll_y)); }
# press_cell ROW COL
press_cell() { press "$(cell_x "$1" "$2")" "$(cell_y "$1" "$2")"; }
# mark_of ROW COL DIRECTION: the row and column of the mark a shot in DIRECTION fires from.
mark_of() {
  case $3 in
    32) echo "$1 $(($2 - 1))" ;;
    33) echo "$1 $(($2 + 1))" ;;
    34) echo "$(($1 + 1)) $2" ;;
    35) echo "$(($1 - 1)) $2" ;;
    *) fail "unknown direction $3" ;;
  esac
}
# play_shots FIRST LAST: plays the solver's shots FIRST to LAST (0-based) by pressing the ball,
# then its mark, and waits for each ball to arrive.
play_shots() {
  local i row col
  for ((i = $1 * 3; i <= $2 * 3 && i + 2 < ${#shots[@]}; i += 3)); do
    press_cell "${shots[i]}" "${shots[i + 1]}"
    read -r row col <<<"$(mark_of "${shots[i]}" "${shots[i + 1]}" "${shots[i + 2]}")"
    press_cell "$row" "$col"
    sleep "$(awk -v n="$size" 'BEGIN { print n * 10 / 60 + 0.5 }')" # 10 frames a cell
  done
}
shot_count() { echo $((${#shots[@]} / 3)); }

# orbplay_setup NNN: the run directory, level NNN's solution, and an 800 x 600 X screen.
orbplay_setup() {
  orbplay_run_dir
  level_solution "$1"
  start_x 800x600
  export SDL_AUDIODRIVER=dummy
}

# start_orbplay: starts the game in $run and goes past the intro to the main menu.
start_orbplay() {
  run_bg "$run/orbplay"
  wait_window "Marbloom 2"
  sleep 1
  click ${at[anywhere]}
  shot_until menu looks_like menu "$(item main_menu)" 0 0 || fail "main menu not shown"
}

# shows_picture SHOT PICTURE X Y: the screenshot shows the picture at (X, Y): drawing it there
# (its transparent colour left out) changes at most three pixels.
shows_picture() {
  local size crop over differing
  size=$(identify -format '%wx%h' "$2")
  crop=$(mktemp --suffix=.png) over=$(mktemp --suffix=.png)
  convert "$ORB_SHOTS/$1.png" -crop "$size+$3+$4" +repage "$crop"
  convert "$crop" \( "$2" -transparent 'rgb(255,0,255)' \) -composite "$over"
  differing=$(compare -metric AE -fuzz 8% "$crop" "$over" null: 2>&1 || true)
  rm -f "$crop" "$over"
  [ "${differing%%.*}" -lt 4 ]
}

# start_orbplay_on NNN [OPTION...]: starts the game in $run straight on level NNN's playing
# screen (with --windowed, in a window moved to the screen's top left).
start_orbplay_on() {
  local level=$1 window
  shift
  run_bg "$run/orbplay" "$@" "$run/level/$level.lvz"
  wait_window "Marbloom 2"
  window=$(xdotool search --onlyvisible --name "Marbloom 2" | head -1)
  xdotool windowmove "$window" 0 0
  shot_until "$level-start" shows_digit "$level-start" 42 31 "${level: -1}" || fail "level $level not shown"
}
# steps_are SHOT N: the step counter shows N (up to 9).
steps_are() { shows_digit "$1" 42 561 "$2" && shows_digit "$1" 24 561 0; }
# pointer_is SHOT NAME X Y: the game's pointer NAME ("cursor", "cursorhand", "cursorgo") is
# drawn at (X, Y).
pointer_is() { shows_picture "$1" "$(item "$2")" "$3" "$4"; }
# cell_box ROW COL: the screen area of the cell's diamond, as WxH+X+Y.
cell_box() { echo "80x36+$(($(cell_x "$1" "$2") - 40))+$(($(cell_y "$1" "$2") - 18))"; }
# clock_is_zero SHOT: the clock shows 00:00.
clock_is_zero() {
  local width crop digit over differing x
  width=$(($(identify -format '%w' "$(item timer)") / 11))
  for x in 737 747 768 778; do
    crop=$(mktemp --suffix=.png) digit=$(mktemp --suffix=.png) over=$(mktemp --suffix=.png)
    convert "$ORB_SHOTS/$1.png" -crop "${width}x14+$x+38" +repage "$crop"
    convert "$(item timer)" -crop "${width}x14+0+0" +repage -transparent 'rgb(255,0,255)' "$digit"
    convert "$crop" "$digit" -composite "$over"
    differing=$(compare -metric AE -fuzz 8% "$crop" "$over" null: 2>&1 || true)
    rm -f "$crop" "$digit" "$over"
    [ "${differing%%.*}" -lt 4 ] || return 1
  done
}
# box_up SHOT: the game's message box stands in the middle of the screenshot.
box_up() { [ "$(pixel "$1" 190 300)" = "240,200,110" ] && [ "$(pixel "$1" 200 300)" = "12,28,58" ]; }
# answer_box NAME: waits for the game's message box (screenshot NAME) and presses Enter.
answer_box() {
  shot_until "$1" box_up "$1" || fail "no message box ($1)"
  xdotool key Return
  sleep 0.5
}
