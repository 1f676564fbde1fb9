#!/usr/bin/env bash
# The solver under real memory limits, as a container or a systemd slice sets them:
# - orbsolve on a 40 x 40 level with 12 balls, inside a memory cgroup of 700 MB, reports
#   "limit" and is not killed;
# - orbsolve on two levels under `ulimit -v 20000` (no room for a second thread) reports both;
# - orbplay on that level, inside the same cgroup, searches for its par in the background for
#   60 s (a hint asked for half way), and stays within its search budget (256 MB over what it
#   held when the level opened), alive.
# The cgroup is made where the machine allows it (v2 with the memory controller, else v1); where
# it does not, the script says so and runs those parts without it.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
for file in orbplay orbsolve dxg/main.dxg level/001.lvz; do
  [ -e "$ORB_DIST/$file" ] || fail "missing $ORB_DIST/$file (build the game, its assets and the level pack)"
done
levelc=${ORB_LEVELC:-$(dirname "$(dirname "$ORB_SHOTS")")/tools/levelc}
[ -x "$levelc" ] || fail "levelc not built at $levelc"

work=$(mktemp -d)
cgroup=""
cleanup_limits() {
  e2e_cleanup
  [ -z "$cgroup" ] || rmdir "$cgroup" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup_limits EXIT

# open_field: a 40 x 40 level with a wall around, 40 blocks and 12 balls with their targets at
# places drawn with a fixed seed: far too many positions for the solver to try them all.
open_field() {
  awk 'BEGIN {
    srand(40); n = 40
    for (r = 0; r < n; r++) for (c = 0; c < n; c++) g[r, c] = (r == 0 || c == 0 || r == n - 1 || c == n - 1) ? "L3" : "."
    for (k = 0; k < 64; k++) {
      do { r = 2 + int(rand() * (n - 4)); c = 2 + int(rand() * (n - 4)) } while (g[r, c] != ".")
      g[r, c] = k < 40 ? "L5" : (k < 52 ? "B" (k - 40) : "T" (k - 52))
    }
    print "name: Open field"; print "size: " n; print "pieces:"
    for (r = 0; r < n; r++) { line = g[r, 0]; for (c = 1; c < n; c++) line = line " " g[r, c]; print line }
    print "surfaces:"
    for (r = 0; r < n; r++) { line = "1"; for (c = 1; c < n; c++) line = line " 1"; print line }
  }' >"$work/open.txt"
  "$levelc" "$work" "$work/open.txt" >/dev/null || fail "levelc refused the open field"
}
open_field
level=$work/open.lvz

# try_cgroup DIR LIMIT_FILE BYTES: makes the cgroup DIR with that limit in $cgroup and its
# process list in $cgroup_procs; leaves nothing behind when it cannot.
try_cgroup() {
  if mkdir "$1" 2>/dev/null && echo "$3" >"$1/$2" 2>/dev/null; then
    cgroup=$1 cgroup_procs=$1/cgroup.procs
    return 0
  fi
  rmdir "$1" 2>/dev/null
  return 1
}

# make_cgroup BYTES: a memory cgroup with that limit under this process's own (try_cgroup);
# $cgroup_kind says which kind, or why there is none.
make_cgroup() {
  local mount own
  mount=$(awk '$9 == "cgroup2" { print $5; exit }' /proc/self/mountinfo)
  if [ -n "$mount" ] && grep -qw memory "$mount/cgroup.controllers" 2>/dev/null; then
    own=$(awk -F: '$1 == "0" { print $3 }' /proc/self/cgroup)
    try_cgroup "$mount$own/orb-limit-$$" memory.max "$1" && cgroup_kind="cgroup v2" && return 0
  fi
  local v2why="cgroup v2 has no memory controller here"
  [ -n "$mount" ] || v2why="no cgroup v2 mounted"
  mount=$(awk '$9 == "cgroup" && $NF ~ /(^|,)memory(,|$)/ { print $5; exit }' /proc/self/mountinfo)
  if [ -n "$mount" ]; then
    own=$(awk -F: '$2 ~ /(^|,)memory(,|$)/ { print $3 }' /proc/self/cgroup)
    try_cgroup "$mount$own/orb-limit-$$" memory.limit_in_bytes "$1" &&
      cgroup_kind="cgroup v1 ($v2why)" && return 0
  fi
  cgroup=""
  cgroup_kind="none: $v2why, and no cgroup v1 memory hierarchy this user may add to"
  return 1
}
make_cgroup $((700 * 1024 * 1024)) || true
echo "memory cgroup of 700 MB: $cgroup_kind"
# "${in_cgroup[@]}" COMMAND...: the command, inside $cgroup where there is one, as the same process.
in_cgroup=()
[ -z "$cgroup" ] || in_cgroup=(bash -c 'echo $$ >"$1" && shift && exec "$@"' _ "$cgroup_procs")

# orbsolve on the open field inside the cgroup.
status=0
started=$SECONDS
"${in_cgroup[@]}" "$ORB_DIST/orbsolve" "$level" >"$work/solve.out" 2>&1 || status=$?
echo "orbsolve in the cgroup: status $status after $((SECONDS - started)) s: $(head -c 200 "$work/solve.out")"
[ "$status" -eq 1 ] && grep -q "limit" "$work/solve.out" || fail "orbsolve did not report the limit (status $status)"

# orbsolve under ulimit -v: too little address space for a worker thread's stack.
status=0
(ulimit -v 20000 && exec "$ORB_DIST/orbsolve" "$ORB_DIST/level/001.lvz" "$ORB_DIST/level/002.lvz") \
  >"$work/ulimit.out" 2>&1 || status=$?
echo "orbsolve under ulimit -v 20000: status $status: $(tr '\n' ' ' <"$work/ulimit.out" | head -c 300)"
[ "$status" -le 1 ] && [ "$(grep -c '\.lvz: ' "$work/ulimit.out")" -eq 2 ] || fail "orbsolve under ulimit -v 20000"

# The game on the open field inside the cgroup: a minute of background search.
start_x 800x600
export SDL_AUDIODRIVER=dummy
run=$work/run
mkdir -p "$run/save"
cp "$ORB_DIST/orbplay" "$run/"
cp -r "$ORB_DIST/dxg" "$ORB_DIST/dxw" "$ORB_DIST/level" "$run/"
last_log=$ORB_SHOTS/orbplay.log
"${in_cgroup[@]}" "$run/orbplay" --windowed "$level" >"$last_log" 2>&1 &
last_pid=$!
e2e_pids+=("$last_pid")
wait_window "Marbloom 2"
game=$last_pid
[ "$(cat "/proc/$game/comm")" = orbplay ] || fail "watching $(cat "/proc/$game/comm"), not the game"
sleep 2
opened=$(awk '/^VmRSS/ { print $2 }' "/proc/$game/status")
peak=$opened
for second in $(seq 60); do
  kill -0 "$game" 2>/dev/null || fail "the game ended during its search, after $second s (killed?)"
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$game/status")
  [ "$rss" -gt "$peak" ] && peak=$rss
  if [ "$second" = 30 ]; then
    xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "Marbloom 2" | head -1)" key h
  fi
  sleep 1
done
shot hint-after-60s
echo "orbplay: $((opened / 1024)) MB when the level opened, at most $((peak / 1024)) MB over the next 60 s"
[ $((peak - opened)) -le $(((256 + 32) * 1024)) ] || fail "the game's searches took $(((peak - opened) / 1024)) MB"
echo "PASS"
