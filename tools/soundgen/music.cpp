// The background music: a cheerful 16-bar tune in C major at 120 beats a minute (32 s), a
// music-box melody over ukulele strums, a soft pad, a round bass and a light beat. It is rendered
// on a circle of exactly 16 bars, so notes still ringing at the end come back in at the start and
// the loop has no seam; the last bar sits on G and leads back into the opening C.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "dsp.hpp"

namespace snd {
namespace {

constexpr double kBeat = 0.5;  // seconds: 120 beats a minute, a beat is exactly 22050 samples
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr double kEighth = kBeat / 2;

struct Chord {
    int root;    // MIDI note of the root, octave 4 (C4 = 60)
    bool minor;  // minor third instead of major
};

// One chord per bar (bar 15 holds Dm, bar 16 G back to the start).
constexpr std::array<Chord, kBars> kChords = {{
    {60, false},
    {67, false},
    {69, true},
    {65, false},  // C  G  Am F
    {60, false},
    {67, false},
    {65, false},
    {67, false},  // C  G  F  G
    {65, false},
    {67, false},
    {64, true},
    {69, true},  // F  G  Em Am
    {65, false},
    {60, false},
    {62, true},
    {67, false},  // F  C  Dm G
}};

struct Note {
    int midi;     // -1 for a rest
    int eighths;  // length
};

// The melody, bar by bar; every bar adds up to eight eighths.
const std::array<std::vector<Note>, kBars> kMelody = {{
    {{76, 2}, {79, 2}, {84, 2}, {79, 2}},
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
    {{79, 2}, {74, 2}, {71, 2}, {74, 2}},
}};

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
    const long release = std::lround(0.3 * kRate);
    for (long i = 0; i < hold + release; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.12);
        if (i > hold) env *= 1.0 - static_cast<double>(i - hold) / release;
        const double v =
            std::sin(2 * kPi * freq * t) + 0.3 * std::sin(4 * kPi * freq * t) + 0.1 * std::sin(6 * kPi * freq * t);
        b.add(start + i, amp * env * v);
    }
}

// A round bass note: sine with a touch of second harmonic, quick attack, gentle decay.
void bass(Buffer& b, double startSec, double freq, double amp, double seconds) {
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(seconds * kRate);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.008) * std::exp(-t / 0.45) * std::min(1.0, (n - i) / (0.15 * n));
        b.add(start + i, amp * env * (std::sin(2 * kPi * freq * t) + 0.25 * std::sin(4 * kPi * freq * t)));
    }
}

// A soft kick: a sine falling from 140 to 50 Hz.
void kick(Buffer& b, double startSec, double amp) {
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(0.25 * kRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (50 + 90 * std::exp(-t / 0.03)) / kRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.09) * std::min(1.0, (n - i) / (0.2 * n));
        b.add(start + i, amp * env * std::sin(phase));
    }
}

// Noise hits: a hand clap (band-passed, longer) or a shaker (high-passed, very short).
void noiseHit(Buffer& b, double startSec, double amp, Biquad f, double tau, Random& rng) {
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(tau * 6 * kRate);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / tau) * std::min(1.0, (n - i) / (0.2 * n));
        b.add(start + i, amp * env * f.step(rng.bipolar()));
    }
}

}  // namespace

Sound makeMusic() {
    // Exactly 16 bars of samples, so the loop length is a whole number of beats.
    Buffer b(static_cast<size_t>(kBars * 4 * 22050), true);
    Random rng(42);
    using Kind = Biquad::Kind;

    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * kBar;

        // Melody on the music box.
        double t = t0;
        int total = 0;
        for (const Note& n : kMelody[bar]) {
            if (n.midi >= 0) {
                const double len = n.eighths * kEighth;
                bell(b, t, midiHz(n.midi), 0.34, len + 0.35, 0.3 + 0.12 * n.eighths);
            }
            t += n.eighths * kEighth;
            total += n.eighths;
        }
        if (total != 8) {
            std::fprintf(stderr, "soundgen: melody bar %d has %d eighths\n", bar + 1, total);
            std::exit(1);
        }

        // Chords: a quiet pad for the whole bar and a ukulele strum on every beat.
        const auto chord = triad(kChords[bar]);
        for (int note : chord) pad(b, t0, midiHz(note - 12), 0.035, kBar - 0.05);
        for (int beat = 0; beat < 4; ++beat) {
            const double strum = t0 + beat * kBeat;
            const double accent = (beat % 2 == 0) ? 0.16 : 0.11;
            for (size_t k = 0; k < chord.size(); ++k) pluck(b, strum + 0.012 * k, midiHz(chord[k]), accent, 0.45, rng);
        }

        // Bass on beats 1 and 3: root, then root or fifth.
        const double root = midiHz(kChords[bar].root - 24);
        bass(b, t0, root, 0.3, 0.9);
        bass(b, t0 + 2 * kBeat, bar % 2 ? root * 1.5 : root, 0.26, 0.9);

        // Light beat: kick on 1 and 3, clap on 2 and 4, shaker on every eighth.
        kick(b, t0, 0.38);
        kick(b, t0 + 2 * kBeat, 0.32);
        noiseHit(b, t0 + kBeat, 0.16, Biquad(Kind::BandPass, 1600, 0.9), 0.035, rng);
        noiseHit(b, t0 + 3 * kBeat, 0.16, Biquad(Kind::BandPass, 1600, 0.9), 0.035, rng);
        for (int e = 0; e < 8; ++e)
            noiseHit(b, t0 + e * kEighth, e % 2 ? 0.07 : 0.04, Biquad(Kind::HighPass, 7000, 0.7), 0.012, rng);
    }

    // A gentle soft clip keeps the odd coinciding peak round, then the music takes its place in
    // the mix, under the effects.
    normalise(b, 1.0);
    for (auto& x : b.s) x = static_cast<float>(std::tanh(1.3 * x) / std::tanh(1.3));
    master(b, kMusicLevel);
    return {"BG_sound.mp3", std::move(b)};
}

}  // namespace snd
