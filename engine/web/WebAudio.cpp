#include "engine/web/WebAudio.hpp"

#include <emscripten.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/Files.hpp"
#include "engine/Log.hpp"

// The JavaScript half keeps one AudioContext with a music gain and an effects gain, the decoded
// buffers by path, and the effects still playing by handle. An effect asked for while the context
// does not run yet (before the first touch, or in the moment a browser takes to start it after
// that touch) waits for it; once it runs, those asked for within the last moment sound and older
// ones are dropped (they would all sound at once, long after what they belonged to). A looping
// effect waits however long it takes, as the music does.
// clang-format off
EM_JS(void, pomelune_audio_init, (), {
    if (Module.pomeluneAudio) return;
    var Ctx = window.AudioContext || window.webkitAudioContext;
    var a = { ctx: null, buffers: {}, effects: {}, next: 1, music: null, musicFile: "", musicLoop: false,
              held: false, volumes: [1, 1], waiting: [], moment: 1.0, played: 0 };
    Module.pomeluneAudio = a;
    if (!Ctx) return;
    // The context is made at the first touch, click or key: browsers start none before one.
    var unlock = function() {
        if (!a.ctx) {
            a.ctx = new Ctx();
            a.musicGain = a.ctx.createGain();
            a.musicGain.gain.value = a.volumes[1];
            a.musicGain.connect(a.ctx.destination);
            a.effectsGain = a.ctx.createGain();
            a.effectsGain.gain.value = a.volumes[0];
            a.effectsGain.connect(a.ctx.destination);
            a.mixStage();
            a.ctx.onstatechange = function() { a.playWaiting(); };
            if (a.musicFile) a.startMusic();
        }
        if (!a.held && a.ctx.state !== "running") a.ctx.resume().then(function() { a.playWaiting(); }, function() {});
    };
    // The effects that waited for the context, once it runs: the recent ones and the loops.
    a.playWaiting = function() {
        if (!a.ctx || a.ctx.state !== "running") return;
        var now = performance.now() / 1000, due = a.waiting;
        a.waiting = [];
        due.forEach(function(e) {
            if (e.stopped) return;
            if (!e.loop && now - e.at > a.moment) { delete a.effects[e.handle]; return; }
            a.startEffect(e);
        });
    };
    ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function(t) {
        window.addEventListener(t, unlock, true);
    });
    // The mix stage: music and effects meet in a limiter before the speaker, so sounds that
    // overlap stay under -1 dBFS: a compressor at its hardest from -6 dBFS, then a trim that takes
    // back the make-up gain the Web Audio compressor adds by itself (0.6 x its reduction at full
    // scale, 3.4 dB here), so the music plays at its own level and two loud effects together
    // come out near -5.6 dBFS.
    a.mixStage = function() {
        var l = a.ctx.createDynamicsCompressor();
        l.threshold.value = -6;
        l.knee.value = 0;
        l.ratio.value = 20;
        l.attack.value = 0.001;
        l.release.value = 0.25;
        var trim = a.ctx.createGain();
        trim.gain.value = Math.pow(10, -0.6 * 6 * (1 - 1 / 20) / 20);
        l.connect(trim);
        trim.connect(a.ctx.destination);
        a.musicGain.disconnect();
        a.effectsGain.disconnect();
        a.musicGain.connect(l);
        a.effectsGain.connect(l);
        a.limiter = l;
        a.mixOut = trim;  // what the speaker gets
    };
    // The decoded buffer of a file, or a promise of it (null: the file cannot be read).
    a.load = function(path) {
        var b = a.buffers[path];
        if (b !== undefined) return b;
        var bytes;
        try { bytes = FS.readFile(path); } catch (e) { a.buffers[path] = null; return null; }
        if (!a.ctx) return true;  // there, decoded once there is a context
        var p = new Promise(function(done) {
            a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
                function(buf) { a.buffers[path] = buf; done(buf); },
                function() { out("engine: the browser cannot decode sound \"" + path + "\": it stays silent");
                             a.buffers[path] = null; done(null); });
        });
        a.buffers[path] = p;
        return p;
    };
    // Calls fn with the buffer now, or once it is decoded.
    a.withBuffer = function(path, fn) {
        var b = a.load(path);
        if (b === null) return false;
        if (b instanceof Promise) b.then(function(buf) { if (buf) fn(buf); }); else if (b !== true) fn(b);
        return true;
    };
    a.startMusic = function() {
        var file = a.musicFile;
        return a.withBuffer(file, function(buf) {
            if (a.musicFile !== file || a.music) return;  // another piece was asked for meanwhile
            var s = a.ctx.createBufferSource();
            s.buffer = buf;
            s.loop = a.musicLoop;
            s.connect(a.musicGain);
            s.onended = function() { if (a.music === s) a.music = null; };
            a.music = s;
            s.start();
        });
    };
});

EM_JS(int, pomelune_audio_running, (), {
    var a = Module.pomeluneAudio;
    return a && a.ctx && a.ctx.state === "running" ? 1 : 0;
});

EM_JS(int, pomelune_audio_preload, (const char* path), {
    return Module.pomeluneAudio.load(UTF8ToString(path)) === null ? 0 : 1;
});

