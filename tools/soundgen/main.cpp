// soundgen OUTDIR: synthesises every sound the game plays as 16-bit 44.1 kHz mono WAV in OUTDIR.
// A sound the game names "x.mp3" is written as "x.mp3.wav" for the build to encode to "x.mp3";
// a sound named "x.wav" is written under its own name. Prints level statistics for each sound
// (peak, RMS, active loudness, and for loops how the restart compares with the rest of the sound).
// Exits 1 if a file cannot be written or a sound comes out broken.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "dsp.hpp"

namespace {

void put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((v >> (8 * i)) & 0xff);
        f.write(&c, 1);
    }
}

bool writeWav(const std::filesystem::path& path, const std::vector<float>& s) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, snd::kRate);
    put32(f, snd::kRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (float x : s) {
        const double c = std::clamp(static_cast<double>(x), -1.0, 1.0);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0))));
    }
    return static_cast<bool>(f);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }

    auto sounds = snd::makeEffects();
    sounds.push_back(snd::makeMusic());
    for (auto& s : snd::makeDesktopSounds()) sounds.push_back(std::move(s));

    int failures = 0;
    std::printf("%-26s %7s %4s %8s %8s %9s %9s %9s %9s\n", "sound", "seconds", "loop", "peak dB", "rms dB", "active dB",
                "seam/mean", "seam rank", "edge");
    for (const auto& snd : sounds) {
        const auto st = snd::measure(snd.buffer);
        const double seconds = static_cast<double>(snd.buffer.size()) / snd::kRate;
        const double seamRatio = st.meanCurve > 0 ? st.seam / st.meanCurve : 0;
        const double active = snd::activeRmsDb(snd.buffer);
        if (snd.buffer.loop)
            std::printf("%-26s %7.2f %4s %8.1f %8.1f %9.1f %9.2f %9.3f %9s\n", snd.name.c_str(), seconds, "yes",
                        st.peakDb, st.rmsDb, active, seamRatio, st.seamRank, "-");
        else
            std::printf("%-26s %7.2f %4s %8.1f %8.1f %9.1f %9s %9s %9.4f\n", snd.name.c_str(), seconds, "no", st.peakDb,
                        st.rmsDb, active, "-", "-", st.edge);
        // A broken sound: silent, clipping, or (for a loop) a restart jump far beyond what the
        // sound does anyway between neighbouring samples; a one-shot must start and end quietly.
        bool bad = st.peakDb < -20 || st.peakDb > -0.1;
        if (snd.buffer.loop && st.seam > 4 * st.meanCurve && st.seamRank > 0.999) bad = true;
        if (!snd.buffer.loop && st.edge > 0.02) bad = true;
        if (bad) {
            std::fprintf(stderr, "soundgen: %s failed its level checks\n", snd.name.c_str());
            ++failures;
        }
        const std::string file = endsWith(snd.name, ".mp3") ? snd.name + ".wav" : snd.name;
        if (!writeWav(out / file, snd.buffer.s)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (out / file).c_str());
            ++failures;
        }
    }
    std::printf("soundgen: %zu sounds written to %s\n", sounds.size(), argv[1]);
    return failures == 0 ? 0 : 1;
}
