#include "engine/Audio.hpp"

#if !defined(__EMSCRIPTEN__) && !POMELUNE_NO_SOUND
#include <SDL.h>
#include <SDL_mixer.h>
#endif

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Files.hpp"
#include "engine/Log.hpp"
#include "engine/Trace.hpp"

namespace engine {

int RecordingAudio::count(const std::string& file) const {
    int n = 0;
    for (auto& e : effects)
        if (e.file == file) ++n;
    return n;
}

#if !defined(__EMSCRIPTEN__) && POMELUNE_NO_SOUND
// Built without SDL_mixer: silence, said once.
std::unique_ptr<AudioBackend> makeMixerAudio() {
    log("engine: built without sound (no SDL_mixer): the game runs silent");
    return std::make_unique<SilentAudio>();
}
#elif !defined(__EMSCRIPTEN__)
// The browser has no SDL: its sound is the WebAudio backend (engine/web).
namespace {
float unit(float v) { return std::isfinite(v) ? std::fmin(1.0f, std::fmax(0.0f, v)) : 0.0f; }

#ifndef POMELUNE_MIXER_LIBRARY
#if defined(_WIN32)
#define POMELUNE_MIXER_LIBRARY "SDL2_mixer.dll"
#elif defined(__APPLE__)
#define POMELUNE_MIXER_LIBRARY "libSDL2_mixer-2.0.0.dylib"
#else
#define POMELUNE_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif
#endif

// SDL_mixer, loaded when the first device opens rather than when the program starts: with it
// come a dozen decoders, PulseAudio, JACK and GLib, which the splash has no need of. The same
// library the program may link itself (tests do): then this is that one, already loaded.
struct Mixer {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_Init) Init;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_SetPanning) SetPanning;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_SetPostMix) SetPostMix;
    decltype(&Mix_RegisterEffect) RegisterEffect;
    decltype(&Mix_ReserveChannels) ReserveChannels;
    decltype(&Mix_QuerySpec) QuerySpec;

    // Null, with the reason in `why`, when the library or one of its functions is not there.
    static const Mixer* get(std::string& why) {
        // Both statics are set up once, so a failed load is not tried again and later calls get
        // the same reason. `failed` has to come first because load() writes to it.
        static std::string failed;
        static const Mixer* mixer = load(failed);
        why = failed;
        return mixer;
    }

private:
    static const Mixer* load(std::string& why) {
        void* lib = SDL_LoadObject(POMELUNE_MIXER_LIBRARY);  // kept for the whole process
#ifdef POMELUNE_MIXER_FOUND_AT
        if (!lib) lib = SDL_LoadObject(POMELUNE_MIXER_FOUND_AT);
#endif
        if (!lib) {
            why = SDL_GetError();
            return nullptr;
        }
        static Mixer m;
        bool whole = true;
        auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(SDL_LoadFunction(lib, name));
            if (!fn && whole) {
                whole = false;
                why = std::string(POMELUNE_MIXER_LIBRARY) + " has no " + name;
            }
        };
        find(m.OpenAudio, "Mix_OpenAudio");
        find(m.Init, "Mix_Init");
        find(m.AllocateChannels, "Mix_AllocateChannels");
        find(m.HaltChannel, "Mix_HaltChannel");
        find(m.HaltMusic, "Mix_HaltMusic");
        find(m.FreeChunk, "Mix_FreeChunk");
        find(m.FreeMusic, "Mix_FreeMusic");
        find(m.CloseAudio, "Mix_CloseAudio");
        find(m.Quit, "Mix_Quit");
        find(m.PlayMusic, "Mix_PlayMusic");
        find(m.VolumeMusic, "Mix_VolumeMusic");
        find(m.Volume, "Mix_Volume");
        find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
        find(m.SetPanning, "Mix_SetPanning");
        find(m.Playing, "Mix_Playing");
        find(m.LoadWAV_RW, "Mix_LoadWAV_RW");
        find(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        find(m.SetPostMix, "Mix_SetPostMix");
        find(m.RegisterEffect, "Mix_RegisterEffect");
        find(m.ReserveChannels, "Mix_ReserveChannels");
        find(m.QuerySpec, "Mix_QuerySpec");
        return whole ? &m : nullptr;
    }
};

