/*
 * Builds five sounds from arithmetic alone and packs them as 16-bit samples. Instruments such as
 * Pad, Bass and Bell add notes into a Buffer of doubles through AddWrapped, reading their waves
 * from shared tables that are filled on first use. Music layers these instruments, then filters
 * and echoes the result, while the short cues write samples directly or borrow Bell and Pad. Wave
 * finally scales each buffer to its own peak, so gains inside a sound set only the balance between
 * its voices.
 */
#include "tools/assetgen/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace assetgen {
namespace {

using Buffer = std::vector<double>;
constexpr double kTau = 2 * std::numbers::pi;

// Equal temperament: 69 gives 440 Hz, and 12 steps more, 81, gives 880 Hz.
double Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// One cycle of a wave in a table, read with a phase in cycles.
class Table {
 public:
  template <typename F>
  explicit Table(F shape) {
    for (int i = 0; i < kSize; ++i) values_[static_cast<std::size_t>(i)] = shape(kTau * i / kSize);
  }
  double operator()(double phase) const {
    // Subtracting the floor keeps negative phases valid: -0.25 becomes 0.75 and reads entry 3072.
    // The mask catches a product that rounds up to 4096, and below it joins the last entry to the
    // first when interpolating.
    const double x = (phase - std::floor(phase)) * kSize;
    const auto i = static_cast<std::size_t>(x) & kMask;
    const double f = x - std::floor(x);
    return values_[i] * (1 - f) + values_[(i + 1) & kMask] * f;
  }

