// soundgen's small synthesis kit: a mono sample buffer that can wrap around (for loops), a seeded
// random source, RBJ biquad filters and a few instrument voices. Everything is plain values; no
// state is shared between sounds.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A sound being made. A looping sound is rendered on a circle: whatever rings past the end comes
// back in at the start, so the last sample leads straight into the first.
struct Buffer {
    std::vector<float> s;
    bool loop = false;

    Buffer(double seconds, bool looping) : s(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), loop(looping) {}
    Buffer(size_t samples, bool looping) : s(samples, 0.0f), loop(looping) {}

    size_t size() const { return s.size(); }

    // Adds v at sample index i; wraps for loops, drops what falls off the end of a one-shot.
    void add(long i, double v) {
        const long n = static_cast<long>(s.size());
        if (loop) {
            i %= n;
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        s[static_cast<size_t>(i)] += static_cast<float>(v);
    }
};

// xorshift64*: small, fast and the same on every machine, so the sounds never change by accident.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Uniform in [-1, 1).
    double bipolar() { return unit() * 2.0 - 1.0; }

private:
    uint64_t state_;
};

// One RBJ-cookbook biquad section.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Kind kind, double freq, double q) { set(kind, freq, q); }

    void set(Kind kind, double freq, double q) {
        const double w = 2.0 * kPi * freq / kRate;
        const double cw = std::cos(w), sw = std::sin(w);
        const double alpha = sw / (2.0 * q);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case Kind::LowPass:
                b0 = (1 - cw) / 2;
                b1 = 1 - cw;
                b2 = (1 - cw) / 2;
                break;
            case Kind::HighPass:
                b0 = (1 + cw) / 2;
                b1 = -(1 + cw);
                b2 = (1 + cw) / 2;
                break;
            case Kind::BandPass:  // peak gain 0 dB
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cw / a0;
        a2_ = (1 - alpha) / a0;
    }

    double step(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs a filter over a whole signal. For a loop the signal is taken as periodic: a first pass
// settles the filter on the end of the loop, the second pass writes, so the output is periodic too
// and no seam appears where the loop restarts.
inline std::vector<float> filtered(const std::vector<float>& in, Biquad f, bool periodic) {
    std::vector<float> out(in.size());
    if (periodic)
        for (float x : in) f.step(x);
    for (size_t i = 0; i < in.size(); ++i) out[i] = static_cast<float>(f.step(in[i]));
    return out;
}

// White noise of n samples.
inline std::vector<float> noise(size_t n, Random& rng) {
    std::vector<float> v(n);
    for (auto& x : v) x = static_cast<float>(rng.bipolar());
    return v;
}

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A bell-like tone: a few harmonic partials, each decaying on its own (higher ones faster), with a
// 3 ms attack. Good for music-box melodies and sparkles. Rings for `seconds`, fading in the last 20%.
inline void bell(Buffer& b, double startSec, double freq, double amp, double seconds, double decay) {
    static constexpr double partial[4] = {1.0, 2.0, 3.0, 4.16};
    static constexpr double level[4] = {1.0, 0.35, 0.12, 0.08};
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(seconds * kRate);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.003);
        const double tail = std::min(1.0, (n - i) / (0.2 * n));
        double v = 0;
        for (int p = 0; p < 4; ++p) {
            const double f = freq * partial[p];
            if (f > 18000) break;
            v += level[p] * std::exp(-t * (p + 1) / decay) * std::sin(2 * kPi * f * t);
        }
        b.add(start + i, amp * attack * tail * v);
    }
}

// A plucked string (Karplus-Strong): a burst of soft noise one period long, fed back through a
// fractional delay and a two-point average (which adds half a sample), lightly damped on each pass,
// so the pitch is exact. Sounds like a small ukulele string.
inline void pluck(Buffer& b, double startSec, double freq, double amp, double seconds, Random& rng) {
    const double delay = kRate / freq - 0.5;
    const long period = static_cast<long>(delay);
    const double frac = delay - period;
    const long start = std::lround(startSec * kRate);
    const long n = std::lround(seconds * kRate);
    std::vector<double> y(static_cast<size_t>(n));
    double prev = 0;
    for (long i = 0; i < n; ++i) {
        double v;
        if (i <= period + 1) {  // the excitation: a gently low-passed burst, rounder than raw noise
            prev = 0.5 * prev + 0.5 * rng.bipolar();
            v = prev;
        } else {
            // y at i - delay and i - delay - 1, read with linear interpolation
            auto at = [&](long k) {
                return (1 - frac) * y[static_cast<size_t>(k)] + frac * y[static_cast<size_t>(k - 1)];
            };
            v = 0.4985 * (at(i - period) + at(i - period - 1));
        }
        y[static_cast<size_t>(i)] = v;
        const double tail = std::min(1.0, (n - i) / (0.15 * n));
        b.add(start + i, amp * tail * v);
    }
}

// Level statistics of a finished sound, printed by soundgen so the sounds can be checked by eye.
// The seam of a loop is judged by the second differences across the restart (|s[0] - 2 s[n-1] +
// s[n-2]| and |s[1] - 2 s[0] + s[n-1]|): a jump and a kink both show in them, and it is compared with the same measure
// everywhere inside the sound, so noise and tones are judged alike.
struct Stats {
    double peakDb = 0, rmsDb = 0;
    double seam = 0;       // second difference across the restart of a loop
    double meanCurve = 0;  // mean second difference inside the sound
    double seamRank = 0;   // share of inner second differences no larger than the seam; ~1.0 is a click
    double edge = 0;       // max(|first|, |last|) for a one-shot: should be near silent
};

