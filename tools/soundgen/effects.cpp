// The game's sound effects: button clicks, the spa tools (water, steam, lather, towel and cream
// rubbing, plucking) and the sparkle chimes. Loops are built so that every ingredient repeats a
// whole number of times per loop (filtered noise taken as periodic, envelopes and wobbles with
// whole cycles, notes rendered on the circle), which makes the restart seamless.
#include <array>

#include "dsp.hpp"

namespace snd {
namespace {

using Kind = Biquad::Kind;

// A short sine whose pitch glides exponentially from f0 to f1 over `glide` seconds and decays
// with time constant `tau`. Bubble pops, bloops and pips.
void chirp(Buffer& b, double startSec, double f0, double f1, double glide, double tau, double amp) {
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(tau * 7 * kRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, std::min(1.0, t / glide));
        phase += 2 * kPi * f / kRate;
        const double attack = std::min(1.0, t / 0.001);
        const double tail = std::min(1.0, (n - i) / (0.2 * n));
        b.add(start + i, amp * attack * tail * std::exp(-t / tau) * std::sin(phase));
    }
}

// A burst of band-passed noise: ticks and snips.
void tick(Buffer& b, double startSec, double freq, double q, double seconds, double amp, Random& rng) {
    Biquad f(Kind::BandPass, freq, q);
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(seconds * 4 * kRate);  // let the filter ring out
    const long burst = std::lround(seconds * kRate);
    for (long i = 0; i < n; ++i) {
        const double ramp = std::min(1.0, i / (0.0005 * kRate));  // no hard step at the very start
        const double x = i < burst ? ramp * rng.bipolar() * (1.0 - static_cast<double>(i) / burst) : 0.0;
        b.add(start + i, amp * f.step(x));
    }
}

// Periodic envelope of `strokes` rubbing strokes per loop: silent at the loop point and between
// strokes, so the sound also starts and ends softly when played once.
double strokes(size_t i, size_t n, int count) {
    const double s = std::sin(kPi * count * static_cast<double>(i) / n);
    return s * s;
}

// Slow periodic "grain": low-passed noise, taken as periodic, scaled to 0..1 around `centre`.
std::vector<float> grain(size_t n, double cutoff, Random& rng) {
    auto g = filtered(noise(n, rng), Biquad(Kind::LowPass, cutoff, 0.7), true);
    double m = 0;
    for (float x : g) m = std::max(m, static_cast<double>(std::fabs(x)));
    for (auto& x : g) x = static_cast<float>(x / (m > 0 ? m : 1.0));
    return g;
}

Sound click() {
    Buffer b(0.14, false);
    Random rng(1);
    chirp(b, 0.0, 520, 1250, 0.03, 0.022, 0.9);  // a round, rising "bloop"
    tick(b, 0.0, 3800, 1.2, 0.003, 0.5, rng);    // the crisp edge of the press
    return {"click_btn.mp3", std::move(b), Role::Touch};
}

// The tweezers and the pimple remover. A sweep over the pimples pops one a frame, so the snip is
// over within a frame (about 15 ms): quick pops then sound as quick snips, not a pile of copies
// ringing on top of one another.
Sound pluckSnip() {
    Buffer b(0.05, false);
    Random rng(2);
    tick(b, 0.0, 5200, 2.0, 0.003, 0.7, rng);        // the tweezers close
    chirp(b, 0.002, 2300, 1500, 0.006, 0.003, 0.6);  // and the hair lets go: a tiny "pip"
    return {"plucker_eyebro cut.mp3", std::move(b), Role::Touch};
}

// Shampoo lather: two squishy strokes of mid-band noise with bubbles popping along.
Sound shampoo() {
    Buffer b(1.6, true);
    const size_t n = b.size();
    Random rng(3);
    const auto wet = filtered(noise(n, rng), Biquad(Kind::BandPass, 1500, 0.8), true);
    const auto fizz = filtered(noise(n, rng), Biquad(Kind::BandPass, 3800, 1.5), true);
    const auto g = grain(n, 25, rng);
    for (size_t i = 0; i < n; ++i) {
        const double env = strokes(i, n, 2);
        b.s[i] = static_cast<float>(env * (0.65 + 0.35 * g[i]) * (wet[i] + 0.5 * fizz[i]));
    }
    for (int k = 0; k < 22; ++k) {
        const double t = rng.range(0, 1.6);
        const double env = strokes(static_cast<size_t>(t * kRate) % n, n, 2);
        const double f0 = rng.range(1100, 2900);
        chirp(b, t, f0, f0 * 1.7, 0.012, 0.006, env * rng.range(0.15, 0.35));
    }
    return {"shampoo.mp3", std::move(b), Role::Tool};
}

// Towel rub: a back-and-forth stroke of soft broadband friction.
Sound towel() {
    Buffer b(0.72, true);
    const size_t n = b.size();
    Random rng(4);
    auto x = filtered(noise(n, rng), Biquad(Kind::LowPass, 2600, 0.7), true);
    x = filtered(x, Biquad(Kind::HighPass, 280, 0.7), true);
    const auto g = grain(n, 70, rng);  // the cloth catching and slipping
    for (size_t i = 0; i < n; ++i)
        b.s[i] = static_cast<float>(strokes(i, n, 2) * (0.55 + 0.45 * std::fabs(g[i])) * x[i]);
    return {"rubb.mp3", std::move(b), Role::Tool};
}

// Cream rub: a soft, wet "wah" whose band follows the brush back and forth, with little squelches.
Sound cream() {
    Buffer b(0.72, true);
    const size_t n = b.size();
    Random rng(5);
    const auto src = noise(n, rng);
    Biquad wah;
    std::vector<float> y(n);
    for (int pass = 0; pass < 2; ++pass) {  // first pass settles the filter on the loop's end
        for (size_t i = 0; i < n; ++i) {
            if (i % 16 == 0) {
                const double pos = 0.5 - 0.5 * std::cos(2 * kPi * 2 * static_cast<double>(i) / n);
                wah.set(Kind::BandPass, 450 + 900 * pos, 2.5);
            }
            y[i] = static_cast<float>(wah.step(src[i]));
        }
    }
    const auto body = filtered(src, Biquad(Kind::LowPass, 380, 0.7), true);
    for (size_t i = 0; i < n; ++i) b.s[i] = static_cast<float>(strokes(i, n, 2) * (y[i] + 0.8 * body[i]));
    for (int k = 0; k < 4; ++k) {
        const double t = 0.09 + 0.18 * k + rng.range(-0.02, 0.02);
        const double env = strokes(static_cast<size_t>(t * kRate) % n, n, 2);
        chirp(b, t, 900, 420, 0.04, 0.02, 0.25 * env);
    }
    return {"crem rub.mp3", std::move(b), Role::Tool};
}

// The shower: steady splashing water: hiss, a mid wash and a little rumble, with droplets hitting.
Sound shower() {
    Buffer b(4.0, true);
    const size_t n = b.size();
    Random rng(6);
    const auto hiss = filtered(noise(n, rng), Biquad(Kind::HighPass, 2200, 0.7), true);
    const auto wash = filtered(noise(n, rng), Biquad(Kind::BandPass, 850, 0.7), true);
    const auto rumble = filtered(noise(n, rng), Biquad(Kind::LowPass, 260, 0.7), true);
    for (size_t i = 0; i < n; ++i) {
        const double wobble = 1.0 + 0.08 * std::sin(2 * kPi * 3 * static_cast<double>(i) / n);
        b.s[i] = static_cast<float>(wobble * (0.45 * hiss[i] + 0.8 * wash[i] + 0.6 * rumble[i]));
    }
    for (int k = 0; k < 420; ++k) {
        const double f = rng.range(1500, 6000);
        chirp(b, rng.range(0, 4.0), f, f * 0.8, 0.004, 0.003, rng.range(0.03, 0.14));
    }
    return {"spa_shower.mp3", std::move(b), Role::Ambience};
}

// The steamer: a soft, airy hiss that swells gently twice per loop.
Sound steam() {
    Buffer b(4.0, true);
    const size_t n = b.size();
    Random rng(7);
    auto hiss = filtered(noise(n, rng), Biquad(Kind::HighPass, 2600, 0.7), true);
    hiss = filtered(hiss, Biquad(Kind::LowPass, 9000, 0.7), true);
    const auto whoosh = filtered(noise(n, rng), Biquad(Kind::BandPass, 1200, 0.5), true);
    for (size_t i = 0; i < n; ++i) {
        const double swell = 0.7 + 0.3 * strokes(i, n, 2);
        b.s[i] = static_cast<float>(swell * (hiss[i] + 0.35 * whoosh[i]));
    }
    return {"spa_steam.mp3", std::move(b), Role::Ambience};
}

// Bright pentatonic notes (C major) for sparkles, C6 upwards.
constexpr std::array<int, 9> kSparkleNotes = {84, 86, 88, 91, 93, 96, 98, 100, 103};

// The shine wand's loop: twinkles falling at random on a sixteenth grid, one bar of 2 s.
Sound twinkleLoop() {
    Buffer b(2.0, true);
    const size_t n = b.size();
    Random rng(8);
    for (int k = 0; k < 16; ++k) {
        if (rng.unit() < 0.25) continue;  // leave some gaps so it breathes
        const double t = k * 0.125 + rng.range(0.0, 0.02);
        const int note = kSparkleNotes[static_cast<size_t>(rng.unit() * kSparkleNotes.size())];
        bell(b, t, midiHz(note), rng.range(0.2, 0.4), 0.7, 0.22);
    }
    const auto air = filtered(noise(n, rng), Biquad(Kind::HighPass, 7000, 0.7), true);
    for (size_t i = 0; i < n; ++i)
        b.s[i] += static_cast<float>(0.03 * (0.6 + 0.4 * std::sin(2 * kPi * 4 * static_cast<double>(i) / n)) * air[i]);
    return {"particle sound.wav", std::move(b), Role::Tool};
}

// A task done or an item chosen: a quick rising arpeggio of chimes with a shimmer on top. It is
// short, since tasks can end a moment apart and each brings its own: a pile of long rings would
// drown the next touch.
Sound sparkleBurst() {
    Buffer b(0.9, false);
    Random rng(9);
    constexpr std::array<int, 6> arpeggio = {84, 88, 91, 96, 100, 103};
    for (size_t k = 0; k < arpeggio.size(); ++k) bell(b, 0.055 * k, midiHz(arpeggio[k]), 0.5 - 0.04 * k, 0.7, 0.18);
    bell(b, 0.33, midiHz(108), 0.18, 0.55, 0.14);
    bell(b, 0.38, midiHz(103), 0.15, 0.5, 0.14);
    Biquad air(Kind::HighPass, 6500, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env =
            std::min(1.0, t / 0.04) * std::exp(-t / 0.18) * std::min(1.0, (b.size() - i) / (0.2 * b.size()));
        b.s[i] += static_cast<float>(0.06 * env * air.step(rng.bipolar()));
    }
    return {"particle sound dress.mp3", std::move(b), Role::Touch};
}

}  // namespace

std::vector<Sound> makeEffects() {
    std::vector<Sound> v;
    v.push_back(click());
    v.push_back(pluckSnip());
    v.push_back(shampoo());
    v.push_back(towel());
    v.push_back(cream());
    v.push_back(shower());
    v.push_back(steam());
    v.push_back(twinkleLoop());
    v.push_back(sparkleBurst());
    return v;
}

}  // namespace snd
