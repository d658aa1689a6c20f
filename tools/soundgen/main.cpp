// soundgen OUTDIR LAME: synthesises every sound the game plays, masters it and writes it to OUTDIR:
// a sound the game names "x.mp3" is encoded by LAME to "x.mp3", one named "x.wav" is written as
// 16-bit 44.1 kHz mono WAV. Every sound is mastered by one path: its loudness set by its role, its
// peaks limited, and for an MP3 the peak measured again on the decoded file (encoding adds up to
// a few dB to the peaks), the limit lowered and the sound encoded again until the decoded file
// keeps under -1 dBFS too. Prints level statistics for each sound (peak before and after encoding,
// RMS, active loudness, integrated loudness, and for loops how the restart compares with the rest).
// Exits 1 if a file cannot be written or encoded, or a sound comes out broken.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dsp.hpp"
#include "loudness.hpp"

extern char** environ;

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

// Every second sample, after a half-band low-pass (a Hann-windowed sinc, 31 taps) takes away what
// the lower rate cannot hold. A loop is filtered round its seam, as it plays.
std::vector<float> halfRate(const std::vector<float>& s, bool loop) {
    constexpr int kHalf = 15;
    double taps[2 * kHalf + 1], sum = 0;
    for (int n = -kHalf; n <= kHalf; ++n) {
        const double x = 0.5 * n, sinc = n == 0 ? 1.0 : std::sin(snd::kPi * x) / (snd::kPi * x);
        const double hann = 0.5 + 0.5 * std::cos(snd::kPi * n / (kHalf + 1));
        sum += taps[n + kHalf] = sinc * hann;
    }
    std::vector<float> out(s.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        double acc = 0;
        for (int n = -kHalf; n <= kHalf; ++n) {
            long at = long(2 * i) + n;
            if (loop) at = (at + long(s.size())) % long(s.size());
            if (at >= 0 && size_t(at) < s.size()) acc += taps[n + kHalf] * s[size_t(at)];
        }
        out[i] = float(acc / sum);
    }
    return out;
}

// A 16-bit mono WAV at `rate`.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& s, uint32_t rate = snd::kRate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, rate);
    put32(f, rate * 2);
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

// The peak that no decoded file passes, and the one soundgen aims a little under, so that any MP3
// decoder (they round differently) stays under the first.
constexpr double kFilePeakDb = -1.0;
constexpr double kAimPeakDb = -1.3;

// The levels of the mix, in one place. The themes and the steady loops of the tools are set by
// integrated loudness as they play (one channel on two speakers, K-weighted, so a hiss counts as
// loud as it sounds); a tap's answer, too short for that measure, by the loudness of its active
// part in dB of full scale, against the themes' active loudness of about -22 dB. A tap's answer
// stands well above the music so it is never lost, a tool under the finger just above it, and the
// room sounds (water, steam) sit under it.
constexpr double kMusicLufs = -19.5;
struct RoleLevel {
    snd::Role role;
    double target;
    bool lufs;  // the target is integrated loudness, else active loudness in dBFS
};
constexpr RoleLevel kLevels[] = {
    {snd::Role::Music, kMusicLufs, true},
    {snd::Role::Touch, -16.0, false},
    {snd::Role::Tool, -18.5, true},
    {snd::Role::Ambience, -23.5, true},
};

RoleLevel levelOf(snd::Role role) {
    for (const auto& l : kLevels)
        if (l.role == role) return l;
    return kLevels[1];
}

// Loudness of a mono sound played on both speakers, in LUFS; a loop is measured twice round.
double playedLufs(const snd::Buffer& b) {
    std::vector<float> s = b.s;
    if (b.loop) s.insert(s.end(), b.s.begin(), b.s.end());
    return loudness::integrated(s, 1, snd::kRate) + 3.0103;
}

// Brings a sound to `lufs` with its peaks under `ceilingDb`.
void masterLufs(snd::Buffer& b, double lufs, double ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    for (int pass = 0; pass < 16; ++pass) {
        const double now = playedLufs(b);
        if (now < -100) return;
        const double k = std::pow(10.0, (lufs - now) / 20.0);
        if (pass > 0 && std::fabs(k - 1.0) < 0.002) break;
        for (auto& x : b.s) x = static_cast<float>(x * k);
        snd::limit(b, ceiling);
    }
}

void master(snd::Buffer& b, snd::Role role, double ceilingDb) {
    const RoleLevel l = levelOf(role);
    if (l.lufs)
        masterLufs(b, l.target, ceilingDb);
    else
        snd::master(b, l.target, ceilingDb);
}