inline Stats measure(const Buffer& b) {
    Stats st;
    const auto& s = b.s;
    const size_t n = s.size();
    if (n < 3) return st;
    double peak = 0, sum = 0, curves = 0;
    for (size_t i = 0; i < n; ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
        sum += static_cast<double>(s[i]) * s[i];
    }
    auto curve = [&](size_t i) { return std::fabs(static_cast<double>(s[i + 1]) - 2.0 * s[i] + s[i - 1]); };
    for (size_t i = 1; i + 1 < n; ++i) curves += curve(i);
    // Both second differences that straddle the restart: around the last sample and the first.
    st.seam = std::max(std::fabs(static_cast<double>(s[0]) - 2.0 * s[n - 1] + s[n - 2]),
                       std::fabs(static_cast<double>(s[1]) - 2.0 * s[0] + s[n - 1]));
    size_t below = 0;
    for (size_t i = 1; i + 1 < n; ++i) below += curve(i) <= st.seam;
    auto db = [](double v) { return v > 0 ? 20.0 * std::log10(v) : -999.0; };
    st.peakDb = db(peak);
    st.rmsDb = db(std::sqrt(sum / n));
    st.meanCurve = curves / (n - 2);
    st.seamRank = static_cast<double>(below) / (n - 2);
    st.edge = std::max(std::fabs(s.front()), std::fabs(s.back()));
    return st;
}

// Scales the sound so its peak is `peak` (linear, 0..1).
inline void normalise(Buffer& b, double peak) {
    double m = 0;
    for (float x : b.s) m = std::max(m, static_cast<double>(std::fabs(x)));
    if (m <= 0) return;
    const double k = peak / m;
    for (auto& x : b.s) x = static_cast<float>(x * k);
}

// Loudness of a sound's active part: the root mean square of its 10 ms stretches that come within
// 20 dB of its loudest, so a chime is judged by its ring and not by the silence it dies into.
// In dB of full scale.
inline double activeRmsDb(const Buffer& b) {
    const size_t window = kRate / 100;
    std::vector<double> power;
    for (size_t at = 0; at + window <= b.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += static_cast<double>(b.s[i]) * b.s[i];
        power.push_back(sum / window);
    }
    if (power.empty()) return -999.0;
    const double floor = *std::max_element(power.begin(), power.end()) * 0.01;
    double sum = 0;
    size_t n = 0;
    for (double w : power)
        if (w >= floor && w > 0) {
            sum += w;
            ++n;
        }
    return n ? 10.0 * std::log10(sum / n) : -999.0;
}

// A brick-wall limiter. The gain at each sample is the least that every peak within `hold`
// seconds of it needs to stay under `ceiling`, averaged over the same span: no sample passes the
// ceiling (each peak lies inside every window that is averaged at it) and the gain glides instead
// of stepping. A loop is limited around its circle, so its restart stays as it was.
inline void limit(Buffer& b, double ceiling, double hold = 0.0025) {
    const long n = static_cast<long>(b.size());
    const long h = std::max(1L, std::lround(hold * kRate));
    std::vector<double> need(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        const double a = std::fabs(static_cast<double>(b.s[i]));
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    auto at = [&](const std::vector<double>& v, long i) {
        if (b.loop) return v[static_cast<size_t>(((i % n) + n) % n)];
        return i < 0 || i >= n ? 1.0 : v[static_cast<size_t>(i)];
    };
    // The least need within h of each sample; only the neighbourhood of a peak is touched.
    std::vector<double> held(b.size(), 1.0);
    for (long i = 0; i < n; ++i) {
        if (need[static_cast<size_t>(i)] >= 1.0) continue;
        for (long j = i - h; j <= i + h; ++j) {
            const long k = b.loop ? ((j % n) + n) % n : j;
            if (k < 0 || k >= n) continue;
            held[static_cast<size_t>(k)] = std::min(held[static_cast<size_t>(k)], need[static_cast<size_t>(i)]);
        }
    }
    // A running mean of the held gain over 2h + 1 samples.
    double sum = 0;
    for (long j = -h; j <= h; ++j) sum += at(held, j);
    const double span = static_cast<double>(2 * h + 1);
    for (long i = 0; i < n; ++i) {
        b.s[static_cast<size_t>(i)] = static_cast<float>(b.s[static_cast<size_t>(i)] * sum / span);
        sum += at(held, i + h + 1) - at(held, i - h);
    }
}

// Mastering: brings the sound's active part to `activeDb` and limits its peaks to `ceilingDb`.
// Limiting takes a little loudness off, so the two alternate until the loudness holds.
inline void master(Buffer& b, double activeDb, double ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    for (int pass = 0; pass < 16; ++pass) {
        const double now = activeRmsDb(b);
        if (now < -900) return;
        const double k = std::pow(10.0, (activeDb - now) / 20.0);
        if (pass > 0 && std::fabs(k - 1.0) < 0.002) break;
        for (auto& x : b.s) x = static_cast<float>(x * k);
        limit(b, ceiling);
    }
}

// What a sound is for, which sets how loud it is made (main.cpp holds the levels).
enum class Role {
    Music,     // the themes: the bed everything else sits on
    Touch,     // the answer to a tap: clicks, snips, chimes, the gate, the camera; well above the music
    Tool,      // a tool working under the finger: lather, rubbing, the shine wand; a little above it
    Ambience,  // the room a tool makes: the shower's water and the steamer; under the music
};

// A named sound as the game asks for it.
struct Sound {
    std::string name;
    Buffer buffer;
    Role role = Role::Touch;
};

std::vector<Sound> makeEffects();
// desktop.cpp: the grown-ups' gate and the camera shutter.
std::vector<Sound> makeDesktopSounds();
// music.cpp: the menu's theme and one for each activity.
std::vector<Sound> makeMusic();

}  // namespace snd