 private:
  static constexpr int kSize = 4096;  // a power of two
  static constexpr std::size_t kMask = kSize - 1;
  std::array<double, kSize> values_{};
};

const Table& Sine() {
  static const Table table([](double a) { return std::sin(a); });
  return table;
}

// A soft, warm wave: the first harmonics of a sawtooth, rolled off.
const Table& Warm() {
  static const Table table([](double a) {
    double v = 0;
    // The weights fall from 1 for the first harmonic to 1 / 3.1, about 0.32, for the second.
    for (int h = 1; h <= 6; ++h) v += std::sin(h * a) / (h * h * 0.7 + 0.3);
    return v * 0.6;
  });
  return table;
}

// Adds a voice into `out` from sample `start` on, wrapping round the end so that the buffer
// loops without a seam. `voice(t)` gives the sample at t seconds, `length` seconds long.
template <typename Voice>
void AddWrapped(Buffer& out, double startSeconds, double length, Voice voice) {
  // The buffer must not be empty, since n is used as a divisor. The voice is called once per
  // sample in time order; Bass and Bell rely on that to step their decays.
  const std::size_t n = out.size();
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  std::size_t at = static_cast<std::size_t>(startSeconds * kSampleRate) % n;
  for (std::size_t i = 0; i < count; ++i) {
    out[at] += voice(static_cast<double>(i) / kSampleRate);
    if (++at == n) at = 0;
  }
}

// `hold` is the moment the release begins, counted from the start of the note, not a duration.
// With attack 0.6, hold 1.3 and release 1.2, the level at 1.9 s is 1 - 0.6 / 1.2 = 0.5.
double Envelope(double t, double attack, double hold, double release) {
  if (t < attack) return t / attack;
  if (t < hold) return 1.0;
  return std::max(0.0, 1.0 - (t - hold) / release);
}

// The pad: two detuned warm oscillators per note, slow swell.
void Pad(Buffer& out, double start, double seconds, double midi, double gain) {
  const double f = Frequency(midi);
  // The extra 1.2 s is the release, so a pad that lasts a bar fades out under the next one. The
  // two oscillators lie 0.6 % apart and beat slowly, about 2.6 times a second at 440 Hz; the 0.3
  // offset keeps them from starting in step.
  AddWrapped(out, start, seconds + 1.2, [&](double t) {
    const double e = Envelope(t, 0.6, seconds, 1.2);
    return gain * e * (Warm()(f * 0.997 * t) + Warm()(f * 1.003 * t + 0.3)) * 0.5;
  });
}

void Bass(Buffer& out, double start, double seconds, double midi, double gain) {
  const double f = Frequency(midi);
  const double fall = std::exp(-3.0 / kSampleRate);
  double pluck = 1.0;  // exp(-3 t), stepped per sample
  AddWrapped(out, start, seconds + 0.3, [&](double t) {
    // The pluck factor falls from 1.0 at the strike towards 0.6, which accents the start of the
    // note.
    const double e = Envelope(t, 0.02, seconds, 0.3) * (0.6 + 0.4 * pluck);
    pluck *= fall;
    return gain * e * (Sine()(f * t) + 0.25 * Sine()(2 * f * t));
  });
}

// A soft electric-piano bell: a sine whose tone brightens at the strike and mellows.
void Bell(Buffer& out, double start, double seconds, double midi, double gain) {
  const double f = Frequency(midi);
  const double tail = 0.9;
  // exp(-0.9 t) and exp(-5 t), stepped per sample.
  const double fade = std::exp(-0.9 / kSampleRate), mellow = std::exp(-5.0 / kSampleRate);
  double level = 1.0, bright = 1.0;
  AddWrapped(out, start, seconds + tail, [&](double t) {
    const double e = Envelope(t, 0.008, seconds, tail) * level;
    const double index = 0.25 + 1.3 * bright;
    level *= fade;
    bright *= mellow;
    const double vibrato = 0.002 * Sine()(5 * t) * std::min(1.0, t);
    // The sine modulates its own phase at the same frequency. The index drops from 1.55 at the
    // strike towards 0.25, taking the overtones with it; dividing by kTau turns radians into the
    // cycles that the table expects.
    return gain * e * Sine()(f * t * (1 + vibrato) + index * Sine()(f * t) / kTau);
  });
}

// A circular echo, so the loop stays seamless.
Buffer Echo(const Buffer& dry, double delaySeconds, double feedback, int taps) {
  Buffer wet = dry;
  const auto n = dry.size();
  const auto delay = static_cast<std::size_t>(delaySeconds * kSampleRate);
  double gain = 1;
  for (int k = 1; k <= taps; ++k) {
    gain *= feedback;
    // Each tap reads the dry signal, so echoes do not feed one another: with feedback 0.28 the
    // gains are 0.28, 0.078 and so on. The first `shift` samples take their echo from the end of
    // the buffer.
    const std::size_t shift = (delay * static_cast<std::size_t>(k)) % n;
    for (std::size_t i = 0; i < shift; ++i) wet[i] += gain * dry[i + n - shift];
    for (std::size_t i = shift; i < n; ++i) wet[i] += gain * dry[i - shift];
  }
  return wet;
}

// A one-pole low-pass run twice round the loop so it starts in its steady state.
void Soften(Buffer& b, double cutoff) {
  // The share of the previous output kept at each step: at 1800 Hz it is about 0.77, leaving 0.23
  // for the new sample. Samples are replaced in place, so the second lap filters the output of the
  // first, with y carried across the seam.
  const double a = std::exp(-kTau * cutoff / kSampleRate);
  double y = 0;
  for (int lap = 0; lap < 2; ++lap)
    for (double& x : b) x = y = (1 - a) * x + a * y;
}

std::vector<std::uint8_t> ToPcm16(const Buffer& b, double peak) {
  // The tiny floor avoids dividing by zero, so a silent buffer stays silent. A peak of 0.7 puts
  // the loudest sample at 22937; a peak above 1 would overflow 16 bits.
  double top = 1e-9;
  for (double x : b) top = std::max(top, std::abs(x));
  const double scale = peak * 32767.0 / top;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(b.size() * 2);
  for (double x : b) {
    const auto v = static_cast<std::int16_t>(std::lround(x * scale));
    // Low byte first, the order of PCM in WAV data.
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  return bytes;
}

struct Chord {
  int root;                 // bass note
  std::array<int, 4> pad;   // pad voicing
};

// Bars and beats count from 0. {1, 3.5, 0.5, 76} starts at 3 + 2.625 = 5.625 s and is held for
// 0.3375 s, as Music shortens each note to nine tenths.
struct Note {
  int bar;
  double beat, beats;
  int midi;
};

Buffer Music() {
  constexpr double kBeat = 0.75;  // 80 beats a minute
  constexpr double kBar = 4 * kBeat;
  const Chord D{38, {62, 66, 69, 73}}, Bm{35, {62, 66, 69, 71}}, G{43, {62, 66, 67, 71}},
      A{45, {61, 64, 67, 69}}, Asus{45, {62, 64, 69, 71}}, Fsm{42, {61, 64, 66, 69}},
      Em{40, {62, 64, 67, 71}};
  // One chord per bar. This count sets the length of the piece, so the bar numbers in the melody
  // must stay below it.
  const std::array<Chord, 24> chords = {D, Bm, G, A, D, Fsm, G, A,          // theme
                                        Em, A, Fsm, Bm, G, A, Bm, A,        // bridge
                                        G, A, D, Bm, G, Em, Asus, A};       // theme again
  static const Note melody[] = {
      {0, 0, 1.5, 78}, {0, 1.5, 0.5, 76}, {0, 2, 1, 74}, {0, 3, 1, 69},
      {1, 0, 1, 71}, {1, 1, 1, 74}, {1, 2, 1.5, 78}, {1, 3.5, 0.5, 76},
      {2, 0, 2, 74}, {2, 2, 1, 71}, {2, 3, 1, 74},
      {3, 0, 2, 73}, {3, 2, 2, 76},
      {4, 0, 1, 78}, {4, 1, 1, 81}, {4, 2, 1, 78}, {4, 3, 1, 76},
      {5, 0, 1.5, 73}, {5, 1.5, 0.5, 76}, {5, 2, 2, 78},
      {6, 0, 1, 79}, {6, 1, 1, 78}, {6, 2, 1, 76}, {6, 3, 1, 74},
      {7, 0, 3, 76}, {7, 3, 1, 73},
      {8, 0, 1, 71}, {8, 1, 1, 74}, {8, 2, 2, 79},
      {9, 0, 1, 78}, {9, 1, 1, 76}, {9, 2, 2, 73},
      {10, 0, 1, 73}, {10, 1, 1, 76}, {10, 2, 2, 81},
      {11, 0, 1.5, 78}, {11, 1.5, 0.5, 76}, {11, 2, 2, 74},
      {12, 0, 1, 74}, {12, 1, 1, 79}, {12, 2, 1.5, 83}, {12, 3.5, 0.5, 81},
      {13, 0, 1, 81}, {13, 1, 1, 78}, {13, 2, 2, 76},
      {14, 0, 1, 74}, {14, 1, 1, 78}, {14, 2, 1, 76}, {14, 3, 1, 74},
      {15, 0, 2, 73}, {15, 2, 1, 76}, {15, 3, 1, 69},
      {16, 0, 1.5, 79}, {16, 1.5, 0.5, 78}, {16, 2, 2, 74},
      {17, 0, 1, 76}, {17, 1, 1, 73}, {17, 2, 2, 69},
      {18, 0, 1, 78}, {18, 1, 1, 76}, {18, 2, 1, 74}, {18, 3, 1, 78},
      {19, 0, 2, 81}, {19, 2, 2, 78},
      {20, 0, 1, 79}, {20, 1, 1, 81}, {20, 2, 2, 83},
      {21, 0, 1, 79}, {21, 1, 1, 78}, {21, 2, 2, 76},
      {22, 0, 2, 76}, {22, 2, 1, 74}, {22, 3, 1, 76},
      {23, 0, 3, 73},
  };
  // 24 bars of 3 s make 72 s, or 3,175,200 samples. The last pad runs 1.2 s past that and wraps
  // into the opening, which is what hides the loop point.
  Buffer pads(static_cast<std::size_t>(chords.size() * kBar * kSampleRate), 0.0);
  Buffer rest(pads.size(), 0.0);
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const double start = static_cast<double>(bar) * kBar;
    const Chord& chord = chords[bar];
    for (int note : chord.pad) Pad(pads, start, kBar, note, 0.11);
    Bass(rest, start, 2 * kBeat, chord.root, 0.34);
    // The fifth above the root, on the third beat.
    Bass(rest, start + 2 * kBeat, 1.5 * kBeat, chord.root + 7, 0.26);
    // From the bridge on, a quiet arpeggio of the chord an octave up.
    if (bar >= 8) {
      for (int step = 0; step < 8; ++step) {
        // Stepping by three through four notes gives the order 0, 3, 2, 1, twice a bar.
        const int note = chord.pad[static_cast<std::size_t>((step * 3) % 4)] + 12;
        Bell(rest, start + step * kBeat / 2, kBeat / 4, note, 0.045);
      }
    }
  }
  for (const Note& n : melody) Bell(rest, n.bar * kBar + n.beat * kBeat, n.beats * kBeat * 0.9, n.midi, 0.2);
  // Pads have their own buffer so that the low-pass dulls them alone and leaves bass and bells
  // clear.
  Soften(pads, 1800);
  Buffer mix(pads.size());
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = pads[i] + rest[i];
  // The echo comes last, over the whole mix; its delay is three quarters of a beat, 0.5625 s.
  return Echo(mix, 3 * kBeat / 4, 0.28, 4);
}

Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kSampleRate), 0.0); }

