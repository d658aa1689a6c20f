// The game's sound as a player hears it. The whole game is played through SDL's disk audio driver,
// which writes what the mixer would send to the speaker into a file (after the game's own mix
// stage), with the loudest moments a child makes added: the camera pressed right after a choice,
// the grown-ups' gate opened and passed. Every sound is then played alone through the same mixer.
// A mastered mix never passes -1 dBFS, sits near -18 LUFS, sets each effect by its role against
// the music, and has loops that start at once and restart without a click. Each test prints its
// figures, so a change to the sounds can be judged by numbers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/CommonLook.hpp"
#include "common/SceneMusic.hpp"
#include "engine/Engine.hpp"
#include "host/Host.hpp"
#include "tools/soundgen/loudness.hpp"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr double kClipLevel = 0.999;                     // a sample this close to full scale counts as clipped
constexpr double kPeakCeilingDb = -1.0;                  // the loudest sample of the whole game stays under this
constexpr double kMixLufs = -18.0, kMixLufsRange = 2.0;  // the whole game, integrated
constexpr double kMusicLufsLow = -20.0, kMusicLufsHigh = -14.0;
constexpr double kThemeSeconds = 40.0, kAllThemesSeconds = 180.0;
constexpr double kThemeSwellLu = 4.5;  // a theme's loudest 400 ms over its integrated loudness
// How loud each effect is against the music: a tap's answer well above it (by active loudness, as
// it is too short for the integrated measure), a tool under the finger just above it, the room
// sounds of the shower and the steamer under it (both by integrated loudness, round their loops).
enum class Role { Touch, Tool, Ambience };
struct RoleRange {
    Role role;
    double lowDb, highDb;  // over the music
};
constexpr RoleRange kRoles[] = {{Role::Touch, 5.0, 10.0}, {Role::Tool, 0.0, 4.0}, {Role::Ambience, -8.0, -2.0}};
const std::map<std::string, Role> kEffectRoles = {
    {"click_btn.mp3", Role::Touch},
    {"plucker_eyebro cut.mp3", Role::Touch},
    {"particle sound dress.mp3", Role::Touch},
    {"Gate_show.mp3", Role::Touch},
    {"Gate_pass.mp3", Role::Touch},
    {"Camera_shutter.mp3", Role::Touch},
    {"shampoo.mp3", Role::Tool},
    {"rubb.mp3", Role::Tool},
    {"crem rub.mp3", Role::Tool},
    {"particle sound.wav", Role::Tool},
    {"spa_shower.mp3", Role::Ambience},
    {"spa_steam.mp3", Role::Ambience},
};
const std::set<std::string> kThemes = {"BG_sound.mp3", "Music_spa.mp3", "Music_makeup.mp3", "Music_dressup.mp3"};
constexpr double kActiveRangeDb = 20.0;  // a sound's active part: its 10 ms within this of its loudest
constexpr double kLoopEdgeSeconds = 0.005;
constexpr double kSeamStepRatio = 2.0;  // a restart step this many times the usual large step is a click

double db(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -200.0; }

