#include "engine/web/WebAudio.hpp"

#include <emscripten.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/Files.hpp"
#include "engine/Log.hpp"

// The JavaScript half keeps one AudioContext and its mix stage, the decoded buffers by path, and
// the effects still playing by handle. An effect asked for while the context does not run yet
// (before the first touch, or in the moment a browser takes to start it after that touch) waits
// for it; once it runs, those asked for within the last moment sound and older ones are dropped
// (they would all sound at once, long after what they belonged to). A looping effect waits however
// long it takes, as the music does.
//
// The music is a voice for each theme that sounds: its source (looping on the very sample) and its
// own gain, which fades on the context's clock. A new theme fades in while the one before fades
// out and stops; a theme already playing goes on. After the voices come the music setting's gain
// (so a muted theme stays silent through a fade) and the duck, which takes the music down while a
// short effect sounds and back once the last one is over; loops leave it where it is.
// clang-format off
EM_JS(void, pomelune_audio_init, (double duckGain, double duckAttack, double duckRelease, double crossFade,
                                  double firstFadeIn), {
    if (Module.pomeluneAudio) return;
    var Ctx = window.AudioContext || window.webkitAudioContext;
    var a = { ctx: null, mix: null, buffers: {}, effects: {}, next: 1, musicFile: "", musicLoop: false,
              held: false, volumes: [1, 1], waiting: [], moment: 1.0, played: 0,
              shape: { duck: duckGain, attack: duckAttack, release: duckRelease, fade: crossFade,
                       first: firstFadeIn } };
    Module.pomeluneAudio = a;
    if (!Ctx) return;
    // The context is made at the first touch, click or key: browsers start none before one.
    var unlock = function() {
        if (!a.ctx) {
            a.ctx = new Ctx();
            a.mix = a.makeMix(a.ctx);
            a.mix.out.connect(a.ctx.destination);
            a.limiter = a.mix.limiter;
            a.mixOut = a.mix.out;  // what the speaker gets
            a.effectsGain = a.mix.effects;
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
    // The mix stage on a context (the page's, or an offline one a test renders): the themes'
    // voices into the music setting's gain, then the duck; the effects into theirs; both meet in
    // a limiter before the speaker, so sounds that overlap stay under -1 dBFS: a compressor at its
    // hardest from -6 dBFS, then a trim that takes back the make-up gain the Web Audio compressor
    // adds by itself (0.6 x its reduction at full scale, 3.4 dB here), so the music plays at its
    // own level and two loud effects together come out near -5.6 dBFS.
    a.makeMix = function(ctx) {
        var m = { ctx: ctx, voices: [], current: null, shorts: {}, ducking: { from: 1, at: 0, until: 0 } };
        m.music = ctx.createGain();
        m.music.gain.value = a.volumes[1];
        m.duck = ctx.createGain();
        m.effects = ctx.createGain();
        m.effects.gain.value = a.volumes[0];
        var l = ctx.createDynamicsCompressor();
        l.threshold.value = -6;
        l.knee.value = 0;
        l.ratio.value = 20;
        l.attack.value = 0.001;
        l.release.value = 0.25;
        var trim = ctx.createGain();
        trim.gain.value = Math.pow(10, -0.6 * 6 * (1 - 1 / 20) / 20);
        m.music.connect(m.duck);
        m.duck.connect(l);
        m.effects.connect(l);
        l.connect(trim);
        m.limiter = l;
        m.out = trim;
        return m;
    };
    // A voice's gain at time t: a straight line from where its last fade began to where it goes,
    // as the desktop's fades are.
    a.fadeAt = function(v, t) {
        if (t >= v.t1) return v.to;
        if (t <= v.t0) return v.from;
        return v.from + (v.to - v.from) * (t - v.t0) / (v.t1 - v.t0);
    };
    a.fade = function(v, to, seconds, t) {
        var from = a.fadeAt(v, t), g = v.gain.gain;
        g.cancelScheduledValues(t);
        g.setValueAtTime(from, t);
        g.linearRampToValueAtTime(to, t + seconds);
        v.from = from; v.to = to; v.t0 = t; v.t1 = t + seconds;
    };
    // Theme `file` (decoded: buf) from time t on mix m. What plays fades out over the cross-fade
    // and stops; the new one fades in over it, or at once (in a few ms) when nothing sounded.
    a.playTheme = function(m, file, buf, loop, t) {
        var cur = m.current;
        if (cur && cur.file === file) { cur.source.loop = loop; return cur; }
        var heard = m.voices.some(function(o) { return o.to > 0; });
        var v = { file: file, source: m.ctx.createBufferSource(), gain: m.ctx.createGain(), from: 0, to: 0, t0: t, t1: t };
        v.gain.gain.value = 0;
        v.source.buffer = buf;
        v.source.loop = loop;
        v.source.connect(v.gain);
        v.gain.connect(m.music);
        v.source.onended = function() {
            m.voices = m.voices.filter(function(o) { return o !== v; });
            if (m.current === v) m.current = null;
            v.gain.disconnect();
            if (m === a.mix) a.letGo(file);
        };
        m.voices.forEach(function(o) {
            if (o.to === 0) return;  // on its way out already
            a.fade(o, 0, a.shape.fade, t);
            o.source.stop(t + a.shape.fade);
        });
        a.fade(v, 1, heard ? a.shape.fade : a.shape.first, t);
        v.source.start(t);
        m.voices.push(v);
        m.current = v;
        return v;
    };
    // A decoded theme is large (48 s of stereo floats, 17 to 18 MB): kept while a voice plays it
    // or it is the one asked for, decoded again from the package when it comes back.
    a.letGo = function(file) {
        var used = file === a.musicFile || a.mix.voices.some(function(o) { return o.file === file; });
        if (!used && a.buffers[file] && !(a.buffers[file] instanceof Promise)) delete a.buffers[file];
    };
    a.startMusic = function() {
        var file = a.musicFile, m = a.mix;
        if (m.current && m.current.file === file) { m.current.source.loop = a.musicLoop; return true; }
        // The theme playing goes on until the next one is decoded.
        return a.withBuffer(file, function(buf) {
            if (a.musicFile !== file) { a.letGo(file); return; }  // another theme was asked for meanwhile
            a.playTheme(m, file, buf, a.musicLoop, m.ctx.currentTime);
        });
    };
    // The duck's gain at time t: from `from` at `at` it glides towards the ducked level until
    // `until`, then back towards 1 (each as a gain that closes a share of the way every moment).
    a.duckAt = function(m, t) {
        var d = m.ducking, s = a.shape;
        if (t <= d.at) return d.from;
        var end = Math.max(d.at, d.until);
        var low = s.duck + (d.from - s.duck) * Math.exp(-(Math.min(t, end) - d.at) / s.attack);
        return t <= end ? low : 1 + (low - 1) * Math.exp(-(t - end) / s.release);
    };
    // The duck at time t, after a short effect started or stopped: down until the last one ends.
    a.reduck = function(m, t) {
        var until = t, d = m.ducking, g = m.duck.gain;
        for (var k in m.shorts) {
            if (m.shorts[k] <= t) delete m.shorts[k]; else until = Math.max(until, m.shorts[k]);
        }
        if (until === d.until || (until <= t && d.until <= t)) return;
        var from = a.duckAt(m, t);
        g.cancelScheduledValues(t);
        g.setValueAtTime(from, t);
        if (until > t) {
            g.setTargetAtTime(a.shape.duck, t, a.shape.attack);
            g.setTargetAtTime(1, until, a.shape.release);
        } else {
            g.setTargetAtTime(1, t, a.shape.release);
        }
        m.ducking = { from: from, at: t, until: until };
    };
    // Effect e (loop, pitch, pan, gain; decoded: buf) from time t on mix m; `key` names it for the
    // duck. Returns its source.
    a.sound = function(m, buf, e, t, key) {
        var s = m.ctx.createBufferSource();
        s.buffer = buf;
        s.loop = e.loop;
        s.playbackRate.value = e.pitch;
        var g = m.ctx.createGain();
        g.gain.value = e.gain;
        var last = g;
        if (m.ctx.createStereoPanner) {
            var p = m.ctx.createStereoPanner();
            p.pan.value = e.pan;
            g.connect(p);
            last = p;
        }
        s.connect(g);
        last.connect(m.effects);
        s.start(t);
        if (!e.loop && e.gain > 0) {
            m.shorts[key] = t + buf.duration / e.pitch;
            a.reduck(m, t);
        }
        return s;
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
    a.musicFile = UTF8ToString(path);
    a.musicLoop = !!loop;
    if (!a.ctx) return a.load(a.musicFile) === null ? 0 : 1;  // starts with the first touch
    return a.startMusic() ? 1 : 0;
});

EM_JS(void, pomelune_audio_volume, (int music, double v), {
    var a = Module.pomeluneAudio;
    a.volumes[music ? 1 : 0] = v;
    if (a.mix) (music ? a.mix.music : a.mix.effects).gain.value = v;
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
            var s = a.sound(a.mix, buf, entry, a.ctx.currentTime, entry.handle);
            s.onended = function() { delete a.effects[entry.handle]; };
            entry.source = s;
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
    if (a.mix && a.mix.shorts[handle] !== undefined) {
        delete a.mix.shorts[handle];
        a.reduck(a.mix, a.ctx.currentTime);  // the music comes back sooner
    }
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
// The mix has the desktop's figures: the music steps back 4 dB under a short effect (most of the
// way down in 15 ms, back in 450 ms) and a change of theme cross-fades in 0.8 s; the first theme
// comes in over 30 ms, so it starts without a click.
constexpr double kDuckGain = 0.63;                          // -4 dB
constexpr double kDuckAttack = 0.015, kDuckRelease = 0.45;  // seconds
constexpr double kCrossFade = 0.8;                          // seconds
constexpr double kFirstFadeIn = 0.03;

float unit(float v) { return std::isfinite(v) ? std::fmin(1.0f, std::fmax(0.0f, v)) : 0.0f; }
float finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

class WebAudio : public AudioBackend {
public:
    WebAudio() {
        pomelune_audio_init(kDuckGain, kDuckAttack, kDuckRelease, kCrossFade, kFirstFadeIn);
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
