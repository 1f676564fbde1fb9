#!/usr/bin/env bash
# What the game and the editor cost, measured side by side in one run under one Xvfb screen of
# 1024 x 768 (CPU as a share of one core and resident memory, both from /proc), with sound on:
# SDL's dummy audio driver stands for a sound card, so that the music and the cues are loaded
# and played as on a player's machine (--silent measures without a sound device).
#   1. the main menu idle: orbplay against a peer marble game (Debian package enigma, installed
#      here with apt-get when missing; a benchmark peer only, never a part of the project) and
#      against an earlier build given with --before, with each one's resident memory by mapping
#      (/proc/PID/smaps);
#   2. playing a 15 x 15 level with a ball rolling (bench/levels/roll15.txt): this build against
#      the earlier one;
#   3. start-up: the game's own breakdown (assets, sound, window, renderer, textures, font, levels,
#      showing), both builds;
#   4. orbcraft, active, with the largest shipped level open and with an empty 99 x 99 board;
#   5. orbcraft with a 99 x 99 level full of animated pieces given on its command line: the time
#      until its window shows the level, idle at the opening zoom and eight zoom steps out, and a
#      painting drag across the board; both builds.
# Usage: bench/idle.sh [--dist DIR] [--build DIR] [--before DIST] [--seconds N] [--shots DIR] [--silent]
#                      [--only PARTS]
#   --dist    the run directory measured (default dist/ beside this folder)
#   --build   its build directory, for levelc (default build/)
#   --before  the run directory of an earlier build, e.g. one built from an older commit:
#             git worktree add --detach /tmp/before COMMIT && cd /tmp/before &&
#             cmake --preset default && cmake --build --preset default  (then --before /tmp/before/dist)
#   --seconds how long each idle figure is measured (default 10)
#   --shots   keeps screenshots of what was measured in DIR
#   --silent  no sound device (SDL_AUDIODRIVER=none): no sound is loaded
#   --only    measures only the parts named, comma-separated: menu, rolling, startup, editor, big
#             (the numbered parts above; default all)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$root/dist build=$root/build before="" seconds=10 shots="" audio=${SDL_AUDIODRIVER:-dummy}
parts=menu,rolling,startup,editor,big
while [ $# -gt 0 ]; do
  case $1 in
    --dist) dist=$(realpath "$2"); shift 2 ;;
    --build) build=$(realpath "$2"); shift 2 ;;
    --before) before=$(realpath "$2"); shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --shots) shots=$(realpath -m "$2"); mkdir -p "$shots"; shift 2 ;;
    --silent) audio=none; shift ;;
    --only) parts=$2; shift 2 ;;
    *) echo "usage: $0 [--dist DIR] [--build DIR] [--before DIST] [--seconds N] [--shots DIR] [--silent] [--only PARTS]" >&2; exit 2 ;;
  esac
done
# wanted PART: the part is to be measured.
wanted() { [[ ",$parts," == *",$1,"* ]]; }
export SDL_AUDIODRIVER=$audio
if [ "$audio" = none ]; then
  echo "sound: off (no sound device: no music or cue is loaded)"
else
  echo "sound: on (SDL audio driver $audio: music and cues loaded and played as with a sound card)"
fi

peer=/usr/games/enigma
if wanted menu && [ ! -x "$peer" ]; then
  echo "installing the benchmark peer (Debian package enigma)"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends enigma >/dev/null
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/home"

# Xvfb picks a free display and names it once it accepts clients; -noreset keeps it up between
# programs (a program connecting while it resets would find no display).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

