// The music: four calm themes at 80 beats a minute, 16 bars (48 s) each, over three minutes in all:
// the menu's tune (a music box over ukulele strums), the spa's (a slow harp over a warm pad, no
// beat), the make-up's (a celesta with soft plucks and a shaker) and the dress-up's (a music box
// with a walking bass and a brushed beat). Each is rendered on a circle of exactly 16 bars, so
// notes still ringing at the end come back in at the start and the loop has no seam; each last
// bar leads back into the first. Notes keep one gentle strength: nothing jumps out of the bed.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "dsp.hpp"

namespace snd {
namespace {

constexpr long kBeatSamples = 33075;  // 80 beats a minute at 44.1 kHz: a whole number of samples
constexpr double kBeat = static_cast<double>(kBeatSamples) / kRate;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr double kEighth = kBeat / 2;
// Every note comes this long after its place on the circle, so the loop restarts in the ring of
// the last bar and not on the first bar's attacks.
constexpr double kLead = 0.03;

struct Chord {
    int root;    // MIDI note of the root, octave 4 (C4 = 60)
    bool minor;  // minor third instead of major
};

struct Note {
    int midi;     // -1 for a rest
    int eighths;  // length
};
using Bar = std::vector<Note>;

// How a theme is played: its chords and melody, and how loud each part of the band is (0: silent).
struct Theme {
    const char* file;
    std::array<Chord, kBars> chords;
    std::array<Bar, kBars> melody;
    enum class Lead { MusicBox, Celesta, Harp } lead;
    double strum;  // ukulele on every beat
    double harp;   // broken chords in eighths
    double pad;
    double bass;
    bool walking;  // the bass walks in quarters instead of sitting on beats 1 and 3
    double kick, clap, shaker;
    uint64_t seed;
};

// The menu's tune, the one the game has always had, slowed to a stroll.
const Theme kMenu{"BG_sound.mp3",
                  {{{60, false},
                    {67, false},
                    {69, true},
                    {65, false},
                    {60, false},
                    {67, false},
                    {65, false},
                    {67, false},
                    {65, false},
                    {67, false},
                    {64, true},
                    {69, true},
                    {65, false},
                    {60, false},
                    {62, true},
                    {67, false}}},
                  {{{{76, 2}, {79, 2}, {84, 2}, {79, 2}},
                    {{83, 2}, {81, 1}, {79, 1}, {74, 4}},
                    {{72, 2}, {76, 2}, {81, 3}, {79, 1}},
                    {{77, 2}, {76, 1}, {74, 1}, {72, 4}},
                    {{76, 1}, {76, 1}, {79, 2}, {84, 2}, {86, 2}},
                    {{83, 2}, {79, 2}, {74, 2}, {79, 2}},
                    {{81, 2}, {77, 2}, {72, 2}, {81, 2}},
                    {{79, 6}, {-1, 2}},
                    {{81, 1}, {84, 1}, {81, 1}, {77, 1}, {72, 2}, {77, 2}},
                    {{79, 1}, {83, 1}, {86, 1}, {83, 1}, {79, 4}},
                    {{76, 2}, {79, 2}, {83, 2}, {79, 2}},
                    {{81, 3}, {79, 1}, {76, 4}},
                    {{77, 2}, {81, 2}, {84, 2}, {81, 2}},
                    {{79, 2}, {76, 2}, {72, 4}},
                    {{74, 2}, {77, 2}, {81, 2}, {77, 2}},
                    {{79, 2}, {74, 2}, {71, 2}, {74, 2}}}},
                  Theme::Lead::MusicBox,
                  0.12,
                  0.0,
                  0.035,
                  0.24,
                  false,
                  0.22,
                  0.08,
                  0.035,
                  42};

// The spa: F major, long notes on a harp over a pad, like warm water. No beat at all.
const Theme kSpa{"Music_spa.mp3",
                 {{{65, false},
                   {60, false},
                   {62, true},
                   {70, false},
                   {65, false},
                   {69, true},
                   {70, false},
                   {60, false},
                   {62, true},
                   {69, true},
                   {70, false},
                   {65, false},
                   {70, false},
                   {67, true},
                   {65, false},
                   {60, false}}},
                 {{{{72, 4}, {69, 2}, {72, 2}},
                   {{76, 6}, {72, 2}},
                   {{74, 4}, {77, 4}},
                   {{74, 6}, {-1, 2}},
                   {{72, 4}, {77, 2}, {79, 2}},
                   {{81, 6}, {79, 2}},
                   {{77, 4}, {74, 4}},
                   {{72, 6}, {-1, 2}},
                   {{74, 2}, {77, 2}, {81, 4}},
                   {{79, 2}, {76, 2}, {72, 4}},
                   {{74, 4}, {77, 2}, {74, 2}},
                   {{72, 6}, {69, 2}},
                   {{70, 4}, {74, 2}, {77, 2}},
                   {{79, 4}, {74, 4}},
                   {{72, 4}, {69, 4}},
                   {{67, 4}, {70, 2}, {72, 2}}}},
                 Theme::Lead::Harp,
                 0.0,
                 0.10,
                 0.05,
                 0.2,
                 false,
                 0.0,
                 0.0,
                 0.0,
                 7};

// The make-up: G major, a light celesta over plucks and a shaker, a little livelier.
const Theme kMakeup{"Music_makeup.mp3",
                    {{{67, false},
                      {64, true},
                      {60, false},
                      {62, false},
                      {67, false},
                      {71, true},
                      {60, false},
                      {62, false},
                      {64, true},
                      {60, false},
                      {67, false},
                      {62, false},
                      {60, false},
                      {62, false},
                      {64, true},
                      {62, false}}},
                    {{{{79, 2}, {83, 2}, {86, 3}, {83, 1}},
                      {{81, 2}, {79, 2}, {76, 4}},
                      {{79, 2}, {76, 2}, {72, 2}, {76, 2}},
                      {{74, 6}, {-1, 2}},
                      {{79, 2}, {83, 2}, {86, 2}, {88, 2}},
                      {{86, 3}, {83, 1}, {78, 4}},
                      {{76, 2}, {79, 2}, {84, 2}, {81, 2}},
                      {{79, 6}, {-1, 2}},
                      {{83, 1}, {81, 1}, {79, 2}, {76, 2}, {79, 2}},
                      {{84, 2}, {81, 2}, {76, 4}},
                      {{74, 2}, {79, 2}, {83, 2}, {79, 2}},
                      {{78, 4}, {81, 4}},
                      {{79, 2}, {76, 2}, {72, 2}, {76, 2}},
                      {{78, 2}, {81, 2}, {86, 4}},
                      {{83, 3}, {81, 1}, {79, 2}, {76, 2}},
                      {{74, 2}, {78, 2}, {81, 2}, {78, 2}}}},
                    Theme::Lead::Celesta,
                    0.0,
                    0.08,
                    0.03,
                    0.22,
                    false,
                    0.0,
                    0.0,
                    0.04,
                    11};

// The dress-up: B flat major, a music box over a walking bass and a soft brushed beat.
const Theme kDressup{"Music_dressup.mp3",
                     {{{70, false},
                       {67, true},
                       {63, false},
                       {65, false},
                       {70, false},
                       {62, true},
                       {63, false},
                       {65, false},
                       {67, true},
                       {63, false},
                       {70, false},
                       {65, false},
                       {63, false},
                       {62, true},
                       {60, true},
                       {65, false}}},
                     {{{{74, 2}, {77, 2}, {82, 2}, {77, 2}},
                       {{79, 3}, {77, 1}, {74, 4}},
                       {{75, 2}, {79, 2}, {82, 2}, {79, 2}},
                       {{77, 6}, {-1, 2}},
                       {{74, 1}, {77, 1}, {82, 2}, {86, 2}, {82, 2}},
                       {{81, 2}, {77, 2}, {74, 4}},
                       {{75, 2}, {79, 2}, {77, 2}, {75, 2}},
                       {{72, 6}, {-1, 2}},
                       {{79, 2}, {82, 2}, {79, 2}, {75, 2}},
                       {{74, 2}, {75, 2}, {79, 4}},
                       {{77, 2}, {74, 2}, {70, 2}, {74, 2}},
                       {{72, 4}, {77, 4}},
                       {{79, 2}, {75, 2}, {72, 2}, {75, 2}},
                       {{77, 3}, {74, 1}, {69, 4}},
                       {{72, 2}, {75, 2}, {79, 2}, {75, 2}},
                       {{72, 2}, {69, 2}, {65, 2}, {69, 2}}}},
                     Theme::Lead::MusicBox,
                     0.09,
                     0.0,
                     0.04,
                     0.22,
                     true,
                     0.16,
                     0.0,
                     0.05,
                     23};

std::array<int, 3> triad(Chord c) {
    // Keep the voicing between C4 and B4 so the strums sit under the melody.
    std::array<int, 3> t = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
    for (auto& n : t)
        while (n > 71) n -= 12;
    return t;
}

// A soft organ-like pad: three harmonics, slow attack and release, held for `seconds`.
void pad(Buffer& b, double startSec, double freq, double amp, double seconds) {
    const long start = std::lround(startSec * kRate);
    const long hold = std::lround(seconds * kRate);
    const long release = std::lround(0.4 * kRate);
    for (long i = 0; i < hold + release; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.25);
        if (i > hold) env *= 1.0 - static_cast<double>(i - hold) / release;
        const double v =
            std::sin(2 * kPi * freq * t) + 0.3 * std::sin(4 * kPi * freq * t) + 0.1 * std::sin(6 * kPi * freq * t);
        b.add(start + i, amp * env * v);
    }
}

// A round bass note: sine with a touch of second harmonic, soft attack, gentle decay.
void bass(Buffer& b, double startSec, double freq, double amp, double seconds) {
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(seconds * kRate);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.015) * std::exp(-t / 0.55) * std::min(1.0, (n - i) / (0.15 * n));
        b.add(start + i, amp * env * (std::sin(2 * kPi * freq * t) + 0.25 * std::sin(4 * kPi * freq * t)));
    }
}