// libmpg123, which SDL_mixer decodes MP3 with and so brings into the process: only looked up
// there, never loaded on its own. A theme played through it comes out as the file has it (one
// channel, the same samples SDL_mixer makes), a little at a time as the mixer asks for it.
struct Mpg123 {
    using Handle = void;
    Handle* (*newHandle)(const char*, int*) = nullptr;
    void (*deleteHandle)(Handle*) = nullptr;
    int (*formatNone)(Handle*) = nullptr;
    int (*format)(Handle*, long, int, int) = nullptr;
    int (*openFeed)(Handle*) = nullptr;
    int (*feed)(Handle*, const unsigned char*, size_t) = nullptr;
    int (*read)(Handle*, void*, size_t, size_t*) = nullptr;
    int (*getFormat)(Handle*, long*, int*, int*) = nullptr;
    // The library's stable numbers (mpg123.h).
    static constexpr int kOk = 0, kNewFormat = -11, kNeedMore = -10, kDone = -12;
    static constexpr int kMono = 1, kStereo = 2, kSigned16 = 0xd0;

    static const Mpg123* get() {
        static const Mpg123* m = load();
        return m;
    }

private:
    static const Mpg123* load() {
#if defined(__linux__)
        void* lib = dlopen("libmpg123.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!lib) return nullptr;
        static Mpg123 m;
        bool whole = true;
        auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(dlsym(lib, name));
            whole = whole && fn;
        };
        find(m.newHandle, "mpg123_new");
        find(m.deleteHandle, "mpg123_delete");
        find(m.formatNone, "mpg123_format_none");
        find(m.format, "mpg123_format");
        find(m.openFeed, "mpg123_open_feed");
        find(m.feed, "mpg123_feed");
        find(m.read, "mpg123_read");
        find(m.getFormat, "mpg123_getformat");
        return whole ? &m : nullptr;
#else
        return nullptr;
#endif
    }
};

// The mix stage, after SDL_mixer has added up every sound. Every channel plays at half its
// volume, so that a few loud sounds at once still add up inside the sample range (SDL clips the
// sum); here the mix gets that level back, through a limiter that keeps it at or under -1 dBFS.
// The limiter has no look-ahead (it sees each buffer as it comes): its gain falls at once to what
// the loudest sample needs and rises back slowly, so a burst is turned down without a step and the
// music comes back without pumping.
constexpr float kChannelShare = 0.5f;     // of MIX_MAX_VOLUME, made up again by the mix stage
constexpr double kMixCeiling = 0.8710;    // -1.2 dBFS, so rounding to 16 bits stays under -1
constexpr double kLimiterRelease = 0.25;  // seconds for the gain to come back most of the way
// The music steps back a little while a short effect plays, so a tap's answer is heard clearly;
// the tools' loops and the room sounds leave it where it is.
constexpr double kDuckGain = 0.63;                          // -4 dB
constexpr double kDuckAttack = 0.015, kDuckRelease = 0.45;  // seconds
// A change of theme: the old one fades out while the new one fades in.
constexpr double kCrossFade = 0.8;  // seconds
constexpr double kFirstFadeIn = 0.03;
constexpr int kMusicChannels = 2;  // the two themes of a cross-fade; effects play on the others
constexpr int kChannels = 32;
// Every sound of the game is made at 22.05 kHz: mixed at that rate nothing is resampled on the way
// (the sound server takes it to the speaker's rate, as it would from any other), and there is half
// as much to mix as at 44.1 kHz for the same sound. 512 frames a buffer: a tap is heard within
// 23 ms, and the mixer's thread wakes 43 times a second.
constexpr int kDeviceRate = 22050;
constexpr int kDeviceFrames = 512;
// A gain this much under 1 moves no 16-bit sample: full scale times it is a quarter of the last bit.
constexpr double kUnheard = 1.0 / (1 << 17);

struct MixTap {
    void (*fn)(void*, unsigned char*, int) = nullptr;
    void* user = nullptr;
};
MixTap mixTap;  // written only while the mixer's thread is out of the mix stage

