#!/usr/bin/env bash
# orbplay on run directories holding damaged and hostile files: collections cut short, with
# bytes flipped, or replaced by a FIFO, a folder, a link to /dev/zero or a 200 MB file;
# option.ini with binary bytes, a 10 MB line, repeated sections or linked to /dev/zero; FIFOs,
# folders and 200 MB files named like levels and slots. Each start ends in the game's message
# and status 1, or the game runs on: never a crash, a hang, more than 1 GB of memory or a
# changed file. Prints one line per case. Then levels named on the command line that cannot be
# played whole (missing, a FIFO, /dev/zero, a folder, 8 GB, cut short): the window shows with the
# game's message first, never a hang behind a hidden box. Last an option.ini in UTF-16, started
# twice: a warning each run, and the file kept. Then Start with no level folder, or an empty
# one: the game's box.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"
[ -f "$ORB_DIST/dxg/main.dxg" ] || fail "no generated pictures in $ORB_DIST/dxg"

base=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$base"' EXIT
start_x 800x600
export SDL_AUDIODRIVER=dummy

# new_run: a fresh run directory $run with the program, its collections, the levels and slots.
new_run() {
  run=$(mktemp -d -p "$base")
  cp "$ORB_DIST/orbplay" "$run/"
  cp -r "$ORB_DIST/dxg" "$ORB_DIST/dxw" "$ORB_DIST/level" "$run/"
  mkdir "$run/save"
}

flip_bytes() {  # FILE: flips a byte at 64 offsets spread over the first 64 KiB
  local offset
  for offset in $(seq 7 1021 65000); do
    printf '\xa5' | dd of="$1" bs=1 seek="$offset" conv=notrunc status=none
  done
}

# Collections the game cannot use: its message and status 1.
asset_case() {
  case $1 in
    cut) truncate -s $(($(stat -c %s "$run/dxg/main.dxg") / 2)) "$run/dxg/main.dxg" ;;
    flipped) flip_bytes "$run/dxg/ball.dxg" ;;
    fifo) rm "$run/dxw/main.dxw" && mkfifo "$run/dxw/main.dxw" ;;
    folder) rm "$run/dxg/land.dxg" && mkdir "$run/dxg/land.dxg" ;;
    zero) ln -sf /dev/zero "$run/dxg/surface.dxg" ;;
    huge) rm "$run/dxw/main.dxw" && truncate -s 200M "$run/dxw/main.dxw" ;;
  esac
}
option_case() {
  case $1 in
    binary) head -c 4096 /dev/urandom >"$run/option.ini" ;;
    long-line) { printf '[OPTION]\nautosave='; head -c 10000000 /dev/zero | tr '\0' '1'; echo; } >"$run/option.ini" ;;
    repeated) printf '[OPTION]\nautosave=1\n[OPTION]\nautosave=0\nsoundeffect=1\n[option]\nbts_fast=1\n' >"$run/option.ini" ;;
    zero) ln -s /dev/zero "$run/option.ini" ;;
  esac
}
slot_and_level_case() {
  mkfifo "$run/save/1.sav" "$run/level/001.lvz.fifo"
  mv "$run/level/001.lvz.fifo" "$run/level/001.lvz"
  mkdir "$run/save/2.sav"
  truncate -s 200M "$run/save/3.sav"
  rm "$run/level/002.lvz" && mkdir "$run/level/002.lvz"
  truncate -s 200M "$run/level/003.lvz"
}

box_shown() { shot "$1"; brighter_than 0.05 "$(region_mean "$1" 200x100+300+250)"; }
intro_shown() { shot "$1"; brighter_than 0.03 "$(region_mean "$1" 385x100+208+250)"; }
point_and_click() { xdotool mousemove "$1" "$2" sleep 0.3 mousemove "$(($1 + 1))" "$(($2 + 1))" sleep 0.3 click 1; }