// A soft kick: a sine falling from 120 to 50 Hz.
void kick(Buffer& b, double startSec, double amp) {
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(0.25 * kRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (50 + 70 * std::exp(-t / 0.03)) / kRate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.09) * std::min(1.0, (n - i) / (0.2 * n));
        b.add(start + i, amp * env * std::sin(phase));
    }
}

// Noise hits: a hand clap (band-passed, longer) or a shaker (high-passed, very short).
void noiseHit(Buffer& b, double startSec, double amp, Biquad f, double tau, Random& rng) {
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(tau * 6 * kRate);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / tau) * std::min(1.0, (n - i) / (0.2 * n));
        b.add(start + i, amp * env * f.step(rng.bipolar()));
    }
}

// One melody note in the theme's lead voice.
void lead(Buffer& b, const Theme& th, double at, int midi, int eighths, Random& rng) {
    const double len = eighths * kEighth;
    switch (th.lead) {
        case Theme::Lead::MusicBox: bell(b, at, midiHz(midi), 0.30, len + 0.45, 0.35 + 0.12 * eighths); break;
        case Theme::Lead::Celesta:  // a bell an octave up, softer, with a round body under it
            bell(b, at, midiHz(midi), 0.22, len + 0.4, 0.3 + 0.1 * eighths);
            bell(b, at, midiHz(midi - 12), 0.10, len + 0.4, 0.4 + 0.1 * eighths);
            break;
        case Theme::Lead::Harp:
            pluck(b, at, midiHz(midi), 0.42, len + 0.8, rng);
            bell(b, at, midiHz(midi), 0.08, len + 0.5, 0.6);
            break;
    }
}