class MixerAudio : public AudioBackend {
public:
    MixerAudio() {
        std::string why;
        mix_ = Mixer::get(why);
        if (!mix_) {
            log("engine: no SDL_mixer (%s): the game runs silent", why.c_str());
            return;
        }
        // In place before the device opens, so that no buffer leaves without it.
        mix_->SetPostMix(&MixerAudio::mixStage, this);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            mix_->OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, 2, kDeviceFrames) != 0) {
            log("engine: no audio device (%s): the game runs silent", SDL_GetError());
            mix_->SetPostMix(nullptr, nullptr);
            return;
        }
        int rate = 0, channels = 0;
        Uint16 format = 0;
        mix_->QuerySpec(&rate, &format, &channels);
        rate_ = rate > 0 ? rate : kDeviceRate;
        limiterRelease_ = 1.0 - std::exp(-1.0 / (kLimiterRelease * rate_));
        duckAttack_ = 1.0 - std::exp(-1.0 / (kDuckAttack * rate_));
        duckRelease_ = 1.0 - std::exp(-1.0 / (kDuckRelease * rate_));
        channels_ = channels > 0 ? channels : 2;
        float_ = format == AUDIO_F32SYS;
        if (!float_ && format != AUDIO_S16SYS) log("engine: the mixer opened an odd sample format: no mix stage");
        mix_->Init(MIX_INIT_MP3);
        mix_->AllocateChannels(kChannels);
        mix_->ReserveChannels(kMusicChannels);
        for (auto& l : loops_) l = 0;
        open_ = true;
        instance_ = this;
    }
    ~MixerAudio() override {
        if (!open_) return;
        mix_->HaltChannel(-1);
        mix_->SetPostMix(nullptr, nullptr);
        instance_ = nullptr;
        // Before the mixer may let its decoder library go.
        for (Voice& v : voices_) v.decoder.stop();
        for (auto& [k, c] : chunks_)
            if (c) mix_->FreeChunk(c);
        music_.clear();
        if (silence_) mix_->FreeChunk(silence_);
        mix_->CloseAudio();
        mix_->Quit();
    }
    void preloadMusic(const std::string& file) override { loadMusic(file); }
    void playMusic(const std::string& file, bool loop) override {
        if (!open_) return;
        // The theme that faded out at the last change goes before the next one is decoded.
        const int old = current_, next = 1 - current_;
        if (music_.count(file) == 0) {
            mix_->HaltChannel(next);
            onChannel_[size_t(next)] = nullptr;
            dropThemesOffChannels();
        }
        Theme* t = loadMusic(file);
        if (!t || !silence_) return;
        // The one playing fades out.
        mix_->HaltChannel(next);
        const bool first = !mix_->Playing(old);  // nothing to fade from
        if (!first) voices_[size_t(old)].fade.fadeTo(0.0, kCrossFade, rate_);
        // The channel plays a short stretch of silence round and round; the theme's samples take
        // its place on the way into the mix, so a loop restarts on the very sample.
        Voice& v = voices_[size_t(next)];
        v.theme = t;
        v.at = 0;
        v.loop = loop;
        v.ended = false;
        v.pcmFrames = v.pcmAt = 0;
        if (!t->mp3.empty() && !v.decoder.start(t->mp3, rate_)) return;
        v.fade.set(0.0);
        v.fade.fadeTo(1.0, first ? kFirstFadeIn : kCrossFade, rate_);
        mix_->RegisterEffect(next, &MixerAudio::musicVoice, nullptr, &v);
        mix_->Volume(next, volume(music_volume_));
        // A theme played from its file has no length known ahead: its channel goes round until
        // the next change of theme, silent once a theme that does not loop is over.
        const size_t rounds = (t->frames + kSilenceFrames - 1) / kSilenceFrames;
        const bool endless = loop || !t->mp3.empty();
        if (mix_->PlayChannelTimed(next, silence_, endless ? -1 : int(std::max<size_t>(rounds, 1) - 1), -1) < 0) return;
        current_ = next;
        onChannel_[size_t(next)] = t;
        // Decoded themes take room: keep only the two of a cross-fade.
        dropThemesOffChannels();
    }
    // A theme that has faded out all the way is silent: it goes at the next call after that (a tap's
    // sound, say), rather than waiting beside the others until the next change of screen.
    void dropFadedTheme() {
        const int old = 1 - current_;
        Voice& v = voices_[size_t(old)];
        if (!onChannel_[size_t(old)] || v.fade.target.load() != 0.0 || v.fade.gain.load() != 0.0) return;
        mix_->HaltChannel(old);
        onChannel_[size_t(old)] = nullptr;
        v.decoder.stop();
        dropThemesOffChannels();
    }
    void dropThemesOffChannels() {
        for (auto it = music_.begin(); it != music_.end();)
            if (it->second && it->second.get() != onChannel_[0] && it->second.get() != onChannel_[1])
                it = music_.erase(it);
            else
                ++it;
    }
    void setMusicVolume(float v) override {
        music_volume_ = unit(v);
        if (!open_) return;
        dropFadedTheme();
        for (int ch = 0; ch < kMusicChannels; ++ch) mix_->Volume(ch, volume(music_volume_));
    }
    void setEffectsVolume(float v) override {
        effects_ = unit(v);
        if (!open_) return;
        dropFadedTheme();
        for (int ch = kMusicChannels; ch < int(owner_.size()); ++ch)
            mix_->Volume(ch, volume(effects_ * gains_[size_t(ch)]));
    }
    int playEffect(const std::string& file, bool loop, float, float pan, float gain) override {
        if (!open_) return -1;
        dropFadedTheme();
        Mix_Chunk* c = loadChunk(file);
        if (!c) return -1;
        int ch = mix_->PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
        if (ch < 0) return -1;
        if (size_t(ch) >= owner_.size()) {
            owner_.resize(size_t(ch) + 1, -1);
            gains_.resize(size_t(ch) + 1, 1.0f);
        }
        if (ch < kChannels) loops_[size_t(ch)] = loop ? 1 : 0;
        gains_[size_t(ch)] = unit(gain);
        mix_->Volume(ch, volume(effects_ * gains_[size_t(ch)]));
        // Centre (pan 0) plays at full level on both sides; towards one side the other fades out.
        // (Both at 255 also takes off a panning left on the channel by an earlier sound.)
        float p = std::isfinite(pan) ? std::fmax(-1.0f, std::fmin(1.0f, pan)) : 0.0f;
        mix_->SetPanning(ch, Uint8(std::lround(255 * std::fmin(1.0f, 1.0f - p))),
                         Uint8(std::lround(255 * std::fmin(1.0f, 1.0f + p))));
        int handle = next_;
        next_ = next_ == INT_MAX ? 1 : next_ + 1;
        owner_[size_t(ch)] = handle;
        return handle;
    }
    size_t musicBytesHeld() const override {
        size_t bytes = 0;
        for (const auto& [file, t] : music_)
            if (t) bytes += t->mp3.size() + t->frames * size_t(t->channels) * sampleBytes();
        return bytes;
    }
    void stopEffect(int handle) override {
        // Only a channel that still plays this very sound, not a later one that took it over.
        for (size_t ch = 0; ch < owner_.size(); ++ch)
            if (owner_[ch] == handle) {
                owner_[ch] = -1;
                if (mix_->Playing(int(ch))) mix_->HaltChannel(int(ch));
            }
    }