# run_case NAME EXPECTED... : starts the game on $run; outcome "message" (the game's box, then
# status 1 after Enter) or "started" (the intro, then the load screen and a slot load).
run_case() {
  local name=$1
  shift
  local before outcome=hang status=- peak=0 log="$ORB_SHOTS/$name.log"
  before=$(hostile_listing "$run")
  "$run/orbplay" >"$log" 2>&1 &
  local game=$!
  e2e_pids+=("$game")
  window_up() { xdotool search --onlyvisible --name "Marbloom 2" >/dev/null 2>&1; }
  if wait_until 120 window_up; then
    for _ in $(seq 150); do
      # A refused start writes its message before it makes a window for the box.
      if grep -q "cannot start" "$log"; then
        if box_shown "$name"; then
          outcome=message
          peak=$(peak_kb "$game")
          xdotool key Return
          break
        fi
      elif intro_shown "$name"; then
        outcome=started
        point_and_click ${at[anywhere]}
        sleep 1
        point_and_click ${at[load]}  # reads the slot titles
        sleep 1
        point_and_click ${at[slot1]}
        point_and_click ${at[slot_load]}
        sleep 2
        shot "$name-after-load"
        kill -0 "$game" 2>/dev/null || outcome=crash
        peak=$(peak_kb "$game")
        kill "$game" 2>/dev/null
        break
      fi
      kill -0 "$game" 2>/dev/null || { outcome=crash; break; }
      sleep 0.2
    done
  fi
  [ "$outcome" != hang ] || peak=$(peak_kb "$game")
  ended() { ! kill -0 "$game" 2>/dev/null; }
  if ! wait_until 20 ended; then
    outcome="$outcome+hang"
    kill -9 "$game"
  fi
  wait "$game" 2>/dev/null && status=0 || status=$?
  # A refused start ends with status 1; a running game ends on SIGTERM (0 or 143).
  [ "$outcome" != message ] || [ "$status" -eq 1 ] || outcome="message+status"
  [ "$outcome" != started ] || [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || outcome="started+status"
  local unchanged=no
  [ "$(hostile_listing "$run")" = "$before" ] && unchanged=yes
  hostile_report "$name" "$*" "$outcome" "$status" "${peak:-0}" "$unchanged"
}

for kind in cut flipped fifo folder zero huge; do
  new_run
  asset_case "$kind"
  if [ "$kind" = flipped ]; then
    run_case "collection-$kind" message started  # flipped pixels may still be a picture
  else
    run_case "collection-$kind" message
  fi
done
for kind in binary long-line repeated zero; do
  new_run
  option_case "$kind"
  run_case "option.ini-$kind" started
done
new_run
slot_and_level_case
run_case "slots-and-levels" started

# A level named on the command line that cannot be played whole: the window shows with the
# game's box (its text also on the terminal); after Enter the game stays at the intro, or plays
# a level cut short. Each case: window shown, message, screen after Enter, exit status after
# SIGTERM, seconds from the start to the box and from SIGTERM to the exit.
level_start_failures=0
level_start_case() {
  local name=$1 expected=$2 file=$3 started outcome=hang status=- to_box=- to_exit=- window=no said=none
  local log="$ORB_SHOTS/start-$name.log"
  started=$SECONDS
  "$run/orbplay" --windowed ${file:+"$file"} >"$log" 2>&1 &
  local game=$!
  e2e_pids+=("$game")
  window_up() { xdotool search --onlyvisible --name "Marbloom 2" >/dev/null 2>&1; }
  if wait_until 90 window_up; then
    window=yes
    if wait_until 30 box_shown "start-$name"; then
      to_box=$((SECONDS - started))
      said=$(grep -o '^\(Error\|Warning\)' "$log" | head -1)
      xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "Marbloom 2" | head -1)" key Return
      sleep 2
      shot "start-$name-after"
      if shows_hud "start-$name-after"; then outcome=plays; elif intro_shown "start-$name-after"; then outcome=intro; fi
    fi
  fi
  local stopped=$SECONDS
  kill "$game" 2>/dev/null
  ended() { ! kill -0 "$game" 2>/dev/null; }
  wait_until 20 ended || { outcome="$outcome+hang"; kill -9 "$game"; }
  wait "$game" 2>/dev/null && status=0 || status=$?
  to_exit=$((SECONDS - stopped))
  local verdict=ok
  [ "$window $said $outcome $status" = "$expected" ] || { verdict=FAIL; level_start_failures=$((level_start_failures + 1)); }
  printf '%-14s window %-3s message %-7s after Enter %-6s status %-3s box after %3s s, exit %2s s after SIGTERM  %s\n' \
    "$name" "$window" "$said" "$outcome" "$status" "$to_box" "$to_exit" "$verdict"
}
# shows_hud SHOT: the playing screen's HUD stands at the top left (brighter than the black intro).
shows_hud() { brighter_than 0.05 "$(region_mean "$1" 60x30+0+0)"; }
new_run
mkfifo "$run/fifo.lvz"
mkdir "$run/folder.lvz"
ln -s /dev/zero "$run/zero.lvz"
truncate -s 8G "$run/huge.lvz"
head -c $(($(stat -c %s "$run/level/001.lvz") - 100)) "$run/level/001.lvz" >"$run/cut.lvz"
for start in "nope:yes Error intro 0:$run/nope.lvz" "fifo:yes Error intro 0:$run/fifo.lvz" \
  "zero:yes Error intro 0:$run/zero.lvz" "folder:yes Error intro 0:$run/folder.lvz" \
  "8GB:yes Warning intro 0:$run/huge.lvz" "cut-100-bytes:yes Warning plays 0:$run/cut.lvz"; do
  IFS=: read -r name expected file <<<"$start"
  level_start_case "$name" "$expected" "$file"
