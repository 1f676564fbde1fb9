#!/usr/bin/env bash
# The Debian package end to end, as root on a machine where packages may be installed (CI):
# build it and check it with lintian; install it with apt-get and check the desktop entries and
# AppStream data; as an unprivileged user with a fresh home, under Xvfb, confirm the installed
# game's options (option.ini lands in that home, nothing is written under /usr), save a level in
# the installed editor (it lands in the player's level folder) and find it listed by the game;
# then remove the package and find nothing of it left. Packages it installed are purged again.
root=$(cd "$(dirname "$0")/../.." && pwd)
export ORB_DIST=/usr/share/marbloom2 ORB_SHOTS="${ORB_SHOTS:-$root/build/screenshots/install_package}"
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/orbplay_lib.sh"
[ "$(id -u)" -eq 0 ] || fail "run as root: the test installs and removes the package"
! dpkg-query -W -f '${Status}' marbloom2 2>/dev/null | grep -q installed ||
  fail "marbloom2 is installed already; remove it first"

"$root/scripts/package.sh" >"$ORB_SHOTS/package.log" 2>&1 ||
  { tail -n 30 "$ORB_SHOTS/package.log" >&2; fail "the package did not build"; }
deb=$(ls "$root"/build/marbloom2_*.deb)
lintian --fail-on error "$deb" || fail "lintian reports errors"

home=$(mktemp -d) runtime=$(mktemp -d) stamp=$(mktemp) run=$(mktemp -d)
chown nobody:nogroup "$home" "$runtime"
chmod 700 "$runtime"
packages_before=$(dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}')
uninstall() {
  export DEBIAN_FRONTEND=noninteractive
  apt-get purge -y -qq marbloom2 >/dev/null 2>&1 || true
  local added
  added=$(comm -13 <(echo "$packages_before") \
    <(dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}'))
  [ -z "$added" ] || apt-get purge -y -qq $added >/dev/null 2>&1 || true
}
trap 'e2e_cleanup; uninstall; rm -rf "$home" "$runtime" "$stamp" "$run"' EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$ORB_SHOTS/apt.log" 2>&1 ||
  { cat "$ORB_SHOTS/apt.log" >&2; fail "apt-get could not install $deb"; }
desktop-file-validate /usr/share/applications/org.marbloom2.orbplay.desktop \
  /usr/share/applications/org.marbloom2.orbcraft.desktop || fail "desktop entries not valid"
appstreamcli validate --no-net /usr/share/metainfo/org.marbloom2.orbplay.metainfo.xml ||
  fail "AppStream metadata not valid"
grep -q '^application/x-marbloom2-level=.*org.marbloom2.orbcraft.desktop' \
  /usr/share/applications/mimeinfo.cache || fail "level files do not open in the editor"
[ -f /usr/share/icons/hicolor/48x48/apps/org.marbloom2.orbplay.png ] || fail "no game icon"
touch "$stamp"
orbassets extract /usr/share/marbloom2/dxg/main.dxg "$run/items" >/dev/null  # for looks_like

# player PROGRAM ARGS...: runs an installed program as nobody with the fresh home (the XDG
# variables unset, so the fallbacks under it are used), remembered for cleanup and watched by
# wait_window.
player() {
  last_log=$ORB_SHOTS/$(basename "$1").log
  runuser -u nobody -- env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" \
    XDG_RUNTIME_DIR="$runtime" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy "$@" >"$last_log" 2>&1 &
  e2e_pids+=($!)
  last_pid=$!
}
start_installed_game() {
  player /usr/games/orbplay
  wait_window "Marbloom 2"
  sleep 1
  click 20 20 # past the intro
  shot_until menu looks_like menu "$(item main_menu)" 0 0 || fail "main menu not shown"
}
# Ends the programs and their X server (the next step starts its own).
stop_programs() {
  e2e_cleanup
  e2e_pids=()
  unset DISPLAY
}

# The options screen, confirmed: option.ini appears in the home's config folder.
start_x 800x600
start_installed_game
press 380 380 # "options"
shot_until options looks_like options "$(item option)" 209 64 || fail "options screen not shown"
press 310 490 # confirm
options=$home/.config/marbloom2/option.ini
wait_until 10 test -f "$options" || fail "no $options"
stop_programs

# The editor saves a new level into the player's level folder.
start_x 1024x768
player /usr/games/orbcraft
wait_window "Marbloom2 orbcraft--Untitled"
editor=$(xdotool search --onlyvisible --name "Marbloom2 orbcraft--Untitled" | head -1)
xdotool windowfocus --sync "$editor" key ctrl+s
save_as mine
for _ in $(seq 100); do  # the save's answer (the board can never be won)
  [ -n "$(xdotool search --onlyvisible --name "Marbloom2 orbcraft--mine.lvz" 2>/dev/null)" ] && break
  for box in Information Warning; do
    [ -z "$(xdotool search --onlyvisible --name "^$box$" 2>/dev/null)" ] || dismiss "^$box$"
  done
  sleep 0.2
done
wait_window "Marbloom2 orbcraft--mine.lvz"
[ -f "$home/.local/share/marbloom2/level/mine.lvz" ] || fail "the level is not in the player's level folder"
stop_programs

# The game lists it after the hundred shipped levels: a third page of the select screen.
start_x 800x600
start_installed_game
press 380 290 # "select level"
shot_until select looks_like select "$(item sellev)" 0 0 || fail "level-select screen not shown"
press 468 470 # next page
shot page-2
press 468 470
shot page-3
region_changed page-2 page-3 727x368+32+25 || fail "the game does not list the player's level"
stop_programs

# The README's pictures: a shipped level in the game, and the same level opened in the editor.
start_x 800x600
player /usr/games/orbplay /usr/share/marbloom2/level/012.lvz
wait_window "Marbloom 2"
xdotool mousemove 400 300
sleep 3
shot orbplay
stop_programs
start_x 1024x768
player /usr/games/orbcraft /usr/share/marbloom2/level/012.lvz
wait_window "Marbloom2 orbcraft--012.lvz"
sleep 2
shot orbcraft
stop_programs

files_in_usr=$(find /usr -xdev -newer "$stamp" -print)
[ -z "$files_in_usr" ] || fail "written under /usr while playing: $files_in_usr"

# Removing the package leaves none of its files behind.
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq marbloom2 >/dev/null 2>&1 || fail "apt-get remove failed"
left=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || echo "$path"
done)
[ -z "$left" ] || fail "left behind after removal: $left"
[ ! -e /usr/share/marbloom2 ] || fail "/usr/share/marbloom2 is still there"
echo "the package builds, installs, keeps the player's files in their home and is removed cleanly"
