#include "engine/Audio.hpp"

#if !defined(__EMSCRIPTEN__) && !POMELUNE_NO_SOUND
#include <SDL.h>
#include <SDL_mixer.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>
#include <unordered_map>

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
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW;

    // Null, with the reason in `why`, when the library or one of its functions is not there.
    static const Mixer* get(std::string& why) {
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
        find(m.LoadMUS_RW, "Mix_LoadMUS_RW");
        return whole ? &m : nullptr;
    }
};

class MixerAudio : public AudioBackend {
public:
    MixerAudio() {
        std::string why;
        mix_ = Mixer::get(why);
        if (!mix_) {
            log("engine: no SDL_mixer (%s): the game runs silent", why.c_str());
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
            log("engine: no audio device (%s): the game runs silent", SDL_GetError());
            return;
        }
        mix_->Init(MIX_INIT_MP3);
        mix_->AllocateChannels(32);
        open_ = true;
    }
    ~MixerAudio() override {
        if (!open_) return;
        mix_->HaltChannel(-1);
        mix_->HaltMusic();
        for (auto& [k, c] : chunks_)
            if (c) mix_->FreeChunk(c);
        for (auto& [k, m] : music_)
            if (m) mix_->FreeMusic(m);
        mix_->CloseAudio();
        mix_->Quit();
    }
    void preloadMusic(const std::string& file) override { loadMusic(file); }
    void playMusic(const std::string& file, bool loop) override {
        if (Mix_Music* m = loadMusic(file)) mix_->PlayMusic(m, loop ? -1 : 1);
    }
    void setMusicVolume(float v) override {
        if (open_) mix_->VolumeMusic(int(unit(v) * MIX_MAX_VOLUME));
    }
    void setEffectsVolume(float v) override {
        effects_ = unit(v);
        if (!open_) return;
        for (int ch = 0; ch < int(owner_.size()); ++ch)
            mix_->Volume(ch, int(effects_ * gains_[size_t(ch)] * MIX_MAX_VOLUME));
    }
    int playEffect(const std::string& file, bool loop, float, float pan, float gain) override {
        if (!open_) return -1;
        Mix_Chunk* c = loadChunk(file);
        if (!c) return -1;
        int ch = mix_->PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
        if (ch < 0) return -1;
        if (size_t(ch) >= owner_.size()) {
            owner_.resize(size_t(ch) + 1, -1);
            gains_.resize(size_t(ch) + 1, 1.0f);
        }
        gains_[size_t(ch)] = unit(gain);
        mix_->Volume(ch, int(effects_ * gains_[size_t(ch)] * MIX_MAX_VOLUME));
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
    void stopEffect(int handle) override {
        // Only a channel that still plays this very sound, not a later one that took it over.
        for (size_t ch = 0; ch < owner_.size(); ++ch)
            if (owner_[ch] == handle) {
                owner_[ch] = -1;
                if (mix_->Playing(int(ch))) mix_->HaltChannel(int(ch));
            }
    }

private:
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
    Mix_Music* loadMusic(const std::string& file) {
        if (!open_) return nullptr;
        auto it = music_.find(file);
        if (it != music_.end()) return it->second;
        // Music plays from its bytes as it goes: they stay with it for as long as it is loaded.
        auto bytes = std::make_unique<std::string>();
        std::string why;
        Mix_Music* m = nullptr;
        if (readSound(file, *bytes, why)) {
            m = mix_->LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
            if (!m) why = SDL_GetError();
        }
        if (!m && !Files::assetFolderMissing())
            log("engine: cannot load music \"%s\" (%s): it stays silent", file.c_str(), why.c_str());
        music_[file] = m;
        if (m) musicBytes_[file] = std::move(bytes);
        return m;
    }
    static bool readSound(const std::string& file, std::string& bytes, std::string& why) {
        return Files::readFile(Files::assetPath(file), bytes, kMaxSoundBytes, &why);
    }
    static constexpr size_t kMaxSoundBytes = size_t(64) << 20;
    const Mixer* mix_ = nullptr;
    bool open_ = false;
    float effects_ = 1;
    int next_ = 1;
    std::vector<int> owner_;
    std::vector<float> gains_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, std::unique_ptr<std::string> > musicBytes_;
};
}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudio() { return std::make_unique<MixerAudio>(); }
#endif

Audio::Audio() : backend_(std::make_unique<SilentAudio>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> b) {
    backend_ = b ? std::move(b) : std::make_unique<SilentAudio>();
    handles_.clear();
    for (const std::string& file : preloaded_) backend_->preloadMusic(file);
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void Audio::reset() {
    preloaded_.clear();
    musicVolume_ = effectsVolume_ = 1;
    setBackend(nullptr);
}

void Audio::preloadBackgroundMusic(const std::string& file) {
    trace("[audio] music preload %s", file.c_str());
    if (std::find(preloaded_.begin(), preloaded_.end(), file) == preloaded_.end()) preloaded_.push_back(file);
    backend_->preloadMusic(file);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    trace("[audio] music play %s loop=%d", file.c_str(), loop ? 1 : 0);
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

}  // namespace engine