done
# An option.ini the game cannot use (UTF-16) warns at every start, the usual options in effect,
# and is never written over.
new_run
printf '\xff\xfe[\0O\0P\0T\0I\0O\0N\0]\0\n\0a\0u\0t\0o\0s\0a\0v\0e\0=\0001\0\n\0' >"$run/option.ini"
utf16_before=$(md5sum <"$run/option.ini")
for start in 1 2; do
  level_start_case "utf16-ini-$start" "yes Warning intro 0" ""
  grep -q "The options in .*option.ini cannot be used" "$ORB_SHOTS/start-utf16-ini-$start.log" ||
    { echo "utf16-ini-$start: no word of the unusable option.ini on the terminal"; level_start_failures=$((level_start_failures + 1)); }
done
[ "$(md5sum <"$run/option.ini")" = "$utf16_before" ] || { echo "the UTF-16 option.ini was changed"; level_start_failures=$((level_start_failures + 1)); }

# Start on the select screen with no level to play puts up the game's box (its text is the
# unit tests' part), Enter takes it away, and the game runs on.
no_level_case() {
  local name=$1 box=no alive=no area=400x120+200+240
  "$run/orbplay" >"$ORB_SHOTS/$name.log" 2>&1 &
  local game=$!
  e2e_pids+=("$game")
  box_over_select() { shot "$name-box" && region_changed "$name-before" "$name-box" "$area"; }
  if wait_until 90 window_up && wait_until 60 intro_shown "$name-intro"; then
    point_and_click ${at[anywhere]}
    sleep 1
    point_and_click ${at[select_level]}
    xdotool sleep 1 mousemove ${at[start]} sleep 1
    shot "$name-before"
    xdotool click 1
    if wait_until 10 box_over_select; then
      xdotool key Return sleep 1
      shot "$name-after"
      region_changed "$name-before" "$name-after" "$area" || box=yes
    fi
    kill -0 "$game" 2>/dev/null && alive=yes
  fi
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  printf '%-16s box shown and gone %-3s runs on %-3s\n' "$name" "$box" "$alive"
  [ "$box $alive" = "yes yes" ] || level_start_failures=$((level_start_failures + 1))
}
new_run
rm -r "$run/level"
no_level_case no-level-folder
new_run
rm "$run"/level/*
no_level_case empty-level-folder
[ "$level_start_failures" -eq 0 ] || fail "$level_start_failures starts with a level file, option.ini or no level misbehaved"
[ "$hostile_failures" -eq 0 ] || fail "$hostile_failures hostile run directories misbehaved"
echo "orbplay hostile files: ok"
