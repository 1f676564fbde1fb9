#!/usr/bin/env bash
# orbplay under Xvfb with SDL's disk audio driver, which writes what the game plays to a file:
# at the main menu the game plays its music sample for sample as the "main" wave of
# dxw/main.dxw holds it (mono, on both channels of the 16-bit stereo device at 44 100 Hz),
# though it reads the music from the file as it plays.
source "${ORB_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${ORB_LIB:-$0}")/orbplay_lib.sh"

orbplay_run_dir
start_x 800x600
"$ORB_DIST/orbassets" extract "$ORB_DIST/dxw/main.dxw" "$run/waves" >/dev/null
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$run/played.raw
start_orbplay
sleep 4
kill "$last_pid"
wait "$last_pid" 2>/dev/null || true

# One second of the music from 1.5 s on (clear of the click past the intro), found in what
# was played and compared byte for byte.
perl -e '
  sub slurp { local $/; open(my $f, "<:raw", $_[0]) or die "$_[0]: $!"; return <$f>; }
  my $wav = slurp($ARGV[0]);
  my $data = index($wav, "data");
  my $mono = substr($wav, $data + 8 + 66150 * 2, 44100 * 2);
  my $want = join("", map { $_ x 2 } unpack("(a2)*", $mono));
  my $played = slurp($ARGV[1]);
  my $at = index($played, substr($want, 0, 4096));
  die "the music was not played (" . length($played) . " bytes played)\n" if $at < 0;
  die "the music played differs from the wave\n" if substr($played, $at, length($want)) ne $want;
' "$(ls "$run"/waves/*-main.wav)" "$run/played.raw" || fail "music not played as the wave holds it"
echo "ok: the music played is the wave's samples"