private:
    // A gain that glides to a target in a straight line, one step a sample frame.
    struct Fade {
        std::atomic<double> gain{1.0}, target{1.0}, step{0.0};
        double duck = 1.0, duckTarget = 1.0;  // the mixer's thread
        void set(double g) {
            gain = g;
            target = g;
        }
        void fadeTo(double g, double seconds, int rate) {
            step = std::fabs(g - gain.load()) / std::max(1.0, seconds * rate);
            target = g;
        }
    };
    static int volume(float v) { return int(std::lround(unit(v) * kChannelShare * MIX_MAX_VOLUME)); }

    // A theme: its MP3 file's bytes, decoded a little at a time as it plays (what libmpg123 can
    // play, in the mixer's 16-bit format); or, where that cannot be, decoded whole by SDL_mixer
    // in the mixer's sample format, one channel when every frame has the same sample on each side
    // (as a mono theme opened on a stereo device does): half the room.
    struct Theme {
        std::string mp3;
        unsigned char* samples = nullptr;  // SDL's allocation
        size_t frames = 0;
        int channels = 1;
        Theme() = default;
        Theme(const Theme&) = delete;
        ~Theme() { SDL_free(samples); }
    };
    // A theme's file decoded as it plays: opened on the main thread while its channel is halted,
    // read on the mixer's thread, and opened again there at each restart of a loop (the same
    // decoder from the same first byte gives the same samples, so the loop is sample for sample).
    struct Decoder {
        Mpg123::Handle* h = nullptr;
        const std::string* file = nullptr;
        int channels = 1;
        Decoder() = default;
        Decoder(const Decoder&) = delete;
        ~Decoder() { stop(); }
        void stop() {
            if (h) Mpg123::get()->deleteHandle(h);
            h = nullptr;
        }
        bool start(const std::string& mp3, long rate) {
            const Mpg123* mp = Mpg123::get();
            if (!mp) return false;
            if (!h) {
                int err = 0;
                h = mp->newHandle(nullptr, &err);
                if (!h) return false;
                if (mp->formatNone(h) != Mpg123::kOk ||
                    mp->format(h, rate, Mpg123::kMono | Mpg123::kStereo, Mpg123::kSigned16) != Mpg123::kOk) {
                    stop();
                    return false;
                }
            }
            file = &mp3;
            return restart();
        }
        bool restart() {
            const Mpg123* mp = Mpg123::get();
            return h && file && mp->openFeed(h) == Mpg123::kOk &&
                   mp->feed(h, reinterpret_cast<const unsigned char*>(file->data()), file->size()) == Mpg123::kOk;
        }
        // Up to `frames` frames into out (16-bit, `channels` a frame); how many came. Zero at the end
        // of the file or on a fault.
        size_t read(Sint16* out, size_t frames) {
            const Mpg123* mp = Mpg123::get();
            size_t got = 0;
            while (h && got < frames) {
                size_t done = 0;
                const size_t fb = sizeof(Sint16) * size_t(channels);
                const int r = mp->read(h, out + got * size_t(channels), (frames - got) * fb, &done);
                got += done / fb;
                if (r == Mpg123::kNewFormat) {
                    long rate = 0;
                    int ch = 0, encoding = 0;
                    mp->getFormat(h, &rate, &ch, &encoding);
                    if (encoding != Mpg123::kSigned16 || (ch != 1 && ch != 2)) return got;
                    channels = ch;
                } else if (r != Mpg123::kOk || done == 0) {
                    break;  // every byte given is decoded, or the file is damaged past here
                }
            }
            return got;
        }
    };
    // A theme channel: what it plays, where it is, its fade.
    struct Voice {
        Fade fade;
        const Theme* theme = nullptr;  // set only while the channel is halted
        Decoder decoder;               // a theme played from its file
        size_t at = 0;                 // the mixer's thread
        bool loop = true;
        bool ended = false;  // the mixer's thread: a file theme played out (or damaged past here)
        Sint16 pcm[2 * 1024];
        size_t pcmFrames = 0, pcmAt = 0;
    };
    static constexpr size_t kSilenceFrames = 4096;

    // On the mixer's thread, in place of the silence the channel plays: the theme's samples, then
    // its fade and the duck, before they join the mix.
    static void SDLCALL musicVoice(int, void* stream, int len, void* self) {
        auto* v = static_cast<Voice*>(self);
        MixerAudio* me = instance_;
        if (!me) return;
        Fade* f = &v->fade;
        const size_t frames = size_t(len) / me->frameBytes(), sb = me->sampleBytes();
        const size_t c = size_t(me->channels_);
        auto* out = static_cast<unsigned char*>(stream);
        double g = f->gain, target = f->target, step = f->step;
        me->duckFor(*f);
        const double alpha = f->duckTarget < f->duck ? me->duckAttack_ : me->duckRelease_;
        // Faded out all the way: nothing of it is heard again (a theme that comes back starts anew),
        // so it is neither decoded nor scaled until its channel is let go. Its duck goes on
        // following the effects, as the next theme on this channel starts from it.
        if (g == 0 && target == 0) {
            std::memset(out, 0, frames * c * sb);
            f->duck = follow(f->duck, f->duckTarget, alpha, frames);
            return;
        }
        const Theme* t = v->theme;
        if (t && !t->mp3.empty()) {
            me->streamInto(*v, out, frames);
            t = nullptr;  // already written
        }
        for (size_t i = 0; i < frames && t; ++i) {
            if (t && v->at >= t->frames && v->loop) v->at = 0;
            if (!t || v->at >= t->frames) {
                std::memset(out + i * c * sb, 0, c * sb);
                continue;
            }
            const unsigned char* in = t->samples + v->at * size_t(t->channels) * sb;
            for (size_t k = 0; k < c; ++k)
                std::memcpy(out + (i * c + k) * sb, in + (t->channels == 1 ? 0 : k) * sb, sb);
            ++v->at;
        }
        if (g == target && f->duck == f->duckTarget) {
            // A steady gain: the whole buffer at once, and at full level nothing.
            const double k = g * f->duck;
            if (k != 1.0) me->scaleAll(stream, frames * c, k);
            return;
        }
        if (!me->float_ && g == 1.0 && target == 1.0 && f->duckTarget == 1.0 && 1.0 - f->duck < kUnheard) {
            // At full level with the duck back but for a hair (it comes closer for ever): every
            // 16-bit sample comes out as it went in.
            f->duck = follow(f->duck, 1.0, alpha, frames);
            return;
        }
        double duck = f->duck;
        for (size_t i = 0; i < frames; ++i) {
            g = g < target ? std::min(target, g + step) : std::max(target, g - step);
            duck += (f->duckTarget - duck) * alpha;
            me->scaleFrame(stream, i, g * duck);
        }
        f->duck = duck;
        f->gain = g;
    }
    // A gain `frames` sample frames further on its way to `target`, `alpha` of the way a frame.
    static double follow(double gain, double target, double alpha, size_t frames) {
        for (size_t i = 0; i < frames && gain != target; ++i) gain += (target - gain) * alpha;
        return gain;
    }
    // A file theme's next frames, decoded now: round again from the first byte at its end when it
    // loops, silence once it is over.
    void streamInto(Voice& v, unsigned char* out, size_t frames) {
        const size_t c = size_t(channels_);
        auto* o = reinterpret_cast<Sint16*>(out);
        const size_t room = sizeof(v.pcm) / sizeof(v.pcm[0]) / 2;
        for (size_t i = 0; i < frames;) {
            if (v.pcmAt == v.pcmFrames && !v.ended) {
                v.pcmAt = 0;
                v.pcmFrames = v.decoder.read(v.pcm, room);
                // A file that gives nothing from its first byte on would spin here for ever.
                if (v.pcmFrames == 0 && v.loop && v.at > 0 && v.decoder.restart()) {
                    v.at = 0;
                    v.pcmFrames = v.decoder.read(v.pcm, room);
                }
                if (v.pcmFrames == 0) v.ended = true;
            }
            if (v.ended) {
                std::memset(o + i * c, 0, (frames - i) * c * sizeof(Sint16));
                return;
            }
            // What the decoded block still holds, in one run.
            const size_t n = std::min(frames - i, v.pcmFrames - v.pcmAt);
            const int dc = v.decoder.channels;
            const Sint16* in = v.pcm + v.pcmAt * size_t(dc);
            Sint16* to = o + i * c;
            if (dc == 1 && c == 2)
                for (size_t j = 0; j < n; ++j) to[2 * j] = to[2 * j + 1] = in[j];
            else if (size_t(dc) == c)
                std::memcpy(to, in, n * c * sizeof(Sint16));
            else
                for (size_t j = 0; j < n; ++j)
                    for (size_t k = 0; k < c; ++k) to[j * c + k] = in[j * size_t(dc) + (dc == 1 ? 0 : k)];
            v.pcmAt += n;
            v.at += n;
            i += n;
        }
    }
    // Where the duck heads in this buffer: down while a short effect plays (looked at once a
    // buffer, at its start).
    void duckFor(Fade& f) {
        bool shortSound = false;
        for (int ch = kMusicChannels; ch < kChannels && !shortSound; ++ch)
            if (!loops_[size_t(ch)] && mix_->Playing(ch)) shortSound = true;
        f.duckTarget = shortSound ? kDuckGain : 1.0;
    }
    size_t sampleBytes() const { return float_ ? 4 : 2; }
    size_t frameBytes() const { return size_t(channels_) * sampleBytes(); }
    double sample(const void* stream, size_t at) const {
        if (float_) return double(static_cast<const float*>(stream)[at]);
        return static_cast<const Sint16*>(stream)[at] / 32768.0;
    }
    // To the nearest 16-bit sample, halves away from zero, as std::lround does, without its call.
    static Sint16 toSample(double v) {
        const double x = std::clamp(v, -1.0, 32767.0 / 32768.0) * 32768.0;
        const int whole = int(x);  // towards zero
        const double rest = x - whole;
        return Sint16(whole + (rest >= 0.5) - (rest <= -0.5));
    }
    void put(void* stream, size_t at, double v) const {
        if (float_)
            static_cast<float*>(stream)[at] = float(v);
        else
            static_cast<Sint16*>(stream)[at] = toSample(v);
    }
    void scaleFrame(void* stream, size_t frame, double g) const {
        for (size_t c = 0; c < size_t(channels_); ++c) {
            const size_t at = frame * size_t(channels_) + c;
            put(stream, at, sample(stream, at) * g);
        }
    }
    // Every one of n samples times g.
    void scaleAll(void* stream, size_t n, double g) const {
        if (float_) {
            auto* s = static_cast<float*>(stream);
            for (size_t i = 0; i < n; ++i) s[i] = float(double(s[i]) * g);
            return;
        }
        auto* s = static_cast<Sint16*>(stream);
        for (size_t i = 0; i < n; ++i) s[i] = toSample(s[i] / 32768.0 * g);
    }