// A soft wooden tock for buttons.
Buffer ButtonTock() {
  Buffer b = Silence(0.09);
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The pitch slides from 1200 Hz towards 500 Hz, so the phase is summed step by step;
    // multiplying the current frequency by t would give a different pitch.
    phase += (500 + 700 * std::exp(-t * 60)) / kSampleRate;
    b[i] = std::exp(-t * 55) * Sine()(phase) * std::min(1.0, t * 2000);
  }
  return b;
}

// Glass on stone: two short inharmonic knocks as the marble settles.
Buffer MarbleSettles() {
  Buffer b = Silence(0.3);
  auto knock = [&](double at, double gain) {
    // Knocks overlap and run to the end of the buffer without wrapping.
    for (std::size_t i = static_cast<std::size_t>(at * kSampleRate); i < b.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate - at;
      const double attack = std::min(1.0, t * 3000);
      b[i] += gain * attack *
              (std::exp(-t * 45) * Sine()(2350 * t) + 0.6 * std::exp(-t * 60) * Sine()(3710 * t) +
               0.8 * std::exp(-t * 30) * Sine()(190 * t));
    }
  };
  knock(0.0, 1.0);
  knock(0.085, 0.45);
  knock(0.14, 0.2);
  return b;
}

// A bubble drop and a rising three-note chime.
Buffer MarbleHome() {
  Buffer b = Silence(1.5);
  double phase = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.12 * kSampleRate); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Falls from 700 Hz to 388 Hz over the 0.12 s.
    phase += (700 - 2600 * t) / kSampleRate;
    b[i] += 0.7 * std::sin(kTau * phase) * std::exp(-t * 18) * std::min(1.0, t * 800);
  }
  const int notes[3] = {86, 90, 93};
  // Bell wraps at the buffer's end, so the buffer must outlast the tails or they would sound at
  // the start. The last one ends at 0.26 + 0.25 + 0.9 = 1.41 s, within 1.5 s.
  for (int k = 0; k < 3; ++k) Bell(b, 0.08 + 0.09 * k, 0.25, notes[k], 0.45);
  return b;
}

