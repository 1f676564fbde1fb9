#!/usr/bin/env bash
# orbcraft opening hostile level files, through its Open dialog and from its command line: a
# FIFO, a folder, a link to /dev/zero, a level grown to 200 MB and a level cut short, each named
# like a level; and a name inside a level folder that is a FIFO. Each ends in the editor's
# message box, or the level opens (bytes past the last cell record mean nothing, and are never
# read), or for a folder typed into the dialog the dialog shows it; never a crash, a hang, more
# than 1 GB of memory or a changed file. Prints one line per case.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
[ -f "$ORB_DIST/level/005.lvz" ] || fail "missing $ORB_DIST/level/005.lvz (build level_pack)"
orbcraft_run_dir
start_x 1024x768

# The level folder as the case leaves it; a new one for every case.
level_case() {
  rm -rf "$run/level"
  mkdir "$run/level"
  local file="$run/level/$1.lvz"
  case $1 in
    fifo) mkfifo "$file" ;;
    folder) mkdir "$file" ;;
    zero) ln -s /dev/zero "$file" ;;
    huge) cp "$ORB_DIST/level/005.lvz" "$file" && truncate -s 200M "$file" ;;
    cut) head -c 3000 "$ORB_DIST/level/005.lvz" >"$file" ;;
    level-folder-fifo) rmdir "$run/level" && mkfifo "$run/level" ;;
  esac
}

box_up() { xdotool search --onlyvisible --name '^(Error|Warning)$' >/dev/null 2>&1; }
title() { xdotool getwindowname "$wid" 2>/dev/null || echo gone; }

# open_file HOW FILE: starts orbcraft and opens FILE, typed into the Open dialog (HOW "dialog")
# or named on the command line (HOW "command"); sets editor and wid.
open_file() {
  if [ "$1" = dialog ]; then
    launch_orbcraft
    editor=$last_pid
    click $((wx + 52)) $((wy + 118))  # OpenLevel
    wait_window "^Open$"
    xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Open$' | head -1)"
    sleep 0.3
    xdotool type --delay 50 "$2"
    xdotool key Return
  else
    run_bg "$run/orbcraft" "$2"
    editor=$last_pid
    wait_window "Marbloom2 orbcraft--"
    wid=$(xdotool search --onlyvisible --name "Marbloom2 orbcraft--" | head -1)
  fi
}

# open_case NAME HOW FILE EXPECTED...: opens FILE as open_file does and says what came of it:
# "box" (a message box), "opened" (the window titled with the file's name), "dialog" (the
# dialog stayed open, showing the folder).
open_case() {
  local name=$1 how=$2 typed=$3
  shift 3
  local outcome=hang status=- peak=0 before
  before=$(hostile_listing "$run")
  open_file "$how" "$typed"
  opened() { [ "$(title)" = "Marbloom2 orbcraft--$(basename "$typed")" ]; }
  settled() { box_up || opened; }
  wait_until 20 settled || true
  if box_up; then
    outcome=box
  elif xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1; then
    outcome=dialog
  elif opened; then
    outcome=opened
  fi
  shot "$name"
  peak=$(peak_kb "$editor")
  case $outcome in
    box) dismiss '^(Error|Warning)$' ;;
    dialog) xdotool key Escape ;;
  esac
  sleep 0.5
  kill -0 "$editor" 2>/dev/null || outcome="$outcome+crash"
  local shown
  shown=$(title)
  kill "$editor" 2>/dev/null || true
  ended() { ! kill -0 "$editor" 2>/dev/null; }
  wait_until 20 ended || { outcome="$outcome+hang"; kill -9 "$editor"; }
  wait "$editor" 2>/dev/null && status=0 || status=$?
  local unchanged=no
  [ "$(hostile_listing "$run")" = "$before" ] && unchanged=yes
  hostile_report "$name-$how" "$*" "$outcome" "$status" "${peak:-0}" "$unchanged"
  echo "    window title afterwards: $shown"
}

for kind in fifo folder zero huge cut; do
  level_case "$kind"
  for how in dialog command; do
    case $kind-$how in
      folder-dialog) open_case "$kind" "$how" "$kind.lvz" dialog ;;  # the dialog enters a folder
      huge-*) open_case "$kind" "$how" "$run/level/$kind.lvz" opened ;;
      *) open_case "$kind" "$how" "$run/level/$kind.lvz" box ;;
    esac
  done
done
level_case level-folder-fifo
for how in dialog command; do open_case level-folder-fifo "$how" "$run/level/1.lvz" box; done

[ "$hostile_failures" -eq 0 ] || fail "$hostile_failures hostile level files misbehaved"
echo "orbcraft hostile files: ok"