Sound render(const Theme& th) {
    // Exactly 16 bars of samples, so the loop length is a whole number of beats.
    Buffer b(static_cast<size_t>(kBars * 4 * kBeatSamples), true);
    Random rng(th.seed);
    using Kind = Biquad::Kind;

    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = kLead + bar * kBar;

        double t = t0;
        int total = 0;
        for (const Note& n : th.melody[static_cast<size_t>(bar)]) {
            if (n.midi >= 0) lead(b, th, t, n.midi, n.eighths, rng);
            t += n.eighths * kEighth;
            total += n.eighths;
        }
        if (total != 8) {
            std::fprintf(stderr, "soundgen: %s: melody bar %d has %d eighths\n", th.file, bar + 1, total);
            std::exit(1);
        }

        const Chord chord = th.chords[static_cast<size_t>(bar)];
        const auto notes = triad(chord);
        if (th.pad > 0)
            for (int note : notes) pad(b, t0, midiHz(note - 12), th.pad, kBar - 0.05);
        if (th.strum > 0)
            for (int beat = 0; beat < 4; ++beat) {
                const double at = t0 + beat * kBeat;
                const double accent = (beat % 2 == 0) ? th.strum : th.strum * 0.7;
                for (size_t k = 0; k < notes.size(); ++k) pluck(b, at + 0.014 * k, midiHz(notes[k]), accent, 0.6, rng);
            }
        if (th.harp > 0)  // up and down the chord in eighths: 1 3 5 8 5 3 1 3
            for (int e = 0; e < 8; ++e) {
                static constexpr int step[8] = {0, 1, 2, 3, 2, 1, 0, 1};
                const int note = step[e] == 3 ? notes[0] + 12 : notes[static_cast<size_t>(step[e])];
                pluck(b, t0 + e * kEighth, midiHz(note), th.harp * (e == 0 ? 1.0 : 0.8), 1.2, rng);
            }

        const double root = midiHz(chord.root - 24);
        if (th.walking) {
            static constexpr double walk[4] = {1.0, 1.25992, 1.49831, 1.25992};  // root, third, fifth, third
            for (int beat = 0; beat < 4; ++beat)
                bass(b, t0 + beat * kBeat, root * (chord.minor && beat % 2 ? 1.18921 : walk[beat]),
                     th.bass * (beat == 0 ? 1.0 : 0.8), 0.7);
        } else {
            bass(b, t0, root, th.bass, 1.4);
            bass(b, t0 + 2 * kBeat, bar % 2 ? root * 1.5 : root, th.bass * 0.85, 1.4);
        }

        if (th.kick > 0) {
            kick(b, t0, th.kick);
            kick(b, t0 + 2 * kBeat, th.kick * 0.85);
        }
        if (th.clap > 0) {
            noiseHit(b, t0 + kBeat, th.clap, Biquad(Kind::BandPass, 1400, 0.9), 0.04, rng);
            noiseHit(b, t0 + 3 * kBeat, th.clap, Biquad(Kind::BandPass, 1400, 0.9), 0.04, rng);
        }
        if (th.shaker > 0)
            for (int e = 0; e < 8; ++e)
                noiseHit(b, t0 + e * kEighth, e % 2 ? th.shaker : th.shaker * 0.6, Biquad(Kind::HighPass, 6500, 0.7),
                         0.014, rng);
    }
    // A gentle soft clip rounds the odd coinciding peak; the level is set with the other sounds.
    normalise(b, 1.0);
    for (auto& x : b.s) x = static_cast<float>(std::tanh(1.2 * x) / std::tanh(1.2));
    return {th.file, std::move(b), Role::Music};
}

}  // namespace

std::vector<Sound> makeMusic() { return {render(kMenu), render(kSpa), render(kMakeup), render(kDressup)}; }

}  // namespace snd