public:
    static void SDLCALL mixStageOf(void* self, Uint8* stream, int len) { mixStage(self, stream, len); }

private:
    static void SDLCALL mixStage(void* self, Uint8* stream, int len) {
        auto* me = static_cast<MixerAudio*>(self);
        if (me->open_) me->limit(stream, len);
        if (mixTap.fn) mixTap.fn(mixTap.user, stream, len);
    }
    void limit(Uint8* stream, int len) {
        if (!float_ && channels_ <= 0) return;
        const size_t frames = size_t(len) / frameBytes(), c = size_t(channels_);
        const double makeUp = 1.0 / kChannelShare;
        if (!float_ && 1.0 - limiter_ < kUnheard / 2) {
            // The gain back at rest but for a hair, and the loudest sample under the ceiling once
            // made up: every sample is just doubled (what the sums below give then, to the bit),
            // while the gain goes on coming back as they would have it.
            auto* s = reinterpret_cast<Sint16*>(stream);
            int peak = 0;
            for (size_t i = 0; i < frames * c; ++i) peak = std::max(peak, std::abs(int(s[i])));
            if (peak / 32768.0 * makeUp <= kMixCeiling) {
                for (size_t i = 0; i < frames * c; ++i) s[i] = Sint16(s[i] * 2);
                limiter_ = follow(limiter_, 1.0, limiterRelease_, frames);
                return;
            }
        }
        for (size_t i = 0; i < frames; ++i) {
            double peak = 0;
            for (size_t k = 0; k < c; ++k) peak = std::max(peak, std::fabs(sample(stream, i * c + k)) * makeUp);
            const double need = peak > kMixCeiling ? kMixCeiling / peak : 1.0;
            limiter_ = std::min(need, limiter_ + (1.0 - limiter_) * limiterRelease_);
            for (size_t k = 0; k < c; ++k) put(stream, i * c + k, sample(stream, i * c + k) * makeUp * limiter_);
        }
    }

    Mix_Chunk* loadChunk(const std::string& file) {
        auto it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
        // Read as every asset is (a regular file only, never waited on), then handed over from
        // memory: SDL_mixer never opens a path itself.
        std::string bytes, why;
        Mix_Chunk* c = nullptr;
        if (readSound(file, bytes, why)) {
            c = mix_->LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
            if (!c) why = SDL_GetError();
        }
        if (!c && !Files::assetFolderMissing())
            log("engine: cannot load sound \"%s\" (%s): it stays silent", file.c_str(), why.c_str());
        chunks_[file] = c;
        return c;
    }
    // The decoded chunk's samples become the theme's: a theme alike on both sides keeps one of
    // them, moved down in place and the rest given back, so that no second copy is ever made.
    std::unique_ptr<Theme> keepTheme(Mix_Chunk* c) {
        auto t = std::make_unique<Theme>();
        const size_t sb = sampleBytes(), fb = frameBytes(), ch = size_t(channels_);
        t->frames = size_t(c->alen) / fb;
        bool same = true;
        for (size_t i = 0; i < t->frames && same; ++i)
            for (size_t k = 1; k < ch && same; ++k)
                same = std::memcmp(c->abuf + i * fb, c->abuf + i * fb + k * sb, sb) == 0;
        t->channels = same ? 1 : int(ch);
        const size_t bytes = t->frames * size_t(t->channels) * sb;
        if (c->allocated == 1) {  // the mixer's own SDL_malloc'd buffer: taken over
            if (same)
                for (size_t i = 1; i < t->frames; ++i) std::memmove(c->abuf + i * sb, c->abuf + i * fb, sb);
            void* kept = bytes ? SDL_realloc(c->abuf, bytes) : nullptr;
            t->samples = static_cast<unsigned char*>(kept ? kept : c->abuf);
            if (!bytes && !kept) {
                SDL_free(c->abuf);
                t->samples = nullptr;
            }
            c->abuf = nullptr;
            c->allocated = 0;
        } else {
            t->samples = static_cast<unsigned char*>(SDL_malloc(std::max<size_t>(bytes, 1)));
            if (!t->samples)
                t->frames = 0;
            else if (same)
                for (size_t i = 0; i < t->frames; ++i) std::memcpy(t->samples + i * sb, c->abuf + i * fb, sb);
            else
                std::memcpy(t->samples, c->abuf, bytes);
        }
        mix_->FreeChunk(c);
        return t;
    }
    // A theme libmpg123 plays from its bytes in the mixer's own rate and 16-bit samples, one
    // channel or two: its first frames are decoded once here, to know that it does; null when it
    // does not, or when that is not how the mixer plays (SDL_mixer decodes it whole then).
    std::unique_ptr<Theme> streamable(std::string& bytes) const {
        if (!Mpg123::get() || float_ || bytes.empty()) return nullptr;
        Decoder probe;
        auto t = std::make_unique<Theme>();
        t->mp3 = std::move(bytes);
        Sint16 first[2 * 1024];
        if (!probe.start(t->mp3, rate_) || probe.read(first, 1024) == 0) {
            bytes = std::move(t->mp3);
            return nullptr;
        }
        t->channels = probe.channels;
        return t;
    }

    // A theme, played from its file or decoded whole: a cross-fade needs two at once, which one
    // music stream cannot play, and either restarts a loop on the very sample.
    Theme* loadMusic(const std::string& file) {
        if (!open_) return nullptr;
        auto it = music_.find(file);
        if (it != music_.end()) return it->second.get();
        if (!silence_) {
            silenceBytes_.assign(kSilenceFrames * frameBytes(), 0);
            silence_ = mix_->QuickLoad_RAW(silenceBytes_.data(), Uint32(silenceBytes_.size()));
        }
        // A theme's bytes are read as every asset is read.
        std::string bytes, why;
        Mix_Chunk* c = nullptr;
        const bool read = readSound(file, bytes, why);
        if (read)
            if (std::unique_ptr<Theme> t = streamable(bytes)) {
                Theme* got = t.get();
                music_[file] = std::move(t);
                return got;
            }
        if (read) {
            c = mix_->LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
            if (!c) why = SDL_GetError();
        }
        if (!c && !Files::assetFolderMissing())
            log("engine: cannot load music \"%s\" (%s): it stays silent", file.c_str(), why.c_str());
        std::unique_ptr<Theme> t;
        if (c) t = keepTheme(c);
        Theme* got = t.get();
        music_[file] = std::move(t);
        return got;
    }

