// The sounds of the desktop additions: the grown-ups' gate appearing (a soft question of two bell
// notes), the gate passed (a bright rising arpeggio) and the camera's shutter (two mechanical
// clicks with a short whirr between).
#include "common/CommonLook.hpp"
#include "dsp.hpp"

namespace snd {
namespace {

// A burst of band-passed noise, decaying linearly over `seconds`.
void noiseClick(Buffer& b, double startSec, double freq, double q, double seconds, double amp, Random& rng) {
    Biquad f(Biquad::Kind::BandPass, freq, q);
    const long start = std::lround(startSec * kRate);
    const long burst = std::lround(seconds * kRate);
    const long n = burst * 4;  // the filter rings out
    for (long i = 0; i < n; ++i) {
        const double ramp = std::min(1.0, i / (0.0005 * kRate));
        const double x = i < burst ? ramp * rng.bipolar() * (1.0 - static_cast<double>(i) / burst) : 0.0;
        b.add(start + i, amp * f.step(x));
    }
}

// The fade that every one-shot ends with, so it stops without a click.
void fadeTail(Buffer& b, double seconds) {
    const size_t n = std::min(b.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) b.s[b.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / n);
}

Sound gateShow() {
    Buffer b(1.0, false);
    bell(b, 0.0, midiHz(79), 0.6, 0.9, 0.35);   // G5
    bell(b, 0.16, midiHz(84), 0.5, 0.8, 0.35);  // C6, a gentle "hm?"
    fadeTail(b, 0.05);
    return {look::kGateShowSound, std::move(b), Role::Touch};
}

Sound gatePass() {
    Buffer b(1.2, false);
    const double notes[] = {72, 76, 79, 84, 88};  // C major, upwards
    for (int i = 0; i < 5; ++i) bell(b, 0.07 * i, midiHz(notes[i]), 0.55, 1.0 - 0.07 * i, 0.3);
    fadeTail(b, 0.05);
    return {look::kGatePassSound, std::move(b), Role::Touch};
}

Sound shutter() {
    Buffer b(0.36, false);
    Random rng(77);
    noiseClick(b, 0.0, 2400, 1.4, 0.012, 0.9, rng);  // the shutter opens
    // A short whirr as the film winds on.
    Biquad whirr(Biquad::Kind::BandPass, 900, 2.0);
    const long from = std::lround(0.04 * kRate), len = std::lround(0.09 * kRate);
    for (long i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / len;
        const double env = std::sin(kPi * t) * (0.6 + 0.4 * std::sin(2 * kPi * 60 * i / kRate));
        b.add(from + i, 0.35 * env * whirr.step(rng.bipolar()));
    }
    noiseClick(b, 0.14, 3200, 1.6, 0.010, 0.8, rng);  // and closes
    fadeTail(b, 0.04);
    return {look::kCameraSound, std::move(b), Role::Touch};
}

}  // namespace

std::vector<Sound> makeDesktopSounds() { return {gateShow(), gatePass(), shutter()}; }

}  // namespace snd