tick=$(getconf CLK_TCK)
# cpu_ticks PID: user + system time of the process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
now() { date +%s.%N; }
# measure PID SECONDS: prints "CPU% RSS_MB" over the next SECONDS.
measure() {
  local t0 c0 t1 c1
  t0=$(now) c0=$(cpu_ticks "$1")
  sleep "$2"
  t1=$(now) c1=$(cpu_ticks "$1")
  awk -v c="$((c1 - c0))" -v t0="$t0" -v t1="$t1" -v hz="$tick" -v rss="$(rss_mb "$1")" \
    'BEGIN { printf "%.1f %s\n", 100 * c / hz / (t1 - t0), rss }'
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
# started PID LOG: the program just started in the background, remembered for cleanup and
# watched by wait_window.
started() { pids+=("$1"); watched=$1 watched_log=$2; }
# wait_window NAME: waits for the window (up to 3 minutes: the peer starts slowly on a busy
# machine) and gives it the input focus (the game runs frames only while it has the focus).
# When the program started last has exited, fails at once with its own message.
wait_window() {
  local id
  for _ in $(seq 1800); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { xdotool windowfocus --sync "$id" 2>/dev/null || true; return 0; }
    if [ -n "${watched:-}" ] && ! kill -0 "$watched" 2>/dev/null; then
      tail -n 5 "$watched_log" >&2
      echo "the program exited before a window named '$1' appeared" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  exit 1
}
# settle PID: waits until the process has finished starting: less than 5 % of a core over a
# second (at most a minute).
settle() {
  for _ in $(seq 60); do
    [ "$(measure "$1" 1 | cut -d' ' -f1 | cut -d. -f1)" -lt 5 ] && return 0
  done
}
# wait_menu: waits until the game shows its main menu (the intro ends by itself).
wait_menu() {
  for _ in $(seq 100); do
    brighter "$(import -window root png:- | convert - -format '%[fx:mean]' info:)" 0.1 && return 0
    sleep 0.2
  done
  echo "the game's main menu did not come" >&2
  exit 1
}
brighter() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# The game's 800 x 600 picture fills the 1024 x 768 screen: picture pixels times 1.28.
point() { xdotool mousemove $(($1 * 128 / 100)) $(($2 * 128 / 100)); }
# press X Y: a click on picture pixel (X, Y), after frames have seen the pointer there.
press() { point $(($1 - 1)) "$2"; sleep 0.3; point "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.3; }
# A run directory of a build's game with the benchmark's level as its only level.
game_run() {
  local run=$work/$1
  mkdir -p "$run/level" "$run/save"
  cp "$2/orbplay" "$run/"
  cp -r "$2/dxg" "$2/dxw" "$run/"
  cp "$work/levels/roll15.lvz" "$run/level/001.lvz"
  echo "$run"
}
mkdir -p "$work/levels"
"$build/tools/levelc" "$work/levels" "$root/bench/levels/roll15.txt" >/dev/null

# by_mapping PID: resident MB of the process by mapping (libraries by file name, the heap,
# anonymous memory), largest first.
by_mapping() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { n = split($6 == "" ? "[anonymous]" : $6, part, "/"); name = part[n] }
       /^Rss:/ { rss[name] += $2 }
       END { for (name in rss) if (rss[name] >= 512) printf "%7.1f MB  %s\n", rss[name] / 1024, name }' \
    "/proc/$1/smaps" | sort -rn | head -n "${2:-10}"
}
# menu_idle DIST NAME: "CPU% RSS_MB" of the build's main menu, idle; its memory by mapping
# goes to $work/NAME.smaps first.
menu_idle() {
  local run pid figures
  run=$(game_run "$2" "$1")
  "$run/orbplay" >"$work/$2.log" 2>&1 &
  pid=$!
  started "$pid" "$work/$2.log"
  wait_window "Marbloom 2"
  wait_menu
  point 790 590 # the pointer rests beside the menu
  sleep 2
  shot "$2"
  figures=$(measure "$pid" "$seconds")
  by_mapping "$pid" >"$work/$2.smaps"
  stop "$pid"
  echo "$figures"
}

if wanted menu; then
echo "== main menu, idle for $seconds s (CPU % of one core, resident MB)"
(cd "$work/home" && HOME=$work/home exec "$peer") >"$work/peer.log" 2>&1 &
peer_pid=$!
started "$peer_pid" "$work/peer.log"
wait_window "Enigma"
xdotool mousemove 1000 740
settle "$peer_pid"
shot peer-menu
read -r peer_cpu peer_rss < <(measure "$peer_pid" "$seconds")
by_mapping "$peer_pid" >"$work/peer.smaps"
stop "$peer_pid"

read -r game_cpu game_rss < <(menu_idle "$dist" menu-now)
printf '%-22s %6s %9s\n' "" "CPU %" "resident"
printf '%-22s %6s %6s MB\n' "orbplay" "$game_cpu" "$game_rss" "enigma (peer)" "$peer_cpu" "$peer_rss"
if [ -n "$before" ]; then
  read -r old_cpu old_rss < <(menu_idle "$before" menu-before)
  printf '%-22s %6s %6s MB\n' "orbplay, earlier build" "$old_cpu" "$old_rss"
fi
awk -v a="$game_cpu" -v b="$peer_cpu" -v c="$game_rss" -v d="$peer_rss" 'BEGIN {
  printf "ratios orbplay / peer: CPU %.2f (goal <= 0.5), resident %.2f (goal <= 0.8)\n",
    (b > 0 ? a / b : 0), c / d }'
echo "resident memory by mapping, this build:"
cat "$work/menu-now.smaps"
if [ -n "$before" ]; then
  echo "resident memory by mapping, earlier build:"
  cat "$work/menu-before.smaps"
fi
echo "resident memory by mapping, peer:"
head -n 5 "$work/peer.smaps"
fi