// Runs a program with its arguments as they are (no shell); true if it exits 0.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The peak of a 16-bit PCM WAV file in dBFS (+999 if it cannot be read).
double wavPeakDb(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
    };
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0) return 999.0;
    for (size_t at = 12; at + 8 <= d.size();) {
        const size_t len = u32(at + 4);
        if (std::memcmp(&d[at], "data", 4) == 0) {
            int peak = 0;
            for (size_t i = at + 8; i + 1 < d.size() && i < at + 8 + len; i += 2)
                peak = std::max(peak, std::abs(int(int16_t(uint16_t(d[i] | d[i + 1] << 8)))));
            return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -999.0;
        }
        at += 8 + len + (len & 1);
    }
    return 999.0;
}

// lame's variable-bitrate quality (0 best, 9 smallest) and the encoded sample rate.
constexpr const char* kLameQuality = "8";
constexpr const char* kLameRateKhz = "22.05";

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen OUTDIR LAME\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string lame = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }

    auto sounds = snd::makeEffects();
    for (auto& s : snd::makeMusic()) sounds.push_back(std::move(s));
    for (auto& s : snd::makeDesktopSounds()) sounds.push_back(std::move(s));

    int failures = 0;
    std::printf("%-26s %7s %4s %8s %8s %8s %9s %7s %9s %9s %9s\n", "sound", "seconds", "loop", "peak dB", "file dB",
                "rms dB", "active dB", "LUFS", "seam/mean", "seam rank", "edge");
    for (auto& snd : sounds) {
        const bool mp3 = endsWith(snd.name, ".mp3");
        const snd::Buffer raw = snd.buffer;
        double ceiling = kAimPeakDb, filePeak = 999.0;
        const std::filesystem::path wav = out / (mp3 ? snd.name + ".wav" : snd.name);
        const std::filesystem::path decoded = out / (snd.name + ".decoded.wav");
        for (int attempt = 0; attempt < 8; ++attempt) {
            snd.buffer = raw;
            master(snd.buffer, snd.role, ceiling);
            // A sound kept as WAV is written at half the rate, as the MP3s are encoded.
            if (!(mp3 ? writeWav(wav, snd.buffer.s)
                      : writeWav(wav, halfRate(snd.buffer.s, snd.buffer.loop), snd::kRate / 2))) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", wav.c_str());
                ++failures;
                break;
            }
            if (!mp3) {
                filePeak = wavPeakDb(wav);
                break;
            }
            const std::filesystem::path mp3File = out / snd.name;
            // VBR, with the gapless information in its header so loops stay seamless in decoders
            // that honour it. A tablet's speaker gives little above 10 kHz: 22.05 kHz mono at
            // about 30 kbit/s sounds the same through it as the 80 of a hi-fi encode, at a third
            // of the download.
            if (!run({lame, "--silent", "-V", kLameQuality, "--resample", kLameRateKhz, wav.string(),
                      mp3File.string()}) ||
                !run({lame, "--silent", "--decode", mp3File.string(), decoded.string()})) {
                std::fprintf(stderr, "soundgen: %s could not encode or decode %s\n", lame.c_str(), snd.name.c_str());
                ++failures;
                break;
            }
            filePeak = wavPeakDb(decoded);
            if (filePeak <= kAimPeakDb + 0.05) break;
            ceiling -= filePeak - kAimPeakDb + 0.1;
        }
        std::filesystem::remove(decoded, ec);
        if (mp3) std::filesystem::remove(wav, ec);

        const auto st = snd::measure(snd.buffer);
        const double seconds = static_cast<double>(snd.buffer.size()) / snd::kRate;
        const double seamRatio = st.meanCurve > 0 ? st.seam / st.meanCurve : 0;
        const double active = snd::activeRmsDb(snd.buffer);
        const double lufs = playedLufs(snd.buffer);
        if (snd.buffer.loop)
            std::printf("%-26s %7.2f %4s %8.1f %8.2f %8.1f %9.1f %7.1f %9.2f %9.3f %9s\n", snd.name.c_str(), seconds,
                        "yes", st.peakDb, filePeak, st.rmsDb, active, lufs, seamRatio, st.seamRank, "-");
        else
            std::printf("%-26s %7.2f %4s %8.1f %8.2f %8.1f %9.1f %7.1f %9s %9s %9.4f\n", snd.name.c_str(), seconds,
                        "no", st.peakDb, filePeak, st.rmsDb, active, lufs, "-", "-", st.edge);
        // A broken sound: silent, or over the peak once encoded, or (for a loop) a restart jump far
        // beyond what the sound does anyway between neighbouring samples; a one-shot must start and
        // end quietly.
        bool bad = st.peakDb < -20 || filePeak > kFilePeakDb;
        if (snd.buffer.loop && st.seam > 4 * st.meanCurve && st.seamRank > 0.999) bad = true;
        if (!snd.buffer.loop && st.edge > 0.02) bad = true;
        if (bad) {
            std::fprintf(stderr, "soundgen: %s failed its level checks\n", snd.name.c_str());
            ++failures;
        }
    }
    std::printf("soundgen: %zu sounds written to %s\n", sounds.size(), argv[1]);
    return failures == 0 ? 0 : 1;
}
