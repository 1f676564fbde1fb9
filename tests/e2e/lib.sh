# Shared helpers for the end-to-end tests; sourced by each test script.
# Environment: ORB_DIST (the run directory), ORB_SHOTS (where screenshots go).
set -euo pipefail
: "${ORB_DIST:?}" "${ORB_SHOTS:?}"
mkdir -p "$ORB_SHOTS"
# Qt and SDL want a runtime directory of their own.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

e2e_pids=()
e2e_dirs=()
# Kills only this script's own children: a program that ended long ago may have left its
# process number to a program of a script running beside this one (numbers wrap at 32768).
e2e_cleanup() {
  local pid
  for pid in "${e2e_pids[@]}"; do
    [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$$" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  for dir in "${e2e_dirs[@]}"; do rm -rf "$dir"; done
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_x [WIDTHxHEIGHT]: starts Xvfb and exports DISPLAY once the server accepts clients. The
# display number is drawn at random, not the lowest free one: tests started together never
# share one, and none gets the number of a server that a test which just ended is still
# shutting down. A number in use makes Xvfb exit at once; another is drawn. -noreset keeps the
# server up when its last client leaves: a program started just after another one ended would
# otherwise connect during the reset and fail with "no display". The server also keeps its
# screen in the file $screen_file, where record_screen reads it.
start_x() {
  local size=${1:-1024x768} number server screen_dir
  number=$(mktemp)
  screen_dir=$(mktemp -d)
  e2e_dirs+=("$screen_dir")
  screen_file=$screen_dir/Xvfb_screen0
  for _ in $(seq 20); do
    Xvfb ":$((RANDOM % 30000 + 100))" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
      -fbdir "$screen_dir" 3>"$number" >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 300); do
      if [ -s "$number" ]; then
        e2e_pids+=("$server")
        export DISPLAY=":$(head -n 1 "$number")"
        rm -f "$number"
        return 0
      fi
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    kill "$server" 2>/dev/null || true
  done
  rm -f "$number"
  fail "Xvfb did not start"
}

# run_bg PROGRAM ARGS...: starts a program in the background, remembered for cleanup; its
# output goes to $ORB_SHOTS/PROGRAM.log. last_pid and last_log name it for wait_window.
run_bg() {
  last_log=$ORB_SHOTS/$(basename "$1").log
  "$@" >"$last_log" 2>&1 &
  e2e_pids+=($!)
  last_pid=$!
}

# gone_before_window NAME: when the program started last has exited, fails at once with its
# exit status and its own last words instead of waiting for a window it will never show.
gone_before_window() {
  [ -n "${last_pid:-}" ] && ! kill -0 "$last_pid" 2>/dev/null || return 0
  local status=0 how=""
  if [ "$BASHPID" = "$$" ]; then  # its status is known only to the shell that started it
    wait "$last_pid" 2>/dev/null || status=$?
    how=" with status $status"
  fi
  tail -n 5 "${last_log:-/dev/null}" >&2 2>/dev/null || true
  fail "the program (pid $last_pid) exited$how before a window named '$1' appeared"
}

# wait_window NAME: waits up to 60 s (start-up decodes every picture; CI machines are busy)
# for a visible window whose title matches NAME; fails at once when the program started last
# has exited.
wait_window() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    gone_before_window "$1"
    sleep 0.1
  done
  echo "windows on $DISPLAY:" >&2
  xdotool search --name '.' getwindowname %@ >&2 2>/dev/null || true
  ps -o pid,stat,etime,args -C orbplay,orbcraft >&2 || true
  # Where a program waits: each thread's kernel wait channel, and what it has open.
  local pid
  for pid in $(pgrep -x 'orbplay|orbcraft'); do
    ps -L -o tid,stat,wchan:32,pcpu,time -p "$pid" >&2 || true
    ls -l "/proc/$pid/fd" >&2 2>/dev/null || true
  done
  fail "no window named '$1'"
}

# shot NAME: screenshot of the whole screen into $ORB_SHOTS/NAME.png.
shot() { import -window root -display "$DISPLAY" "$ORB_SHOTS/$1.png"; }

# record_screen NAME: copies the screen from the server's file into $ORB_SHOTS/NAME-0001.xwd,
# -0002.xwd, ... each time it has changed, until stop_recording or 300 copies. A copy takes no
# round trip to the server, so a picture shown for a second or two is caught even where a
# screenshot takes longer. Copies may be removed as they are looked at.
record_screen() {
  local work=$ORB_SHOTS/.recording
  mkdir -p "$work"
  (
    copies=0
    while [ "$copies" -lt 300 ]; do
      cp "$screen_file" "$work/next"
      if [ "$copies" -eq 0 ] || ! cmp -s "$work/next" "$work/last"; then
        copies=$((copies + 1))
        ln "$work/next" "$ORB_SHOTS/$1-$(printf %04d "$copies").xwd"
        mv "$work/next" "$work/last"
      fi
      sleep 0.02
    done
  ) &
  recorder=$!
  e2e_pids+=("$recorder")
}
stop_recording() {
  kill "$recorder" 2>/dev/null || true
  wait "$recorder" 2>/dev/null || true
  rm -rf "$ORB_SHOTS/.recording"
}