// A short bright fanfare that settles on a shimmering chord.
Buffer Fanfare() {
  Buffer b = Silence(3.2);
  const int run[4] = {74, 78, 81, 86};
  for (int k = 0; k < 4; ++k) Bell(b, 0.12 * k, 0.3, run[k], 0.4);
  // The pads end last, at 0.5 + 1.3 + 1.2 = 3.0 s, inside the 3.2 s buffer.
  for (int note : {62, 66, 69, 74}) Pad(b, 0.5, 1.3, note, 0.18);
  for (int note : {86, 90, 93, 98}) Bell(b, 0.5, 1.2, note, 0.16);
  Bell(b, 0.5, 1.5, 50, 0.35);
  return b;
}

orb::assets::WaveItem Wave(const char* name, bool looped, const Buffer& samples, double peak) {
  // The format given here has to match ToPcm16: one channel, two bytes per sample.
  return orb::assets::MakeWave(name, looped, {1, kSampleRate, 16}, ToPcm16(samples, peak));
}

}  // namespace

orb::assets::WaveList Sounds() {
  orb::assets::WaveList list;
  list.items.push_back(Wave("main", true, Music(), 0.7));
  list.items.push_back(Wave("downbtn", false, ButtonTock(), 0.6));
  list.items.push_back(Wave("movebtn", false, MarbleSettles(), 0.7));
  list.items.push_back(Wave("goobject", false, MarbleHome(), 0.75));
  list.items.push_back(Wave("win", false, Fanfare(), 0.8));
  return list;
}

}  // namespace assetgen