// Interleaved samples scaled to -1..1, as the mixer made them.
struct Pcm {
    int rate = 0, channels = 0;
    std::vector<float> s;
    size_t frames() const { return channels > 0 ? s.size() / size_t(channels) : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// The mixer's output format, as SDL opened the device.
struct Spec {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    int bytesPerFrame() const { return channels * int(SDL_AUDIO_BITSIZE(format) / 8); }
};

Spec mixerSpec() {
    Spec s;
    Mix_QuerySpec(&s.rate, &s.format, &s.channels);
    return s;
}

// Raw device samples in the format the mixer uses (16-bit or 32-bit float, as SDL chose).
Pcm decode(const Spec& spec, const Uint8* bytes, size_t length) {
    Pcm p;
    p.rate = spec.rate;
    p.channels = spec.channels;
    if (spec.format == AUDIO_S16SYS) {
        const size_t n = length / 2;
        p.s.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Sint16 v;
            std::memcpy(&v, bytes + 2 * i, 2);
            p.s[i] = float(v) / 32768.0f;
        }
    } else if (spec.format == AUDIO_F32SYS) {
        p.s.resize(length / 4);
        std::memcpy(p.s.data(), bytes, p.s.size() * 4);
    } else {
        ADD_FAILURE() << "the mixer opened a sample format this test does not read: 0x" << std::hex << spec.format;
    }
    return p;
}

// The audio device SDL_mixer opened (SDL gives it no public name; the mixer opens one device).
SDL_AudioDeviceID mixerDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// Root mean square of a sound's active part: its 10 ms windows (all channels) within
// kActiveRangeDb of the loudest, so a chime is judged by its ring, not by the silence after it.
double activeRmsDb(const Pcm& p) {
    const size_t window = size_t(p.rate / 100) * size_t(p.channels);
    std::vector<double> power;
    for (size_t at = 0; at + window <= p.s.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += double(p.s[i]) * p.s[i];
        power.push_back(sum / double(window));
    }
    if (power.empty()) return -200.0;
    const double floor = *std::max_element(power.begin(), power.end()) * std::pow(10.0, -kActiveRangeDb / 10.0);
    double sum = 0;
    size_t n = 0;
    for (double w : power)
        if (w >= floor && w > 0) {
            sum += w;
            ++n;
        }
    return n ? 10.0 * std::log10(sum / double(n)) : -200.0;
}

// RMS of frames [from, to) over all channels, in dB.
double rmsDb(const Pcm& p, size_t from, size_t to) {
    double sum = 0;
    const size_t c = size_t(p.channels);
    for (size_t i = from * c; i < to * c && i < p.s.size(); ++i) sum += double(p.s[i]) * p.s[i];
    const size_t n = (to - from) * c;
    return n ? 10.0 * std::log10(sum / double(n) + 1e-30) : -200.0;
}

// What the whole-game replay did with sound, and what came out of the speaker.
struct WholeGame {
    int status = -1;
    double gameSeconds = 0;
    double startedAt = 0;      // the game's clock where the capture starts
    long long gameFrames = 0;  // what the mixer made while the game ran; the capture is cut there
    Pcm capture;
    std::string music;  // the first theme, the menu's
    std::set<std::string> themes, effects, loops;
    float musicVolume = 1, effectVolume = 1;
    bool stalled = false;
    std::vector<std::string> complaints;  // log lines of sounds that could not load
    struct Call {
        double at;  // the game's clock
        std::string line;
    };
    std::vector<Call> sounds;  // the audio calls, for telling what played at a loud moment
};

// The real mixer in step with the game's frames, however fast the headless frames run. The
// game's audio calls are queued and carried out by the mixer's own thread between two buffers,
// and that thread waits there until the game's clock has passed the sound made so far: each sound
// lands in the capture at the first buffer after the frame that started it, as on a device.
class LockstepAudio : public AudioBackend {
public:
    // Its figures go to `out` when the engine lets it go, at the end of the run.
    explicit LockstepAudio(WholeGame& out) : out_(out) {
        // In place before the device opens, so that every buffer in the capture is counted; it
        // sees each buffer as the game's mix stage leaves it.
        setMixerTap(&LockstepAudio::betweenBuffers, this);
        inner_ = makeMixerAudio();
        device_ = mixerDevice();
        if (!device_) {
            setMixerTap(nullptr, nullptr);
            return;
        }
        spec = mixerSpec();
        // Only now may the mixer's thread wait for the game: while the mixer was being set up
        // above it already made its first buffers, and waiting then, with the device held, would
        // stop the set-up, which takes the device too, for ever.
        std::lock_guard<std::mutex> hold(lock_);
        stepping_ = true;
    }
    ~LockstepAudio() override {
        if (device_) {
            {
                std::lock_guard<std::mutex> hold(lock_);
                finished_ = true;  // from here the mixer runs free until the device closes
                out_.gameFrames = bytes_ / spec.bytesPerFrame();
            }
            turn_.notify_all();
            setMixerTap(nullptr, nullptr);  // takes the device: the mixer's thread has left the hook
        }
        out_.gameSeconds = clock_;
        out_.stalled = stalled_;
        inner_.reset();  // closes the device: the capture file is complete
    }
    bool open() const { return device_ != 0; }

    void preloadMusic(const std::string& f) override {
        queue([this, f] { inner_->preloadMusic(f); });
    }
    void playMusic(const std::string& f, bool loop) override {
        queue([this, f, loop] { inner_->playMusic(f, loop); });
    }
    void setMusicVolume(float v) override {
        queue([this, v] { inner_->setMusicVolume(v); });
    }
    void setEffectsVolume(float v) override {
        queue([this, v] { inner_->setEffectsVolume(v); });
    }
    int playEffect(const std::string& f, bool loop, float pitch, float pan, float gain) override {
        const int id = nextId_++;
        queue([=, this] { handles_[id] = inner_->playEffect(f, loop, pitch, pan, gain); });
        return id;
    }
    void stopEffect(int id) override {
        queue([this, id] {
            auto it = handles_.find(id);
            if (it != handles_.end()) inner_->stopEffect(it->second);
        });
    }

    // At the start of a frame, in the game's thread: hands the last frame's calls to the mixer and
    // lets it make sound up to the game's clock, `seconds`.
    void frameStarts(double seconds) {
        clock_ = seconds;
        const long long target = std::llround(seconds * spec.rate) * spec.bytesPerFrame();
        std::unique_lock<std::mutex> hold(lock_);
        for (auto& c : queued_) ready_.push_back(std::move(c));
        queued_.clear();
        allowed_ = target;
        turn_.notify_all();
        if (!turn_.wait_for(hold, std::chrono::seconds(10), [&] { return bytes_ >= target; })) stalled_ = true;
    }