# roll_cpu DIST NAME: CPU % while the benchmark level's ball rolls, over six rolls of two
# seconds (the ball needs 140 frames for the line).
roll_cpu() {
  local run pid total=0 elapsed=0 t0 c0 t1 c1 i
  run=$(game_run "$2" "$1")
  "$run/orbplay" >"$work/$2.log" 2>&1 &
  pid=$!
  started "$pid" "$work/$2.log"
  wait_window "Marbloom 2"
  wait_menu
  press 380 290 # select level
  press 70 64   # level 1
  press 598 551 # start
  press 722 153 # the ball on cell [7][0]
  for i in 1 2 3; do
    for mark in "676 174" "124 426"; do
      press $mark
      t0=$(now) c0=$(cpu_ticks "$pid")
      sleep 2
      t1=$(now) c1=$(cpu_ticks "$pid")
      [ "$i$mark" = "1676 174" ] && shot "$2-rolling"
      total=$((total + c1 - c0))
      elapsed=$(awk -v e="$elapsed" -v a="$t0" -v b="$t1" 'BEGIN { print e + b - a }')
      sleep 0.5
    done
  done
  stop "$pid"
  awk -v c="$total" -v t="$elapsed" -v hz="$tick" 'BEGIN { printf "%.1f\n", 100 * c / hz / t }'
}

if wanted rolling; then
echo
echo "== playing a 15 x 15 level with a ball rolling (CPU % of one core)"
now_cpu=$(roll_cpu "$dist" rolling-now)
if [ -n "$before" ]; then
  before_cpu=$(roll_cpu "$before" rolling-before)
  printf 'this build %s, earlier build %s: ratio %s (goal <= 0.5)\n' "$now_cpu" "$before_cpu" \
    "$(awk -v a="$now_cpu" -v b="$before_cpu" 'BEGIN { printf "%.2f", a / b }')"
else
  echo "this build $now_cpu (give --before DIST for the ratio against an earlier build)"
fi
fi

# startups DIST NAME: the game's own breakdown of three starts.
startups() {
  local run pid i
  for i in 1 2 3; do
    run=$(game_run "$2$i" "$1")
    ORBPLAY_STARTUP_TIMES=1 "$run/orbplay" >"$work/$2$i.log" 2>&1 &
    pid=$!
    started "$pid" "$work/$2$i.log"
    wait_window "Marbloom 2"
    sleep 1
    stop "$pid"
    grep -h "start-up" "$work/$2$i.log" | sed 's/.*start-up: /  /' || echo "  start $i: no breakdown in the log"
  done
}
if wanted startup; then
echo
echo "== start-up, three starts each (the game's own breakdown; goal: window shown <= 250 ms)"
echo "this build:"
startups "$dist" startup-now
if [ -n "$before" ]; then
  echo "earlier build:"
  startups "$before" startup-before
fi
fi