# pixel NAME X Y: prints the colour of a screenshot pixel as "r,g,b".
pixel() {
  convert "$ORB_SHOTS/$1.png" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# click X Y: moves the pointer and clicks the left button.
click() { xdotool mousemove "$1" "$2" sleep 0.1 click 1; }

# region_mean NAME WxH+X+Y: mean brightness (0..1) of a region of a screenshot.
region_mean() {
  convert "$ORB_SHOTS/$1.png" -crop "$2" +repage -colorspace gray -format '%[fx:mean]' info:
}

# region_changed A B WxH+X+Y: succeeds when the region differs between two screenshots.
region_changed() {
  local a b n
  a=$(mktemp --suffix=.png) b=$(mktemp --suffix=.png)
  convert "$ORB_SHOTS/$1.png" -crop "$3" +repage "$a"
  convert "$ORB_SHOTS/$2.png" -crop "$3" +repage "$b"
  n=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
  rm -f "$a" "$b"
  [ "${n%%.*}" != "0" ]
}

# brighter_than LIMIT VALUE: succeeds when VALUE > LIMIT (both decimals).
brighter_than() { awk -v a="$2" -v b="$1" 'BEGIN { exit !(a > b) }'; }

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
# wait_until SECONDS COMMAND...: retries COMMAND every 0.2 s until it succeeds; fails after SECONDS.
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.2
  done
}

# orbcraft_run_dir: a private run directory $run for orbcraft (the program, its pictures and an
# empty level/), removed at exit, so the shipped level/ stays untouched.
orbcraft_run_dir() {
  local list
  for list in land ball anm objectball surface; do
    [ -f "$ORB_DIST/dxg/$list.dxg" ] || fail "missing $ORB_DIST/dxg/$list.dxg (build game_assets)"
  done
  run=$(mktemp -d)
  trap 'e2e_cleanup; rm -rf "$run"' EXIT
  cp "$ORB_DIST/orbcraft" "$run/"
  cp -r "$ORB_DIST/dxg" "$run/"
  mkdir "$run/level"
}

# launch_orbcraft: starts $run/orbcraft on the running X server, waits for its untitled window
# and sets wid, wx, wy (and WIDTH, HEIGHT) to that window; last_pid is the program.
launch_orbcraft() {
  run_bg "$run/orbcraft"
  wait_window "Marbloom2 orbcraft--Untitled"
  wid=$(xdotool search --onlyvisible --name "Marbloom2 orbcraft--Untitled" | head -1)
  # The scripts place their clicks in the smallest window.
  xdotool windowsize --sync "$wid" 700 515
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  wx=$X wy=$Y
}

# start_orbcraft: starts X, then orbcraft as launch_orbcraft does.
start_orbcraft() {
  start_x 1024x768
  launch_orbcraft
}

# dismiss TITLE: presses Return in the message box of that title until it has closed.
dismiss() {
  local id
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -z "$id" ] && return 0
    xdotool windowfocus "$id" key Return 2>/dev/null || true
    sleep 0.2
  done
  fail "the '$1' box stayed open"
}

# save_as NAME: types NAME into the editor's Save As dialog (shot save-dialog) and presses Return.
save_as() {
  local save
  wait_window "^Save As$"
  save=$(xdotool search --onlyvisible --name "^Save As$" | head -1)
  xdotool windowfocus --sync "$save"
  eval "$(xdotool getwindowgeometry --shell "$save")"
  click $((X + WIDTH / 2)) $((Y + HEIGHT - 54)) # into the file name
  sleep 0.3
  xdotool type --delay 50 "$1"
  shot save-dialog
  xdotool key Return
}

# Hostile files. hostile_listing DIR: what DIR holds, without reading FIFOs or following links;
# the editor's own settings (orbcraft.ini: window place, recent files) may change, and with them
# the time of the folder that holds them (folders are listed by name).
hostile_listing() {
  (cd "$1" && find . ! -name 'orbcraft.ini*' \( -type d -printf '%p %y\n' -o -printf '%p %y %s %T@\n' \) |
    sort)
}

# peak_kb PID: the most memory the process has held, in kB.
peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# hostile_report CASE EXPECTED OUTCOME STATUS PEAK_KB UNCHANGED: one line for the case; counts
# it in hostile_failures unless the outcome is one expected, the peak is at most 1 GB and the
# files are unchanged.
hostile_failures=0
hostile_report() {
  local verdict=ok
  [[ " $2 " == *" $3 "* ]] || verdict=FAIL
  [ "$5" -le $((1024 * 1024)) ] || verdict=FAIL
  [ "$6" = yes ] || verdict=FAIL
  [ "$verdict" = ok ] || hostile_failures=$((hostile_failures + 1))
  printf '%-22s %-10s status %-4s peak %5d MB  files unchanged: %-3s  %s\n' "$1" "$3" "$4" $(($5 / 1024)) "$6" "$verdict"
}