public:
    static inline MixerAudio* instance_ = nullptr;  // the one open device's, for its channel effects

private:
    static bool readSound(const std::string& file, std::string& bytes, std::string& why) {
        return Files::readFile(Files::assetPath(file), bytes, kMaxSoundBytes, &why);
    }
    static constexpr size_t kMaxSoundBytes = size_t(64) << 20;
    const Mixer* mix_ = nullptr;
    bool open_ = false, float_ = false;
    int rate_ = kDeviceRate, channels_ = 2;
    float effects_ = 1, music_volume_ = 1;
    int next_ = 1;
    int current_ = 0;
    const Theme* onChannel_[kMusicChannels] = {nullptr, nullptr};
    Voice voices_[kMusicChannels];
    Mix_Chunk* silence_ = nullptr;  // what a theme channel plays underneath
    std::vector<Uint8> silenceBytes_;
    double limiter_ = 1.0;  // the mixer's thread
    // How far the limiter's gain and the duck move towards their targets in one sample frame.
    double limiterRelease_ = 0, duckAttack_ = 0, duckRelease_ = 0;
    std::vector<int> owner_;
    std::vector<float> gains_;
    std::array<std::atomic<int>, kChannels> loops_{};
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, std::unique_ptr<Theme> > music_;
};
}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudio() { return std::make_unique<MixerAudio>(); }