# editor_cpu NAME SETUP...: CPU % and resident MB of orbcraft, active, after SETUP has run.
editor_idle() {
  local run=$work/editor pid wid
  rm -rf "$run"
  mkdir -p "$run/level"
  cp "$dist/orbcraft" "$run/"
  cp -r "$dist/dxg" "$run/"
  cp "$largest" "$run/level/"
  "$run/orbcraft" >"$work/orbcraft.log" 2>&1 &
  pid=$!
  started "$pid" "$work/orbcraft.log"
  wait_window "orbcraft"
  wid=$(xdotool search --onlyvisible --name "orbcraft" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  "$@"
  xdotool windowfocus "$wid" mousemove $((X + 400)) $((Y + 250))
  sleep 2
  shot "editor-$1"
  measure "$pid" "$seconds"
  stop "$pid"
}
open_largest() {
  xdotool mousemove $((X + 52)) $((Y + 118)) click 1
  wait_window "^Open$"
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Open$' | head -1)"
  sleep 0.3
  xdotool type --delay 30 "$(basename "$largest")"
  xdotool key Return
  wait_window "orbcraft--$(basename "$largest")"
}
grid_99() {
  xdotool mousemove $((X + 52)) $((Y + 187)) click 1
  sleep 1
  xdotool key ctrl+a type 99
  xdotool key Return
  sleep 1
}

largest="" largest_size=0
for level in "$dist"/level/*.lvz; do
  size=$(od -An -t d4 -j 51 -N 4 "$level" | tr -d ' ')
  [ "$size" -gt "$largest_size" ] && largest=$level largest_size=$size
done
if wanted editor; then
echo
echo "== orbcraft, active, nothing changing, $seconds s (CPU % of one core, resident MB)"
echo "largest shipped level ($(basename "$largest"), ${largest_size} x $largest_size): $(editor_idle open_largest)"
echo "99 x 99 board: $(editor_idle grid_99)  (goal: CPU <= 3)"
fi

# A 99 x 99 level with an animated obstacle on every third cell (3 267), land between them and
# a floor everywhere.
awk 'BEGIN {
  n = 99
  print "name: Animated"; print "size: " n; print "pieces:"
  for (r = 0; r < n; r++) {
    line = ""
    for (c = 0; c < n; c++) {
      t = (r + c) % 3 == 0 ? "O" (r * 7 + c) % 5 : (c % 4 == 1 ? "L" r % 6 : ".")
      if (r == 1 && c == 0) t = "B0"
      line = line (c ? " " : "") t
    }
    print line
  }
  print "surfaces:"
  for (r = 0; r < n; r++) {
    line = ""
    for (c = 0; c < n; c++) line = line (c ? " " : "") (r + 2 * c) % 6
    print line
  }
}' >"$work/levels/anim99.txt"
"$build/tools/levelc" "$work/levels" "$work/levels/anim99.txt" >/dev/null

# editor_big DIST NAME: opens the animated 99 x 99 level from the command line and prints
# "OPENING_SECONDS IDLE_CPU_AT_1:1 ZOOMED_OUT_IDLE_CPU DRAG_CPU_AT_1:1". Zoomed out is the
# whole board in sight where the editor opens a big board fitted to its window, else 1:4.
editor_big() {
  local run=$work/$2 pid wid t0 t1 opening idle far drag end mover
  rm -rf "$run"
  mkdir -p "$run/level"
  cp "$1/orbcraft" "$run/"
  cp -r "$1/dxg" "$run/"
  cp "$work/levels/anim99.lvz" "$run/level/"
  t0=$(now)
  "$run/orbcraft" "$run/level/anim99.lvz" >"$work/$2.log" 2>&1 &
  pid=$!
  started "$pid" "$work/$2.log"
  for _ in $(seq 3000); do
    xdotool search --onlyvisible --name "orbcraft--anim99.lvz" >/dev/null 2>&1 && break
    sleep 0.01
  done
  t1=$(now)
  opening=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
  wid=$(xdotool search --onlyvisible --name "orbcraft--anim99.lvz" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool windowfocus "$wid" mousemove $((X + 300)) $((Y + 250))
  sleep 2
  shot "$2-open"
  if grep -q "Ctrl+0" "$1/orbcraft"; then
    # Opened fitted to the window, every piece in sight; eight steps in about the board's
    # middle come to 1:1.
    far=$(measure "$pid" "$seconds" | cut -d' ' -f1)
    for _ in $(seq 8); do xdotool keydown ctrl click 4 keyup ctrl; sleep 0.3; done
    sleep 2
    shot "$2-near"
    idle=$(measure "$pid" "$seconds" | cut -d' ' -f1)
  else
    # Opened at 1:1 on the picture's empty top-left corner: the wheel brings the board's left
    # corner into view, then eight steps out.
    xdotool click --repeat 32 --delay 20 5 click --repeat 8 --delay 20 7
    sleep 2
    shot "$2-near"
    idle=$(measure "$pid" "$seconds" | cut -d' ' -f1)
    for _ in $(seq 8); do xdotool keydown ctrl click 5 keyup ctrl; sleep 0.3; done
    sleep 2
    shot "$2-far"
    far=$(measure "$pid" "$seconds" | cut -d' ' -f1)
    for _ in $(seq 8); do xdotool keydown ctrl click 4 keyup ctrl; sleep 0.3; done
  fi
  sleep 1
  # A drag with the left button, painting land across the board about 50 times a second.
  xdotool mousemove $((X + 130)) $((Y + 40)) mousedown 1
  end=$(($(date +%s) + seconds + 1))
  (
    while [ "$(date +%s)" -lt "$end" ]; do
      for x in $(seq 130 12 550); do
        xdotool mousemove $((X + x)) $((Y + 40 + (x * 7) % 400))
        sleep 0.02
      done
    done
  ) &
  mover=$!
  sleep 0.5
  drag=$(measure "$pid" "$seconds" | cut -d' ' -f1)
  wait "$mover" 2>/dev/null || true
  xdotool mouseup 1
  shot "$2-painted"
  stop "$pid"
  echo "$opening $idle $far $drag"
}
wanted big || exit 0
echo
echo "== orbcraft with a 99 x 99 level of 3 267 animated pieces given on its command line"
echo "   (goals: opening <= 0.3 s, idle at any zoom <= 3 %, a painting drag <= 10 % of a core)"
printf '%-16s %10s %18s %22s %18s\n' "" "opening s" "idle at 1:1 CPU %" "idle, zoomed out CPU %" "drag at 1:1 CPU %"
read -r opening idle far drag < <(editor_big "$dist" editor-now)
printf '%-16s %10s %18s %22s %18s\n' "this build" "$opening" "$idle" "$far" "$drag"
if [ -n "$before" ]; then
  read -r opening idle far drag < <(editor_big "$before" editor-before)
  printf '%-16s %10s %18s %22s %18s\n' "earlier build" "$opening" "$idle" "$far" "$drag"
fi
