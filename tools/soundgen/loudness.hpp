// Integrated loudness in LUFS, the way broadcast and app stores measure it: each channel through
// the K-weighting (a high shelf of +4 dB above about 1.7 kHz and a high pass near 38 Hz), mean
// square over 400 ms blocks that overlap by 75 %, blocks under -70 LUFS dropped, then blocks more
// than 10 LU under the mean of the rest dropped. Header-only: soundgen masters the music with it
// and the tests measure the built files and the recorded mix with the same code.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace loudness {

// The two K-weighting stages for a sample rate, as direct-form biquads.
struct KFilter {
    double b[2][3] = {}, a[2][3] = {};
    double z[2][2] = {};  // each stage's state (transposed direct form II)

    explicit KFilter(double rate) {
        const double pi = 3.14159265358979323846;
        {  // the head's high shelf
            const double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
            const double k = std::tan(pi * f0 / rate);
            const double vh = std::pow(10.0, g / 20.0), vb = std::pow(vh, 0.4996667741545416);
            const double a0 = 1.0 + k / q + k * k;
            b[0][0] = (vh + vb * k / q + k * k) / a0;
            b[0][1] = 2.0 * (k * k - vh) / a0;
            b[0][2] = (vh - vb * k / q + k * k) / a0;
            a[0][1] = 2.0 * (k * k - 1.0) / a0;
            a[0][2] = (1.0 - k / q + k * k) / a0;
        }
        {  // the low cut
            const double f0 = 38.13547087602444, q = 0.5003270373238773;
            const double k = std::tan(pi * f0 / rate);
            const double a0 = 1.0 + k / q + k * k;
            b[1][0] = 1.0;
            b[1][1] = -2.0;
            b[1][2] = 1.0;
            a[1][1] = 2.0 * (k * k - 1.0) / a0;
            a[1][2] = (1.0 - k / q + k * k) / a0;
        }
    }
    double step(double x) {
        for (int s = 0; s < 2; ++s) {
            const double y = b[s][0] * x + z[s][0];
            z[s][0] = b[s][1] * x - a[s][1] * y + z[s][1];
            z[s][1] = b[s][2] * x - a[s][2] * y;
            x = y;
        }
        return x;
    }
};

// Mean square of the K-weighted samples, summed over the channels, in 400 ms blocks every 100 ms.
inline std::vector<double> blocks(const std::vector<float>& s, int channels, double rate) {
    const size_t c = static_cast<size_t>(channels);
    const size_t frames = c ? s.size() / c : 0;
    const size_t block = static_cast<size_t>(0.4 * rate), hop = block / 4;
    std::vector<double> out;
    if (frames < block || hop == 0) return out;
    std::vector<double> hops(frames / hop, 0.0);
    for (size_t ch = 0; ch < c; ++ch) {
        KFilter k(rate);
        for (size_t i = 0; i < hops.size() * hop; ++i) {
            const double y = k.step(s[i * c + ch]);
            hops[i / hop] += y * y;
        }
    }
    for (size_t h = 0; h + 4 <= hops.size(); ++h)
        out.push_back((hops[h] + hops[h + 1] + hops[h + 2] + hops[h + 3]) / static_cast<double>(4 * hop));
    return out;
}

inline double lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0; }

// Integrated loudness of interleaved samples (-1..1) with `channels` channels, in LUFS; -200 for
// silence or a sound shorter than one block.
inline double integrated(const std::vector<float>& s, int channels, double rate) {
    const std::vector<double> z = blocks(s, channels, rate);
    auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t n = 0;
        for (double b : z)
            if (b > 0 && lufs(b) > gate) {
                sum += b;
                ++n;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double first = gatedMean(-70.0);
    if (first <= 0) return -200.0;
    return lufs(gatedMean(lufs(first) - 10.0));
}

// The loudest 400 ms (momentary loudness), in LUFS: a sudden loud note shows here.
inline double momentaryMax(const std::vector<float>& s, int channels, double rate) {
    double most = 0;
    for (double b : blocks(s, channels, rate)) most = std::max(most, b);
    return lufs(most);
}

}  // namespace loudness