    Spec spec;

private:
    void queue(std::function<void()> call) {
        std::lock_guard<std::mutex> hold(lock_);
        queued_.push_back(std::move(call));
    }
    // The mixer's thread, after each buffer: carries out the calls handed over, and waits while
    // it is ahead of the game.
    static void betweenBuffers(void* self, unsigned char*, int len) {
        auto* me = static_cast<LockstepAudio*>(self);
        std::unique_lock<std::mutex> hold(me->lock_);
        me->bytes_ += len;
        me->turn_.notify_all();
        if (!me->stepping_) return;
        for (;;) {
            std::vector<std::function<void()>> calls;
            calls.swap(me->ready_);
            hold.unlock();
            for (auto& c : calls) c();
            hold.lock();
            if (me->finished_ || (me->ready_.empty() && me->bytes_ < me->allowed_)) return;
            if (me->ready_.empty()) me->turn_.wait(hold);
        }
    }

    WholeGame& out_;
    std::unique_ptr<AudioBackend> inner_;
    SDL_AudioDeviceID device_ = 0;
    int nextId_ = 0;              // the game's thread
    std::map<int, int> handles_;  // the mixer's thread: the mixer's handle of each effect started
    std::mutex lock_;
    std::condition_variable turn_;
    std::vector<std::function<void()>> queued_, ready_;
    long long bytes_ = 0, allowed_ = 0;  // made by the mixer, and as far as it may go
    bool stepping_ = false;              // set up: from here the mixer keeps in step with the game
    bool finished_ = false, stalled_ = false;
    double clock_ = 0;  // the game's clock at the last frame
};

// At the start of every frame: the mixer catches up with the game's clock, then ask again.
void stepWithTheMixer(LockstepAudio* audio, double start) {
    Director::instance().runOnMainThread([audio, start] {
        audio->frameStarts(Director::instance().time() - start);
        stepWithTheMixer(audio, start);
    });
}

fs::path workFolder(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("pomelune-mix-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void useDiskAudio(const fs::path& file) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);  // no pause between buffers: the game sets the pace
}

// Plays the whole-game replay in the real program's host, its sound captured (once a process).
const WholeGame& wholeGame() {
    static WholeGame g;
    static bool played = false;
    if (played) return g;
    played = true;

    const fs::path dir = workFolder("game");
    const fs::path raw = dir / "capture.raw";
    useDiskAudio(raw);

    setTraceSink([&](const std::string& line) {
        if (line.rfind("[audio]", 0) == 0) g.sounds.push_back({Director::instance().time(), line});
    });
    setLogSink([&](const std::string& line) {
        if (line.find("engine: cannot") != std::string::npos || line.find("no audio device") != std::string::npos)
            g.complaints.push_back(line);
    });

    auto backend = std::make_unique<LockstepAudio>(g);
    LockstepAudio* audio = backend.get();
    if (!audio->open()) {
        ADD_FAILURE() << "SDL's disk audio driver did not open: " << SDL_GetError();
        return g;
    }
    const Spec spec = audio->spec;
    Director& d = Director::instance();
    d.audio().setBackend(std::move(backend));
    g.startedAt = d.time();
    stepWithTheMixer(audio, d.time());

    host::Options o;
    o.headless = true;
    o.replay = fs::path(POMELUNE_SOURCE_DIR "/tests/mix/loud_game.txt").string();
    o.assets = POMELUNE_TEST_ASSET_DIR;
    o.dataDir = (dir / "data").string();
    o.opener = "true";
    o.picturesDir = (dir / "pictures").string();  // the camera's looks
    o.ads = host::Options::Ads::Simulated;        // the replays play under the simulated banner
    o.seedGiven = true;                           // the gate's ask and pad that the script answers
    o.seed = 1;
    const fs::path here = fs::current_path();
    fs::current_path(dir);  // the script's screenshots land here
    // The script's dumps and states go to standard output; keep them out of the figures.
    std::fflush(stdout);
    const int out = ::dup(1);
    if (std::FILE* f = std::fopen((dir / "replay.txt").c_str(), "w")) {
        ::dup2(::fileno(f), 1);
        std::fclose(f);
    }
    g.status = host::run(o, "");
    std::fflush(stdout);
    ::dup2(out, 1);
    ::close(out);
    fs::current_path(here);
    setLogSink(nullptr);
    setTraceSink(nullptr);

    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g.capture = decode(spec, reinterpret_cast<const Uint8*>(bytes.data()), bytes.size());
    if (g.capture.frames() >= size_t(g.gameFrames)) g.capture.s.resize(size_t(g.gameFrames) * size_t(spec.channels));
    // POMELUNE_MIX_KEEP=FILE.raw keeps the capture for listening (sox -t raw, the mixer's format).
    if (const char* keep = std::getenv("POMELUNE_MIX_KEEP")) {
        std::ofstream k(keep, std::ios::binary);
        k.write(bytes.data(),
                std::streamsize(std::min(bytes.size(), size_t(g.gameFrames) * size_t(spec.bytesPerFrame()))));
        std::printf("the capture (%d Hz, %d channels, format 0x%x) is kept in %s\n", spec.rate, spec.channels,
                    unsigned(spec.format), keep);
    }

    for (const auto& [at, t] : g.sounds) {
        float v = 0;
        if (t.rfind("[audio] music play ", 0) == 0) {
            const std::string theme = t.substr(19, t.rfind(" loop=") - 19);
            if (g.music.empty()) g.music = theme;
            g.themes.insert(theme);
        } else if (t.rfind("[audio] effect play ", 0) == 0) {
            const size_t at = t.rfind(" loop=");
            const std::string f = t.substr(20, at - 20);
            g.effects.insert(f);
            if (t.compare(at, 7, " loop=1") == 0) g.loops.insert(f);
        } else if (std::sscanf(t.c_str(), "[audio] music volume %f", &v) == 1) {
            g.musicVolume = v;
        } else if (std::sscanf(t.c_str(), "[audio] effect volume %f", &v) == 1) {
            g.effectVolume = v;
        }
    }
    fs::remove_all(dir);
    return g;
}

// One sound at a time through the engine's mixer, recorded as the speaker would get it.
class Solo {
public:
    explicit Solo(const WholeGame& game) : dir_(workFolder("solo")) {
        useDiskAudio(dir_ / "solo.raw");
        Files::setAssetFolder(POMELUNE_TEST_ASSET_DIR);
        mixer_ = makeMixerAudio();
        device_ = mixerDevice();
        if (!device_) return;
        spec_ = mixerSpec();
        setMixerTap(&Solo::mixed, this);
        mixer_->setMusicVolume(game.musicVolume);
        mixer_->setEffectsVolume(game.effectVolume);
    }
    ~Solo() {
        if (device_) setMixerTap(nullptr, nullptr);
        mixer_.reset();
        fs::remove_all(dir_);
    }
    bool open() const { return device_ != 0; }

    // The file as the mixer decodes it for the engine, before any volume.
    Pcm decoded(const std::string& file) const {
        Mix_Chunk* c = Mix_LoadWAV(Files::assetPath(file).c_str());
        if (!c) {
            ADD_FAILURE() << "cannot decode " << file << ": " << Mix_GetError();
            return {};
        }
        Pcm p = decode(spec_, c->abuf, c->alen);
        Mix_FreeChunk(c);
        return p;
    }

    // An effect as the game plays it (pitch 1, pan 0, gain 1): a one-shot to its end, a loop
    // twice round.
    Pcm effect(const std::string& file, bool loop) {
        const double seconds = loop ? 2 * decoded(file).seconds() : 0;
        int handle = -1;
        Pcm p = record([&] { handle = mixer_->playEffect(file, loop, 1.0f, 0.0f, 1.0f); }, seconds);
        if (handle >= 0) mixer_->stopEffect(handle);
        return p;
    }

    // The music, once round its loop.
    Pcm music(const std::string& file) {
        Pcm p = record([&] { mixer_->playMusic(file, true); }, decoded(file).seconds());
        Mix_HaltChannel(-1);
        return p;
    }

    // What `start` asks of the mixer (all at the same sample), recorded for `seconds`; then
    // every sound stops.
    Pcm play(const std::function<void(AudioBackend&)>& start, double seconds) {
        Pcm p = record([&] { start(*mixer_); }, seconds);
        Mix_HaltChannel(-1);
        return p;
    }

private:
    // Starts a sound and records until it ends, or for `seconds` if given.
    template <class Start>
    Pcm record(Start start, double seconds) {
        SDL_LockAudioDevice(device_);
        taken_.clear();
        recording_ = true;
        start();
        SDL_UnlockAudioDevice(device_);
        const size_t frames = size_t(std::llround(seconds * spec_.rate));
        const size_t want = frames * size_t(spec_.bytesPerFrame());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            SDL_LockAudioDevice(device_);
            const bool done = seconds > 0 ? taken_.size() >= want : Mix_Playing(-1) == 0;
            if (done) recording_ = false;
            SDL_UnlockAudioDevice(device_);
            if (done) break;
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "the mixer stopped making sound";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Pcm p = decode(spec_, taken_.data(), taken_.size());
        if (seconds > 0) p.s.resize(std::min(p.s.size(), frames * size_t(spec_.channels)));
        return p;
    }
    static void mixed(void* self, unsigned char* stream, int len) {
        auto* me = static_cast<Solo*>(self);
        if (me->recording_) me->taken_.insert(me->taken_.end(), stream, stream + len);
    }

    fs::path dir_;
    std::unique_ptr<AudioBackend> mixer_;
    SDL_AudioDeviceID device_ = 0;
    Spec spec_;
    bool recording_ = false;  // read and written under the device's lock
    std::vector<Uint8> taken_;
};

TEST(Mix, TheWholeGameNeverReachesFullScale) {
    const WholeGame& g = wholeGame();
    ASSERT_EQ(g.status, 0);
    EXPECT_TRUE(g.complaints.empty()) << g.complaints.front();
    EXPECT_FALSE(g.stalled) << "the mixer stopped making sound during the game";
    ASSERT_EQ(g.capture.channels, 2);
    // The capture covers the whole game, so a device that wrote nothing cannot pass.
    EXPECT_NEAR(double(g.gameFrames) / g.capture.rate, g.gameSeconds, 0.05);
    EXPECT_EQ(g.capture.frames(), size_t(g.gameFrames));

    size_t clipped = 0, loudest = 0;
    double peak = 0, sum = 0;
    for (size_t i = 0; i < g.capture.s.size(); ++i) {
        const double a = std::fabs(double(g.capture.s[i]));
        clipped += a >= kClipLevel;
        if (a > peak) {
            peak = a;
            loudest = i;
        }
        sum += a * a;
    }
    const double rms = db(std::sqrt(sum / double(std::max<size_t>(1, g.capture.s.size()))));
    std::printf(
        "whole game: %.1f s captured (%d Hz, %d channels), peak %.2f dBFS, RMS %.1f dBFS, "
        "%zu samples at full scale\n",
        g.capture.seconds(), g.capture.rate, g.capture.channels, db(peak), rms, clipped);
    EXPECT_GT(db(peak), -30.0) << "the capture is (almost) silent";
    EXPECT_EQ(clipped, 0u) << "samples at full scale";
    EXPECT_LE(db(peak), kPeakCeilingDb);
    const double at = double(loudest / size_t(g.capture.channels)) / g.capture.rate;
    std::printf("the loudest moment, %.2f s into the game, came after:\n", at);
    for (const auto& c : g.sounds)
        if (c.at <= at && c.at > at - (HasFailure() ? 5 : 0.1)) std::printf("  %6.2f s %s\n", c.at, c.line.c_str());

    const double lufs = loudness::integrated(g.capture.s, g.capture.channels, g.capture.rate);
    std::printf("whole game: %.1f LUFS integrated\n", lufs);
    EXPECT_NEAR(lufs, kMixLufs, kMixLufsRange);
}

// The replay made the loud moments it is there for; a moved button would otherwise leave the
// test measuring a quieter game.
TEST(Mix, TheReplayPressesTheCameraAfterChoicesAndPassesTheGate) {
    const WholeGame& g = wholeGame();
    int cameras = 0, rightAfterChoice = 0, gates = 0;
    double lastChoice = -1;
    for (const auto& c : g.sounds) {
        if (c.line.find("particle sound dress.mp3") != std::string::npos) lastChoice = c.at;
        if (c.line.find(look::kCameraSound) != std::string::npos) {
            ++cameras;
            rightAfterChoice += lastChoice >= 0 && c.at - lastChoice < 0.2;
        }
        gates += c.line.find(look::kGatePassSound) != std::string::npos;
    }
    std::printf("camera presses %d (%d within 0.2 s of a choice), gate passed %d\n", cameras, rightAfterChoice, gates);
    EXPECT_GE(rightAfterChoice, 10);
    EXPECT_EQ(gates, 1);
}

// Every sound file as built, decoded by the mixer's own decoder: no effect or theme passes -1 dBFS,
// each theme is a long, seamless piece at a sensible loudness, and there is plenty of music.
TEST(Mix, TheBuiltSoundsKeepTheirPeaksAndLoudness) {
    const WholeGame& g = wholeGame();
    EXPECT_EQ(g.themes, kThemes) << "each screen's theme plays in the whole game";
    Solo solo(g);
    ASSERT_TRUE(solo.open());
    double themeSeconds = 0;
    std::printf("%-26s %8s %8s %8s %8s\n", "sound", "seconds", "peak", "LUFS", "loudest");
    for (const auto& e : fs::directory_iterator(POMELUNE_TEST_ASSET_DIR)) {
        const std::string name = e.path().filename().string();
        const std::string ext = e.path().extension().string();
        if (ext != ".mp3" && ext != ".wav") continue;
        const Pcm p = solo.decoded(name);
        double peak = 0;
        for (float x : p.s) peak = std::max(peak, std::fabs(double(x)));
        const bool theme = kThemes.count(name) > 0;
        Pcm twice = p;  // a theme is heard round and round
        twice.s.insert(twice.s.end(), p.s.begin(), p.s.end());
        const double lufs = loudness::integrated(twice.s, twice.channels, twice.rate);
        const double loudest = loudness::momentaryMax(twice.s, twice.channels, twice.rate);
        std::printf("%-26s %8.2f %5.2f dB %8.1f %8.1f\n", name.c_str(), p.seconds(), db(peak), lufs, loudest);
        EXPECT_LE(db(peak), kPeakCeilingDb) << name;
        if (!theme) {
            EXPECT_TRUE(kEffectRoles.count(name)) << name << " has no role in the mix";
            continue;
        }
        themeSeconds += p.seconds();
        EXPECT_GE(p.seconds(), kThemeSeconds) << name;
        EXPECT_GE(lufs, kMusicLufsLow) << name;
        EXPECT_LE(lufs, kMusicLufsHigh) << name;
        EXPECT_LE(loudest - lufs, kThemeSwellLu) << name << " has a sudden loud moment";
    }
    EXPECT_GE(themeSeconds, kAllThemesSeconds);
}

TEST(Mix, EveryEffectSitsWhereItsRoleSays) {
    const WholeGame& g = wholeGame();
    ASSERT_FALSE(g.music.empty()) << "the whole game started no music";
    ASSERT_FALSE(g.effects.empty());
    Solo solo(g);
    ASSERT_TRUE(solo.open());

    auto peakDb = [](const Pcm& p) {
        double peak = 0;
        for (float x : p.s) peak = std::max(peak, std::fabs(double(x)));
        return db(peak);
    };
    const Pcm tune = solo.music(g.music);
    const double music = activeRmsDb(tune), musicLufs = loudness::integrated(tune.s, tune.channels, tune.rate);
    std::printf("%-26s %10s %8s %8s %9s\n", "sound", "active RMS", "LUFS", "peak", "over music");
    std::printf("%-26s %7.1f dB %8.1f %5.1f dB %9s\n", g.music.c_str(), music, musicLufs, peakDb(tune), "-");
    for (const auto& [e, role] : kEffectRoles) {
        const bool loop = g.loops.count(e) > 0;
        const Pcm p = solo.effect(e, loop);
        const double level = activeRmsDb(p), lufs = loudness::integrated(p.s, p.channels, p.rate);
        const double over = role == Role::Touch ? level - music : lufs - musicLufs;
        std::printf("%-26s %7.1f dB %8.1f %5.1f dB %+6.1f dB%s\n", e.c_str(), level, lufs, peakDb(p), over,
                    loop ? "  (loop)" : "");
        for (const auto& r : kRoles)
            if (r.role == role) {
                EXPECT_GE(over, r.lowDb) << e;
                EXPECT_LE(over, r.highDb) << e;
            }
    }
    for (const std::string& e : g.effects) EXPECT_TRUE(kEffectRoles.count(e)) << e << " has no role in the mix";
}

// A change of screen brings another theme: the two cross-fade, so the music never drops out on
// the way (a fade to silence and a new start would leave a hole of 30 dB and more).
TEST(Mix, ThemesCrossFadeWithoutAHole) {
    const WholeGame& g = wholeGame();
    const Pcm& p = g.capture;
    ASSERT_GT(p.rate, 0);
    int changes = 0;
    const size_t window = size_t(p.rate / 20);  // 50 ms
    for (const auto& c : g.sounds) {
        if (c.line.rfind("[audio] music play ", 0) != 0 || c.line.find(g.music) != std::string::npos) continue;
        const size_t at = size_t((c.at - g.startedAt) * p.rate);
        if (at < size_t(p.rate) || at + 2 * size_t(p.rate) > p.frames()) continue;
        ++changes;
        const double before = rmsDb(p, at - size_t(p.rate), at);
        double lowest = 0;
        for (size_t w = at; w + window <= at + size_t(1.5 * p.rate); w += window)
            lowest = std::min(lowest, rmsDb(p, w, w + window));
        std::printf("%-40s at %6.2f s: %.1f dB the second before, %.1f dB at the lowest 50 ms after\n", c.line.c_str(),
                    c.at - g.startedAt, before, lowest);
        EXPECT_GE(lowest, before - 12.0) << c.line;
    }
    EXPECT_GE(changes, 3) << "the whole game goes through the three activities' themes";
}

TEST(Mix, LoopsStartAtOnceAndRestartWithoutAClick) {
    const WholeGame& g = wholeGame();
    ASSERT_FALSE(g.loops.empty()) << "the whole game looped no effect";
    Solo solo(g);
    ASSERT_TRUE(solo.open());
    std::set<std::string> loops = g.loops;
    loops.insert(kThemes.begin(), kThemes.end());
    for (const std::string& loop : loops) {
        const Pcm p = solo.decoded(loop);
        ASSERT_GT(p.seconds(), 0.1) << loop;
        const size_t n = p.frames(), edge = size_t(kLoopEdgeSeconds * p.rate);
        const double whole = rmsDb(p, 0, n), head = rmsDb(p, 0, edge), tail = rmsDb(p, n - edge, n);

        // The restart: the step from the last frame to the first against the steps inside the
        // loop (the 99.9th percentile of all neighbour steps, so one odd step inside is no excuse).
        std::vector<float> steps;
        double seam = 0;
        const size_t c = size_t(p.channels);
        for (size_t ch = 0; ch < c; ++ch) {
            for (size_t i = 1; i < n; ++i) steps.push_back(std::fabs(p.s[i * c + ch] - p.s[(i - 1) * c + ch]));
            seam = std::max(seam, double(std::fabs(p.s[ch] - p.s[(n - 1) * c + ch])));
        }
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
        const double usual = steps[steps.size() * 999 / 1000];
        std::printf(
            "%-22s %.2f s: RMS %.1f dB, first 5 ms %.1f dB, last 5 ms %.1f dB, restart step %.4f "
            "(%.2f x the 99.9th percentile step)\n",
            loop.c_str(), p.seconds(), whole, head, tail, seam, usual > 0 ? seam / usual : 0.0);
        EXPECT_GE(head, whole - kActiveRangeDb) << loop << " starts with silence";
        EXPECT_GE(tail, whole - kActiveRangeDb) << loop << " ends with silence, a gap at every restart";
        EXPECT_LE(seam, kSeamStepRatio * usual) << loop << " clicks where it restarts";
    }
}

// A theme as the mixer plays it goes round its loop sample for sample: the second after the
// restart is the second after the start, with no sample skipped, repeated or left silent, and
// both are the file's samples.
TEST(Mix, AThemePlaysRoundItsLoopSampleForSample) {
    const WholeGame& g = wholeGame();
    Solo solo(g);
    ASSERT_TRUE(solo.open());
    const std::string theme = "Music_spa.mp3";
    const Pcm once = solo.decoded(theme);
    ASSERT_GT(once.frames(), 0u);
    const Pcm p = solo.play([&](AudioBackend& m) { m.playMusic(theme, true); }, once.seconds() + 1.2);
    ASSERT_GT(p.rate, 0);
    // Once round is the file's own length (gapless), at the device's rate.
    Mix_Music* music = Mix_LoadMUS(Files::assetPath(theme).c_str());
    ASSERT_NE(music, nullptr);
    const double round = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    const size_t n = size_t(std::lround(round * p.rate));
    ASSERT_GT(p.frames(), n + size_t(p.rate));
    const size_t c = size_t(p.channels), from = size_t(p.rate / 10), to = size_t(p.rate);
    double worst = 0, level = 0;
    for (size_t i = from * c; i < to * c; ++i) {
        worst = std::max(worst, double(std::fabs(p.s[i + n * c] - p.s[i])));
        level = std::max(level, double(std::fabs(p.s[i])));
    }
    // And it is the file's own samples at the music's level: the mixer's decoding of the file,
    // scaled by one gain, is what was heard (a sample off, or a decoder of its own, is not). A
    // theme at a lower rate than the device's (a tablet's speaker needs no more) is converted
    // twice, as a stream and as a whole chunk, by converters of different filters: then the two
    // must be alike as a whole, not sample for sample.
    double pd = 0, dd = 0, pp = 0;
    for (size_t i = from * c; i < to * c; ++i) {
        pd += double(p.s[i]) * double(once.s[i]);
        dd += double(once.s[i]) * double(once.s[i]);
        pp += double(p.s[i]) * double(p.s[i]);
    }
    const double gain = dd > 0 ? pd / dd : 0, alike = dd > 0 && pp > 0 ? pd / std::sqrt(dd * pp) : 0;
    double off = 0;
    for (size_t i = from * c; i < to * c; ++i)
        off = std::max(off, std::fabs(double(p.s[i]) - gain * double(once.s[i])));
    const bool converted = once.frames() != n;  // the chunk's converter ends a little short
    std::printf(
        "%s: %zu frames round, peak %.4f in the second after the start, most apart %.5f; gain %.3f, off %.5f, "
        "alike %.5f%s\n",
        theme.c_str(), n, level, worst, gain, off, alike, converted ? " (converted from its own rate)" : "");
    EXPECT_GT(level, 0.01) << "the theme plays";
    EXPECT_LE(worst, 2.0 / 32768.0) << "the second round is not the first";
    EXPECT_GT(gain, 0.1);
    if (converted)
        EXPECT_GE(alike, 0.99) << "what plays is not the file as the mixer decodes it";
    else
        EXPECT_LE(off, 4.0 / 32768.0) << "what plays is not the file as the mixer decodes it";
}

// A theme is kept as its file and decoded as it plays: a cross-fade holds the two files, not two
// whole decoded themes (some 4 MiB each).
TEST(Mix, ACrossFadeHoldsTheTwoThemesFilesNotTheirSamples) {
    const WholeGame& g = wholeGame();
    Solo solo(g);
    ASSERT_TRUE(solo.open());
    size_t held = 0;
    const Pcm p = solo.play(
        [&](AudioBackend& m) {
            m.playMusic("Music_spa.mp3", true);
            m.playMusic("Music_makeup.mp3", true);
            held = m.musicBytesHeld();
        },
        0.5);
    const auto files =
        fs::file_size(Files::assetPath("Music_spa.mp3")) + fs::file_size(Files::assetPath("Music_makeup.mp3"));
    std::printf("a cross-fade holds %zu bytes for themes whose files are %zu bytes\n", held, size_t(files));
    EXPECT_GT(rmsDb(p, 0, p.frames()), -60.0) << "the cross-fade plays";
    EXPECT_GT(held, 0u);
    EXPECT_LE(held, files);
}

// The music steps back under a short effect: the same stretch of a theme, just after a snip that
// is over by then, is quieter than without the snip; and a muted theme stays muted when the
// next one cross-fades in, until the music is switched on again.
TEST(Mix, TheMusicDucksUnderATapAndFollowsItsSwitch) {
    const WholeGame& g = wholeGame();
    Solo solo(g);
    ASSERT_TRUE(solo.open());
    const std::string theme = g.music, snip = "plucker_eyebro cut.mp3";
    const Pcm alone = solo.play([&](AudioBackend& a) { a.playMusic(theme, true); }, 0.6);
    const Pcm ducked = solo.play(
        [&](AudioBackend& a) {
            a.playMusic(theme, true);
            a.playEffect(snip, false, 1, 0, 1);
        },
        0.6);
    const size_t from = size_t(0.06 * alone.rate), to = size_t(0.3 * alone.rate);
    const double duck = rmsDb(ducked, from, to) - rmsDb(alone, from, to);
    std::printf("the theme 0.06 to 0.3 s after a snip: %+.1f dB against the theme alone\n", duck);
    EXPECT_LT(duck, -2.5);
    EXPECT_GT(duck, -6.0);

    auto peakDb = [](const Pcm& p) {
        double peak = 0;
        for (float x : p.s) peak = std::max(peak, std::fabs(double(x)));
        return db(peak);
    };
    const Pcm muted = solo.play(
        [&](AudioBackend& a) {
            a.setMusicVolume(0);
            a.playMusic(theme, true);
            a.playMusic("Music_spa.mp3", true);
        },
        1.0);
    std::printf("muted through a theme change: peak %.1f dBFS\n", peakDb(muted));
    EXPECT_LT(peakDb(muted), -90.0);
    const Pcm back = solo.play(
        [&](AudioBackend& a) {
            a.setMusicVolume(1);
            a.playMusic("Music_makeup.mp3", true);
        },
        1.0);
    EXPECT_GT(peakDb(back), -30.0) << "the music switched on again";
}

// A screen asks for its theme once the splash has started the music, and a theme already playing
// goes on untouched.
TEST(Mix, EachScreenAsksForItsThemeOnceTheMusicStarted) {
    Audio& audio = Director::instance().audio();
    audio.reset();
    auto recording = std::make_unique<RecordingAudio>();
    RecordingAudio* r = recording.get();
    audio.setBackend(std::move(recording));
    playSceneMusic("SpaView");
    EXPECT_EQ(r->musicPlays, 0) << "before the splash hands over, nothing plays";
    audio.playBackgroundMusic("BG_sound.mp3", true);
    struct Step {
        const char* scene;
        const char* playing;
        int plays;
    };
    const Step steps[] = {{"Main_screen", "BG_sound.mp3", 1},    {"Charecter_Selection", "BG_sound.mp3", 1},
                          {"SpaView", "Music_spa.mp3", 2},       {"SpaView", "Music_spa.mp3", 2},
                          {"MakeupView", "Music_makeup.mp3", 3}, {"Dressup", "Music_dressup.mp3", 4},
                          {"Level_screen", "BG_sound.mp3", 5},   {"SplashScene", "BG_sound.mp3", 5}};
    for (const Step& s : steps) {
        playSceneMusic(s.scene);
        EXPECT_EQ(r->musicPlaying, s.playing) << s.scene;
        EXPECT_EQ(r->musicPlays, s.plays) << s.scene;
        EXPECT_TRUE(r->musicLoop) << s.scene;
    }
    audio.reset();
}

// The loudness meter itself, on the broadcast reference: a 1 kHz tone at -23 dBFS on both
// channels reads -23 LUFS, silence around it does not count (the gates), and a tone at 40 Hz
// reads 6 dB lower (the low cut sits near 38 Hz), one at 5 kHz higher (the shelf).
TEST(Mix, TheLoudnessMeterReadsTheReferenceTones) {
    struct Case {
        double hz, dbfs, silenceSeconds, lufs, within;
    };
    const Case cases[] = {
        {1000, -23, 0, -23.0, 0.1},     {1000, -23, 20, -23.0, 0.1},      {1000, -10, 0, -10.0, 0.1},
        {40, -23, 0, -23.0 - 6.3, 0.5}, {5000, -23, 0, -23.0 + 3.5, 0.6},
    };
    const int rate = 48000;
    for (const Case& c : cases) {
        std::vector<float> s;
        const double a = std::pow(10.0, c.dbfs / 20.0);
        for (int i = 0; i < 10 * rate; ++i) {
            const float v = float(a * std::sin(2 * 3.14159265358979 * c.hz * i / rate));
            s.push_back(v);
            s.push_back(v);
        }
        s.insert(s.end(), size_t(c.silenceSeconds * rate) * 2, 0.0f);
        EXPECT_NEAR(loudness::integrated(s, 2, rate), c.lufs, c.within) << c.hz << " Hz at " << c.dbfs << " dBFS";
    }
    EXPECT_EQ(loudness::integrated(std::vector<float>(2 * rate, 0.0f), 2, rate), -200.0);
}

}  // namespace
