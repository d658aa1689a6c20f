// Music and sound effects. Effect ids are never reused, so stopping a finished sound can never
// stop another one that took its channel.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What actually makes sound. Channels are backend numbers; the front keeps the ids.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void setEffectsVolume(float v) = 0;
    // Returns a channel handle, or -1 if the sound could not be played.
    virtual int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    // Whether the channel still plays the sound started as `handle`.
    virtual void stopEffect(int handle) = 0;
    // What the themes kept for playing take in memory, in bytes.
    virtual size_t musicBytesHeld() const { return 0; }
};

// No device: silence.
class SilentAudio : public AudioBackend {
public:
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    int playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(int) override {}
};

// Keeps what was asked, for tests.
class RecordingAudio : public AudioBackend {
public:
    struct Effect {
        std::string file;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        bool stopped = false;
    };
    void preloadMusic(const std::string& f) override { preloaded.push_back(f); }
    void playMusic(const std::string& f, bool loop) override {
        musicPlaying = f;
        musicLoop = loop;
        ++musicPlays;
    }
    void setMusicVolume(float v) override { musicVolume = v; }
    void setEffectsVolume(float v) override { effectsVolume = v; }
    int playEffect(const std::string& f, bool loop, float pitch, float pan, float gain) override {
        effects.push_back({f, loop, pitch, pan, gain, false});
        return static_cast<int>(effects.size()) - 1;
    }
    void stopEffect(int h) override {
        if (h >= 0 && h < static_cast<int>(effects.size())) effects[static_cast<size_t>(h)].stopped = true;
    }
    // Effects played whose file is this name.
    int count(const std::string& file) const;

    std::vector<std::string> preloaded;
    std::string musicPlaying;
    bool musicLoop = false;
    int musicPlays = 0;
    float musicVolume = 1, effectsVolume = 1;
    std::vector<Effect> effects;
};

// SDL_mixer; falls back to silence with a warning when there is no audio device. Its mix stage
// keeps the sum of every sound at or under -1 dBFS, ducks the music a little under short effects
// and cross-fades from one theme to the next.
std::unique_ptr<AudioBackend> makeMixerAudio();
// Hands every buffer the mixer sends to the device, after the mix stage, to `tap` on the mixer's
// thread (null: none). For recording what a player hears; may be set before the device opens.
void setMixerTap(void (*tap)(void* user, unsigned char* stream, int len), void* user);

class Audio {
public:
    Audio();
    // A backend set late (a device opened once the first frame shows) takes over the volumes
    // and the preloaded music asked for so far; the effects of the old one are forgotten.
    void setBackend(std::unique_ptr<AudioBackend> b);
    // Silence as at the start: no backend, full volumes, nothing preloaded (effect ids still
    // never repeat).
    void reset();
    AudioBackend* backend() const { return backend_.get(); }
    void preloadBackgroundMusic(const std::string& file);
    // Another theme while one plays: the backend cross-fades from the one to the other.
    void playBackgroundMusic(const std::string& file, bool loop);
    // The music last asked to play ("" before any).
    const std::string& backgroundMusic() const { return music_; }
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectsVolume_; }
    // Returns the new effect's id (never reused).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    // Stops every effect still known to play (looping ones included).
    void stopAllEffects();
    // The player's effects switch: while muted no effect starts (the music is not touched, and
    // the volumes that background and foreground set stay as they are). Muting stops the looping
    // effects that play.
    void setEffectsMuted(bool muted);
    bool effectsMuted() const { return effectsMuted_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    struct Handle {
        int backend = -1;
        bool loop = false;
    };
    std::map<unsigned, Handle> handles_;
    std::vector<std::string> preloaded_;
    std::string music_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
    bool effectsMuted_ = false;
};

}  // namespace engine
