#!/usr/bin/env bash
# orbplay end to end with SDL's disk audio driver, which writes what the game plays to a file:
# M at the main menu silences the music and keeps the choice in option.ini, M again brings
# the music back; then on level 1 the HUD shows par beside the steps, and after a shot U takes
# it back and Y takes it forward again.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_run_dir
level_solution 001
start_x 800x600
played=$run/played.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$played
start_orbplay
sleep 2
played_bytes() { stat -c %s "$played"; }
# loudest FROM TO: the largest sample (16-bit) the game played between two byte offsets.
loudest() {
  perl -e 'open(my $f, "<:raw", $ARGV[0]) or die; seek($f, $ARGV[1], 0); read($f, my $b, $ARGV[2] - $ARGV[1]);
    my $m = 0; for (unpack("s<*", $b)) { $m = abs($_) if abs($_) > $m } print $m' "$played" "$1" "$2"
}
option_is() { grep -qx "backgroundmusic=$1" "$run/option.ini" && grep -qx "soundeffect=$1" "$run/option.ini"; }

before=$(played_bytes)
[ "$(loudest $((before - 44100)) "$before")" -gt 1000 ] || fail "no music played at the main menu"
xdotool key m
sleep 0.5
from=$(played_bytes)
sleep 2
[ "$(loudest "$from" "$(played_bytes)")" = 0 ] || fail "music still plays after M"
option_is 0 || fail "option.ini does not keep music and sound off"
xdotool key m
sleep 0.5
from=$(played_bytes)
sleep 2
[ "$(loudest "$from" "$(played_bytes)")" -gt 1000 ] || fail "the music did not come back after M again"
option_is 1 || fail "option.ini does not keep music and sound on"

press_at select_level
shot_until 1-select looks_like 1-select "$(item sellev)" 0 0 || fail "level-select screen not shown"
press_at level1
press_at start
shot_until 2-level1 shows_digit 2-level1 42 31 1 || fail "the HUD does not show level 1"
# Par (2 for level 1) in the par pad beside the steps, digits as on the steps pad.
# The pad's label (above its digits, inside its rounded corners) as the "parpad" picture has it.
label=$(mktemp --suffix=.png) want=$(mktemp --suffix=.png)
convert "$ORB_SHOTS/2-level1.png" -crop 60x24+78+535 +repage "$label"
convert "$(item parpad)" -crop 60x24+6+4 +repage "$want"
differing=$(compare -metric AE -fuzz 8% "$label" "$want" null: 2>&1 || true)
[ "${differing%%.*}" -lt 4 ] || fail "no par pad beside the steps"
shows_digit 2-level1 $((72 + 42)) 561 2 || fail "the par pad does not show 2"
play_shots 0 0
xdotool mousemove ${at[aside]}
shot_until 3-shot steps_are 3-shot 1 || fail "steps do not show 1 after the first shot"
xdotool key u
shot_until 4-undone steps_are 4-undone 0 || fail "U did not take the shot back"
xdotool key y
shot_until 5-redone steps_are 5-redone 1 || fail "Y did not take the shot forward again"
# The cell the shot ball left, above its middle (the marks beside a ball pulse): the ball is
# back on it after U, gone again after Y.
upper_box() { echo "45x48+$(($(cell_x "$1" "$2") - 40))+$(($(cell_y "$1" "$2") - 49))"; }
region_changed 3-shot 4-undone "$(upper_box "${shots[0]}" "${shots[1]}")" || fail "U did not put the ball back"
region_changed 3-shot 5-redone "$(upper_box "${shots[0]}" "${shots[1]}")" && fail "Y did not take the ball away again"
grep -qi "error\|warning" "$ORB_SHOTS/orbplay.log" && fail "the game reported a problem"
echo "orbplay mute and redo: ok"
