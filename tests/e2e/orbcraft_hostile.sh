#!/usr/bin/env bash
# orbcraft opening hostile level files through its Open dialog: a FIFO, a folder, a link to
# /dev/zero, a level grown to 200 MB and a level cut short, each named like a level; and a name
# inside a level folder that is a FIFO. Each ends in the editor's message box, or the level
# opens (bytes past the last cell record mean nothing, and are never read), or for a folder the
# dialog shows it; never a crash, a hang, more than 1 GB of memory or a changed file. Prints one
# line per case.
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

# open_case NAME TYPED EXPECTED...: starts orbcraft, types TYPED into its Open dialog and says
# what came of it: "box" (a message box), "opened" (the window titled with the file's name),
# "dialog" (the dialog stayed open, showing the folder).
open_case() {
  local name=$1 typed=$2
  shift 2
  local outcome=hang status=- peak=0 before
  before=$(hostile_listing "$run")
  launch_orbcraft
  local editor=$last_pid
  click $((wx + 52)) $((wy + 118))  # OpenLevel
  wait_window "^Open$"
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Open$' | head -1)"
  sleep 0.3
  xdotool type --delay 50 "$typed"
  xdotool key Return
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
  hostile_report "$name" "$*" "$outcome" "$status" "${peak:-0}" "$unchanged"
  echo "    window title afterwards: $shown"
}

for kind in fifo folder zero huge cut; do
  level_case "$kind"
  case $kind in
    folder) open_case "$kind" "$kind.lvz" dialog ;;  # the dialog opens a folder it is given
    huge) open_case "$kind" "$kind.lvz" opened ;;
    *) open_case "$kind" "$kind.lvz" box ;;
  esac
done
level_case level-folder-fifo
open_case level-folder-fifo "$run/level/1.lvz" box

[ "$hostile_failures" -eq 0 ] || fail "$hostile_failures hostile level files misbehaved"
echo "orbcraft hostile files: ok"