void setMixerTap(void (*tap)(void* user, unsigned char* stream, int len), void* user) {
    std::string why;
    const Mixer* mix = Mixer::get(why);
    // Taking the mix stage away and giving it back waits for the mixer's thread to leave it.
    if (mix) mix->SetPostMix(nullptr, nullptr);
    mixTap = MixTap{tap, user};
    if (mix && MixerAudio::instance_) mix->SetPostMix(&MixerAudio::mixStageOf, MixerAudio::instance_);
}
#endif

// Starts with a silent backend so that backend_ is never null; the methods below call it
// unchecked.
Audio::Audio() : backend_(std::make_unique<SilentAudio>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> b) {
    backend_ = b ? std::move(b) : std::make_unique<SilentAudio>();
    // The old handles mean nothing to the new backend. Music that was playing is not started
    // again.
    handles_.clear();
    for (const std::string& file : preloaded_) backend_->preloadMusic(file);
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void Audio::reset() {
    preloaded_.clear();
    music_.clear();
    musicVolume_ = effectsVolume_ = 1;
    effectsMuted_ = false;
    setBackend(nullptr);
}

void Audio::preloadBackgroundMusic(const std::string& file) {
    trace("[audio] music preload %s", file.c_str());
    // Listed once per file, so a new backend is asked for each only once.
    if (std::find(preloaded_.begin(), preloaded_.end(), file) == preloaded_.end()) preloaded_.push_back(file);
    backend_->preloadMusic(file);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    trace("[audio] music play %s loop=%d", file.c_str(), loop ? 1 : 0);
    music_ = file;
    backend_->playMusic(file, loop);
}

void Audio::setBackgroundMusicVolume(float v) {
    musicVolume_ = v;
    trace("[audio] music volume %.2f", double(v));
    backend_->setMusicVolume(v);
}

void Audio::setEffectsVolume(float v) {
    effectsVolume_ = v;
    trace("[audio] effect volume %.2f", double(v));
    backend_->setEffectsVolume(v);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextId_++;
    if (effectsMuted_) {
        // Switched off by the player: the id is spent, nothing plays, and stopping it does nothing.
        trace("[audio] effect muted %s id=%u", file.c_str(), id);
        return id;
    }
    trace("[audio] effect play %s loop=%d id=%u", file.c_str(), loop ? 1 : 0, id);
    int h = backend_->playEffect(file, loop, pitch, pan, gain);
    if (h >= 0) handles_[id] = Handle{h, loop};
    // Short sounds end by themselves; forget the oldest ones rather than grow without end.
    if (handles_.size() > 512) {
        for (auto it = handles_.begin(); it != handles_.end(); ++it)
            if (!it->second.loop) {
                handles_.erase(it);
                break;
            }
    }
    return id;
}

void Audio::stopEffect(unsigned id) {
    trace("[audio] effect stop %u", id);
    auto it = handles_.find(id);
    if (it == handles_.end()) return;
    backend_->stopEffect(it->second.backend);
    handles_.erase(it);
}

void Audio::stopAllEffects() {
    for (auto& [id, h] : handles_) backend_->stopEffect(h.backend);
    handles_.clear();
}

void Audio::setEffectsMuted(bool muted) {
    if (muted == effectsMuted_) return;
    effectsMuted_ = muted;
    trace("[audio] effects %s", muted ? "muted" : "on");
    if (muted) stopAllEffects();
}

}  // namespace engine