EM_JS(int, pomelune_audio_music, (const char* path, int loop), {
    var a = Module.pomeluneAudio;
    if (a.music) { try { a.music.stop(); } catch (e) {} a.music = null; }
    a.musicFile = UTF8ToString(path);
    a.musicLoop = !!loop;
    if (!a.ctx) return a.load(a.musicFile) === null ? 0 : 1;  // starts with the first touch
    return a.startMusic() ? 1 : 0;
});

EM_JS(void, pomelune_audio_volume, (int music, double v), {
    var a = Module.pomeluneAudio;
    a.volumes[music ? 1 : 0] = v;
    if (a.ctx) (music ? a.musicGain : a.effectsGain).gain.value = v;
});

EM_JS(int, pomelune_audio_effect, (const char* path, int loop, double pitch, double pan, double gain), {
    var a = Module.pomeluneAudio;
    var file = UTF8ToString(path);
    if (a.load(file) === null) return -1;
    var handle = a.next++;
    var entry = { handle: handle, file: file, loop: !!loop, pitch: pitch, pan: pan, gain: gain,
                  at: performance.now() / 1000, source: null, stopped: false };
    a.effects[handle] = entry;
    if (a.ctx && a.ctx.state === "running") {
        a.startEffect(entry);
    } else {
        // Waits for the context; what waited longer than a moment goes, so the list stays short.
        a.waiting = a.waiting.filter(function(e) {
            var keep = !e.stopped && (e.loop || entry.at - e.at <= a.moment);
            if (!keep) delete a.effects[e.handle];
            return keep;
        });
        a.waiting.push(entry);
    }
    return handle;
});

EM_JS(void, pomelune_audio_effects_init, (), {
    var a = Module.pomeluneAudio;
    if (a.startEffect) return;
    a.startEffect = function(entry) {
        a.withBuffer(entry.file, function(buf) {
            if (entry.stopped) return;  // stopped before it was decoded
            var s = a.ctx.createBufferSource();
            s.buffer = buf;
            s.loop = entry.loop;
            s.playbackRate.value = entry.pitch;
            var g = a.ctx.createGain();
            g.gain.value = entry.gain;
            var last = g;
            if (a.ctx.createStereoPanner) {
                var p = a.ctx.createStereoPanner();
                p.pan.value = entry.pan;
                g.connect(p);
                last = p;
            }
            s.connect(g);
            last.connect(a.effectsGain);
            s.onended = function() { delete a.effects[entry.handle]; };
            entry.source = s;
            s.start();
            a.played++;
        });
    };
});

EM_JS(void, pomelune_audio_stop, (int handle), {
    var a = Module.pomeluneAudio;
    var e = a && a.effects[handle];
    if (!e) return;  // over already: nothing else can answer to this handle
    e.stopped = true;
    if (e.source) { try { e.source.stop(); } catch (err) {} }
    delete a.effects[handle];
});

EM_JS(void, pomelune_audio_hold, (int hold), {
    var a = Module.pomeluneAudio;
    if (!a || !a.ctx) return;
    a.held = !!hold;
    if (hold) a.ctx.suspend(); else a.ctx.resume().then(function() { a.playWaiting(); }, function() {});
});
// clang-format on

namespace engine {
namespace {
float unit(float v) { return std::isfinite(v) ? std::fmin(1.0f, std::fmax(0.0f, v)) : 0.0f; }
float finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

class WebAudio : public AudioBackend {
public:
    WebAudio() {
        pomelune_audio_init();
        pomelune_audio_effects_init();
    }
    void preloadMusic(const std::string& file) override {
        if (!pomelune_audio_preload(Files::assetPath(file).c_str())) missing("music", file);
    }
    void playMusic(const std::string& file, bool loop) override {
        // Music asked for while the browser holds sound starts with the first touch.
        heard();
        if (!pomelune_audio_music(Files::assetPath(file).c_str(), loop ? 1 : 0)) missing("music", file);
    }
    void setMusicVolume(float v) override { pomelune_audio_volume(1, unit(v)); }
    void setEffectsVolume(float v) override { pomelune_audio_volume(0, unit(v)); }
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        // While the browser holds sound the effect waits a moment for it (see above).
        heard();
        float p = std::fmax(-1.0f, std::fmin(1.0f, finite(pan, 0)));
        float rate = std::fmax(0.25f, std::fmin(4.0f, finite(pitch, 1)));
        int h = pomelune_audio_effect(Files::assetPath(file).c_str(), loop ? 1 : 0, rate, p, unit(gain));
        if (h < 0) missing("sound", file);
        return h;
    }
    void stopEffect(int handle) override { pomelune_audio_stop(handle); }

private:
    // Whether sound reaches the player now; says once that the browser holds it until a touch.
    bool heard() {
        if (pomelune_audio_running()) return true;
        if (!toldHeld_) {
            toldHeld_ = true;
            log("engine: the browser holds sound until the first touch or key: silent until then");
        }
        return false;
    }
    void missing(const char* what, const std::string& file) {
        if (Files::assetFolderMissing() || !warned_.insert(file).second) return;
        log("engine: cannot load %s \"%s\": it stays silent", what, file.c_str());
    }
    bool toldHeld_ = false;
    std::set<std::string> warned_;
};
}  // namespace

std::unique_ptr<AudioBackend> makeWebAudio() { return std::make_unique<WebAudio>(); }
void pauseWebAudio() { pomelune_audio_hold(1); }
void resumeWebAudio() { pomelune_audio_hold(0); }
bool webAudioUnlocked() { return pomelune_audio_running() != 0; }

}  // namespace engine
