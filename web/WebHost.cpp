// pomelune in a web page: the browser's stand-in for the phone's activity. It starts the game on
// the page's canvas, feeds it a frame each time the browser paints, turns mouse, touch, key and
// visibility events into touches, the back key and the lifecycle, keeps the settings in the
// browser's storage, and plays the desktop's replay scripts (`?replay=NAME`).
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "app/GameApp.hpp"
#include "common/PhotoWall.hpp"
#include "core/GameConfig.hpp"
#include "core/Random.hpp"
#include "core/SceneFactories.hpp"
#include "engine/Engine.hpp"
#include "engine/web/BrowserFolder.hpp"
#include "engine/web/WebAudio.hpp"
#include "engine/web/WebView.hpp"
#include "host/Options.hpp"
#include "host/Replay.hpp"
#include "host/Script.hpp"
#include "platform/Bridge.hpp"
#include "platform/WebBridge.hpp"

using namespace engine;
using Phase = EventDispatcher::TouchPhase;

// clang-format off
// The canvas's place on the page in CSS pixels: left, top, width, height.
EM_JS(void, pomelune_canvas_box, (double* box), {
    var c = document.getElementById("canvas");
    var r = c ? c.getBoundingClientRect() : { left: 0, top: 0, width: 1, height: 1 };
    HEAPF64[box >> 3] = r.left;
    HEAPF64[(box >> 3) + 1] = r.top;
    HEAPF64[(box >> 3) + 2] = Math.max(1, r.width);
    HEAPF64[(box >> 3) + 3] = Math.max(1, r.height);
});

// The files of the writable folder the browser kept, back into it.
EM_JS(void, pomelune_storage_restore, (const char* dir), {
    var folder = UTF8ToString(dir);
    var prefix = "pomelune:";
    try {
        for (var i = 0; i < localStorage.length; ++i) {
            var key = localStorage.key(i);
            if (key.indexOf(prefix) !== 0) continue;
            var text = localStorage.getItem(key);
            var bytes = new Uint8Array(text.length);
            for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j) & 255;
            FS.writeFile(folder + "/" + key.substring(prefix.length), bytes);
        }
    } catch (e) {
        out("pomelune: the browser's storage cannot be read (" + e + "): nothing saved earlier is back");
    }
});

// One file of the writable folder into the browser's storage, whole (one item a file, byte for
// byte). 0 if the browser refuses it.
EM_JS(int, pomelune_storage_keep, (const char* name, const char* data, int size), {
    var text = "";
    for (var i = 0; i < size; i += 4096)
        text += String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(size, i + 4096)));
    try { localStorage.setItem("pomelune:" + UTF8ToString(name), text); return 1; } catch (e) { return 0; }
});

// Whether the page has the second asset package in (the levels' pictures and sounds: everything
// but what the splash, the menu and the grown-ups' screens need).
EM_JS(int, pomelune_assets_in, (), { return Module.pomeluneAssetsIn ? 1 : 0; });

// The page shows its bar while the game waits for the rest of the assets, and hides it again.
EM_JS(void, pomelune_waiting, (int on), {
    if (Module.onWaiting) Module.onWaiting(!!on);
});

// The page shows why the game did not start (a bad replay script, say), instead of a blank canvas.
EM_JS(void, pomelune_start_failed, (const char* why), {
    if (Module.onStartFailed) Module.onStartFailed(UTF8ToString(why));
});

// The page learns that the game's first frame is on screen.
EM_JS(void, pomelune_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// The page's picture decoder (pictures.js in a worker, which the page started as it loaded): its
// answers go to the game, each in a task of its own. 0 if the page has none.
EM_JS(int, pomelune_decoder_start, (), {
    var w = Module.pomeluneDecoder;
    if (!w) return 0;
    w.onmessage = function(e) {
        var d = e.data;
        var at = d.pixels ? Module["_pomelune_picture_room"](d.width, d.height) : 0;
        if (at) HEAPU8.set(new Uint8Array(d.pixels), at);
        Module["_pomelune_picture_decoded"](d.ticket, at ? 1 : 0);
    };
    // A decoder that cannot start (its file missing offline, say): the game decodes by itself.
    w.onerror = function(e) {
        e.preventDefault();
        out("pomelune: the page's picture decoder stopped (" + (e.message || "no reason given") +
            "): the game decodes its pictures itself");
        Module["_pomelune_decoder_lost"]();
    };
    return 1;
});

// A picture's file to the decoder, copied (the game keeps its own).
EM_JS(void, pomelune_decode, (double ticket, const char* bytes, int size), {
    var copy = HEAPU8.slice(bytes, bytes + size);
    Module.pomeluneDecoder.postMessage({ticket : ticket, bytes : copy.buffer}, [copy.buffer]);
});
// clang-format on

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";
constexpr const char* kPictures = "/pictures";
constexpr double kReplayFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // a tab that stalled does not leap the game ahead
constexpr size_t kLargestKept = 64u << 10;
constexpr int kMouseId = 0;

struct Page {
    View* view = nullptr;
    GameApp* app = nullptr;
    host::HostInput input;
    std::unique_ptr<host::ReplayPlayer> player;
    int framesPerPaint = 1;  // replay frames played per browser paint
    double last = 0;
    bool background = false, firstFrame = true, assetsIn = false;
    // A screen on its way needs files of the second package, which is not in yet: the game is
    // held (no frames, no input) until it is.
    bool waiting = false;
    bool mouseDown = false;
    Vec2 lastPoint;
    std::map<long, int> fingers;  // the browser's touch identifiers to ours
    int nextFinger = 1;
    int canvasW = 0, canvasH = 0;
};
Page g_page;

// CSS pixels of the page to view pixels of the canvas.
Vec2 toView(double clientX, double clientY) {
    double box[4];
    pomelune_canvas_box(box);
    Size frame = g_page.view ? g_page.view->getFrameSize() : Size(1, 1);
    return Vec2(float((clientX - box[0]) * frame.width / box[2]), float((clientY - box[1]) * frame.height / box[3]));
}

void cancelTouches() {
    Page& p = g_page;
    if (p.mouseDown) p.input.touch(Phase::Cancelled, kMouseId, p.lastPoint);
    p.mouseDown = false;
    for (auto& [browserId, id] : p.fingers) p.input.touch(Phase::Cancelled, id, p.lastPoint);
    p.fingers.clear();
}

// The mouse is one finger; only the main button.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    Page& p = g_page;
    if (p.waiting) return EM_TRUE;  // nothing plays while the game waits: taps are not saved up
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    Vec2 at = toView(e->clientX, e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (p.mouseDown) return EM_TRUE;
            p.mouseDown = true;
            p.lastPoint = at;
            p.input.touch(Phase::Began, kMouseId, at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!p.mouseDown) return EM_FALSE;
            p.lastPoint = at;
            p.input.touch(Phase::Moved, kMouseId, at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!p.mouseDown) return EM_FALSE;
            p.mouseDown = false;
            p.lastPoint = at;
            p.input.touch(Phase::Ended, kMouseId, at);
            return EM_TRUE;
        default: return EM_FALSE;
    }
}

// Every finger its own touch; handled here, so the browser makes no mouse events of them, nor
// scrolls or zooms.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    Page& p = g_page;
    if (p.waiting) return EM_TRUE;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vec2 at = toView(t.clientX, t.clientY);
        p.lastPoint = at;
        auto known = p.fingers.find(t.identifier);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                if (known != p.fingers.end()) break;
                p.fingers[t.identifier] = p.nextFinger;
                p.input.touch(Phase::Began, p.nextFinger++, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                if (known != p.fingers.end()) p.input.touch(Phase::Moved, known->second, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
            case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                if (known == p.fingers.end()) break;
                p.input.touch(type == EMSCRIPTEN_EVENT_TOUCHEND ? Phase::Ended : Phase::Cancelled, known->second, at);
                p.fingers.erase(known);
                break;
            default: break;
        }
    }
    return EM_TRUE;
}

// Escape is the back key; other keys only an ad would hear (the page shows none).
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (std::string(e->key) != "Escape" && std::string(e->code) != "BrowserBack") return EM_FALSE;
    if (e->repeat || g_page.waiting) return EM_TRUE;
    g_page.input.key(kKeyBack, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

// A hidden tab is the app in the background; shown again, in the foreground. Hidden, the page asks
// for no frames at all (a browser that still paints a hidden page, or an installed app behind
// another, would spend the battery on a game nobody sees) and the sound is suspended, music too.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Page& p = g_page;
    Application* app = Application::getInstance();
    if (e->hidden && !p.background) {
        p.background = true;
        cancelTouches();  // fingers down when the tab goes away are cancelled, not left hanging
        if (app) app->applicationDidEnterBackground();
        pauseWebAudio();
        emscripten_pause_main_loop();
    } else if (!e->hidden && p.background) {
        p.background = false;
        resumeWebAudio();
        if (app) app->applicationWillEnterForeground();
        p.last = emscripten_get_now() / 1000.0;
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

// The page sizes the canvas (its CSS size times the screen's pixel ratio); the view follows. True
// when the size changed.
bool followCanvasSize() {
    Page& p = g_page;
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w <= 0 || h <= 0 || (w == p.canvasW && h == p.canvasH)) return false;
    p.canvasW = w;
    p.canvasH = h;
    p.view->setFrameSize(w, h);
    return true;
}

void keepPrefetching();

void paint() {
    Page& p = g_page;
    Director& d = Director::instance();
    if (d.hasEnded()) {
        // The game closed itself (the back key on the menu): the page offers it again.
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.onGameEnded) Module.onGameEnded();
        });
        return;
    }
    bool resized = followCanvasSize();
    double now = emscripten_get_now() / 1000.0;
    if (!p.assetsIn && pomelune_assets_in()) {
        p.assetsIn = true;
        // Every file is there now: the look at each that the launch leaves to the host.
        d.runOnMainThread([] { checkGameAssets(); });
    }
    if (p.waiting) {
        // The game stands still, its clock too, until the rest is in; a resized canvas gets the
        // same picture again.
        if (!p.assetsIn) {
            if (resized) d.drawFrame(true);
            p.last = now;
            return;
        }
        p.waiting = false;
        pomelune_waiting(0);
        log("pomelune: the rest of the pictures is in; the game goes on");
    }
    if (p.player) {
        // A replay plays 1/60 s of game time a frame, whatever the browser's pace; the screen shows
        // the last of the frames played for this paint.
        for (int i = 0; i < p.framesPerPaint && p.player && !p.waiting; ++i) {
            if (!p.player->beforeFrame()) {
                bool failed = p.player->failed();
                p.player.reset();
                log("pomelune: the replay is over%s; the game goes on", failed ? " (a command failed)" : "");
                break;
            }
            d.setScreenDrawing(i + 1 == p.framesPerPaint);
            d.mainLoop(kReplayFrame);
        }
        d.setScreenDrawing(true);
    } else {
        d.mainLoop(std::min(kLongestFrame, std::max(0.0, now - p.last)));
    }
    p.last = now;
    keepPrefetching();
    if (p.firstFrame) {
        p.firstFrame = false;
        pomelune_first_frame();
    }
}

// The game's world box of the first shown node by that label, in the page's CSS pixels, and its
// centre in design units.
// The browser's language ("fr-FR"), as the player set it; empty when the browser says nothing.
std::string browserLanguage() {
    char language[64] = {0};
    // clang-format off
    EM_ASM({ stringToUTF8(String((self.navigator && self.navigator.language) || ""), $0, $1); },
           language, int(sizeof language));
    // clang-format on
    return language;
}

std::string boxOf(const Node* n, const std::string& label) {
    if (!n || !n->isVisible()) return "";
    if (n->label() == label) {
        Size s = n->getContentSize();
        Affine w = n->nodeToWorldTransform();
        Vec2 c[4] = {w.apply(Vec2(0, 0)), w.apply(Vec2(s.width, 0)), w.apply(Vec2(0, s.height)),
                     w.apply(Vec2(s.width, s.height))};
        double box[4];
        pomelune_canvas_box(box);
        Size frame = g_page.view->getFrameSize();
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (Vec2 v : c) {
            Vec2 px = g_page.view->designToView(v);
            float x = float(box[0] + px.x * box[2] / frame.width), y = float(box[1] + px.y * box[3] / frame.height);
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        Vec2 centre = w.apply(Vec2(s.width / 2, s.height / 2));
        char buf[160];
        std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f %.2f %.2f %.2f", double(minX), double(minY), double(maxX - minX),
                      double(maxY - minY), double(centre.x), double(centre.y));
        return buf;
    }
    for (const Node* child : n->getChildren()) {
        std::string b = boxOf(child, label);
        if (!b.empty()) return b;
    }
    return "";
}

// The next screen's pictures, decoded ahead: by the page's decoder in its worker, a few at a time,
// or without one here, one at a time, each in a task of its own between the browser's paints. No
// task holds the page for a whole screen's worth. Not while the game waits for files still on
// their way (they are decoded once they are in).
struct Decoding {
    bool on = false;                                        // the page's decoder takes the pictures
    std::map<unsigned long, PicturePrefetch::Handout> out;  // sent, not back yet
    unsigned long splash = 0;                               // the launch waits for this one
    // The pixels of the answer coming in: kept from one answer to the next and never cleared
    // (a picture's vector of bytes would be cleared a byte at a time first).
    std::unique_ptr<uint8_t[]> room;
    size_t roomSize = 0;
    int width = 0, height = 0;
    size_t decoded = 0;  // pictures the decoder gave back decoded
};
Decoding g_decoding;
constexpr size_t kDecodingAtOnce = 4;

bool g_stepping = false;
void stepPrefetch(void*) {
    g_stepping = false;
    PicturePrefetch& ahead = Director::instance().textures().prefetcher();
    if (g_page.waiting || !ahead.step() || !ahead.waiting()) return;
    g_stepping = true;
    emscripten_async_call(stepPrefetch, nullptr, 0);
}
// Sends the decoder what waits, up to a few at a time; the ticket of the first sent, 0 if none.
unsigned long sendPictures() {
    PicturePrefetch& ahead = Director::instance().textures().prefetcher();
    unsigned long first = 0;
    PicturePrefetch::Handout h;
    while (g_decoding.out.size() < kDecodingAtOnce && ahead.handOut(h)) {
        if (!first) first = h.ticket;
        pomelune_decode(double(h.ticket), h.bytes.data(), int(h.bytes.size()));
        g_decoding.out[h.ticket] = std::move(h);
        h = PicturePrefetch::Handout();
    }
    return first;
}
void keepPrefetching() {
    if (g_page.waiting) return;
    if (g_decoding.on) {
        sendPictures();
        return;
    }
    if (g_stepping || !Director::instance().textures().prefetcher().waiting()) return;
    g_stepping = true;
    emscripten_async_call(stepPrefetch, nullptr, 0);
}
void launch(void*);
// A picture back from the decoder (in `room`), or its file, which the decoder left: decoded here.
void pictureBack(unsigned long ticket, bool decoded) {
    auto it = g_decoding.out.find(ticket);
    if (it == g_decoding.out.end()) return;
    PicturePrefetch::Handout h = std::move(it->second);
    g_decoding.out.erase(it);
    Image picture;
    std::string why;
    if (decoded) {
        ++g_decoding.decoded;
        picture.width = g_decoding.width;
        picture.height = g_decoding.height;
        picture.pixels.assign(g_decoding.room.get(),
                              g_decoding.room.get() + size_t(picture.width) * size_t(picture.height) * 4);
    } else if (!pictureCodec().decodeBytes(reinterpret_cast<const unsigned char*>(h.bytes.data()), h.bytes.size(),
                                           picture, why) &&
               why.empty()) {
        why = "cannot decode";
    }
    Director::instance().textures().prefetcher().handBack(ticket, std::move(picture), why);
    if (ticket == g_decoding.splash) {
        g_decoding.splash = 0;
        emscripten_async_call(launch, nullptr, 0);
    }
    keepPrefetching();
}

// A screen on its way: if it shows a file the page does not have yet, the game waits for the rest.
void onSceneComing(const std::vector<std::string>& files) {
    Page& p = g_page;
    if (p.assetsIn || p.waiting) return;
    if (pomelune_assets_in()) return;  // in since the last paint: paint() takes note
    for (const std::string& f : files) {
        if (Files::exists(Files::assetPath(f))) continue;
        p.waiting = true;
        cancelTouches();  // a finger down now is let go of, not left hanging through the wait
        pomelune_waiting(1);
        log("pomelune: the next screen waits for the rest of the pictures (\"%s\" is still on its way)", f.c_str());
        return;
    }
}

}  // namespace

extern "C" {
// From the page's console: "dump" or "state" prints the scene tree or the game state at once.
EMSCRIPTEN_KEEPALIVE void pomelune_command(const char* line) {
    std::string c = line ? line : "";
    if (c == "dump") {
        std::fputs(dumpTree(Director::instance().getRunningScene()).c_str(), stdout);
    } else if (c == "state") {
        std::fputs(host::gameStateText().c_str(), stdout);
    } else {
        log("pomelune: \"%s\" is not a console command (dump, state)", c.c_str());
    }
    std::fflush(stdout);
}

// Where the first shown node of that label (a sprite's picture) is drawn on the page: "left top
// width height" in CSS pixels, then its centre "x y" in design units; empty when none shows.
EMSCRIPTEN_KEEPALIVE const char* pomelune_where(const char* label) {
    static std::string answer;
    answer = g_page.view ? boxOf(Director::instance().getRunningScene(), label ? label : "") : "";
    return answer.c_str();
}

// Room for the pixels of a picture the page's decoder sends back; null for a size no picture has.
EMSCRIPTEN_KEEPALIVE uint8_t* pomelune_picture_room(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    size_t size = size_t(width) * size_t(height) * 4;
    if (size > g_decoding.roomSize) {
        g_decoding.room.reset(new (std::nothrow) uint8_t[size]);
        g_decoding.roomSize = g_decoding.room ? size : 0;
        if (!g_decoding.room) return nullptr;
    }
    g_decoding.width = width;
    g_decoding.height = height;
    return g_decoding.room.get();
}

// The decoder's answer for a ticket: the pixels are in the room, or (0) it left the file to us.
EMSCRIPTEN_KEEPALIVE void pomelune_picture_decoded(double ticket, int decoded) {
    pictureBack((unsigned long)ticket, decoded != 0);
}

// The decoder stopped: what it had is decoded here, and so is everything after.
EMSCRIPTEN_KEEPALIVE void pomelune_decoder_lost() {
    g_decoding.on = false;
    std::vector<unsigned long> left;
    for (const auto& [ticket, h] : g_decoding.out) left.push_back(ticket);
    for (unsigned long ticket : left) pictureBack(ticket, false);
}

// Where the pictures were decoded so far: "WORKER HERE", by the page's decoder and on the main
// thread.
EMSCRIPTEN_KEEPALIVE const char* pomelune_decoding() {
    static char answer[48];
    std::snprintf(answer, sizeof answer, "%zu %zu", g_decoding.decoded, Director::instance().textures().decodedHere());
    return answer;
}

// The game's clock: seconds of game time played so far.
EMSCRIPTEN_KEEPALIVE double pomelune_time() { return Director::instance().time(); }

// For benchmarks: plays n frames of 1/60 s at once, each drawn to the end by the GPU (reading a
// pixel back waits for it), and says how many milliseconds one took on average.
EMSCRIPTEN_KEEPALIVE double pomelune_time_frames(int n) {
    Director& d = Director::instance();
    d.setScreenDrawing(true);
    double start = emscripten_get_now();
    for (int i = 0; i < n; ++i) {
        d.mainLoop(kReplayFrame);
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    double ms = n > 0 ? (emscripten_get_now() - start) / n : 0;
    log("pomelune: %d frames, %.3f ms each, %d draw calls in the last", n, ms, d.renderer().drawCalls());
    return ms;
}
}

namespace {
void startDrawing(void*);
void decodeSplash(void*);
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The page passes the desktop's own flags (--replay, --trace); it may also set the pace.
    int pace = 1;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--frames-per-paint") {
            pace = std::clamp(std::atoi(args[i + 1].c_str()), 1, 240);
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            break;
        }
    host::ParsedOptions parsed = host::parseOptions(args);
    if (!parsed.error.empty()) {
        std::printf("pomelune: %s\n", parsed.error.c_str());
        pomelune_start_failed(parsed.error.c_str());
        return 2;
    }
    const host::Options& o = parsed.options;

    host::ScriptResult script;
    if (!o.replay.empty()) {
        std::string text;
        if (!Files::readFile(o.replay, text, 16u << 20)) {
            std::string why = "cannot read the replay script \"" + o.replay + "\"";
            std::printf("pomelune: %s\n", why.c_str());
            pomelune_start_failed(why.c_str());
            return 2;
        }
        script = host::readScript(text);
        if (!script.ok()) {
            std::string why = o.replay + ":" + std::to_string(script.errorLine) + ": " + script.error;
            std::printf("%s\n", why.c_str());
            pomelune_start_failed(why.c_str());
            return 2;
        }
    }

    // The log and, with --trace, every call that leaves the game, on the console.
    logToStdout(true);
    if (o.trace)
        setTraceSink([](const std::string& line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        });
    if (!o.publisher.empty()) gameConfig().publisher = o.publisher;
    if (!o.storeWeb.empty()) gameConfig().storeWebSearch = o.storeWeb;
    gameConfig().parentGate = o.parentGate;
    gameConfig().seed = o.seedGiven ? o.seed : freshRandomSeed();
    gameConfig().language = browserLanguage();
    // The levels' files come in a second package while the menu plays.
    gameConfig().assetsArriveLater = true;
    gameConfig().windowIcons = false;  // the site's icons are the page's; the package has no others
    setSceneComing(onSceneComing);

    GameApp* app = pomeluneStartup(nullptr);
    app->initGLContextAttrs();

    Page& p = g_page;
    p.framesPerPaint = pace;
    Director& d = Director::instance();

    Files::setAssetFolder(o.assets.empty() ? kAssets : o.assets);
    std::string data = o.dataDir.empty() ? kData : o.dataDir;
    Files::setWritableFolder(data);
    pomelune_storage_restore(data.c_str());
    std::string prefix = Files::writablePath();
    // The camera's looks live in the page's pictures folder, kept in the browser's larger store.
    gameConfig().picturesFolder = kPictures;
    const std::string looks = std::string(kPictures) + "/Pomelune";
    restoreBrowserFolder(looks);
    const std::string copies = wall::thumbnailFolder(prefix) + "/";
    Files::setWriteHook([prefix, looks, copies](const std::string& path, const std::string& bytes) {
        if (path.compare(0, looks.size() + 1, looks + "/") == 0) {
            keepInBrowserFolder(looks, path.substr(looks.size() + 1), bytes);
            return;
        }
        // The wall's small copies are made again in a new page rather than fill the small store.
        if (path.compare(0, copies.size(), copies) == 0) return;
        if (path.compare(0, prefix.size(), prefix) != 0 || bytes.size() > kLargestKept) return;
        std::string name = path.substr(prefix.size());
        if (!pomelune_storage_keep(name.c_str(), bytes.data(), int(bytes.size())))
            log("pomelune: the browser's storage refused \"%s\": it is kept until the page closes", name.c_str());
    });
    d.settings().load(Files::writablePath() + "settings.ini");
    log("pomelune: assets from \"%s\", data in \"%s\" (kept by the browser)", Files::assetFolder().c_str(),
        data.c_str());

    d.setUrlOpener(webUrlOpener(gameConfig().storeWebSearch));
    std::unique_ptr<AdBridge> b = std::make_unique<WebBridge>();
    if (o.trace) b = std::make_unique<TracingBridge>(std::move(b));
    setBridge(std::move(b));
    if (!o.replay.empty()) p.player = std::make_unique<host::ReplayPlayer>(script.commands, p.input, stdout);

    // The rest of the start goes in steps, each a task of its own with the browser free to paint
    // and to take a touch between them: the drawing context, the splash's picture, the launch.
    p.app = app;
    app->prepareFirstScreen();
    emscripten_async_call(startDrawing, nullptr, 0);
    return 0;
}

namespace {

// The WebGL context on the canvas, and the sound.
void startDrawing(void*) {
    Page& p = g_page;
    p.view = createWebView("pomelune", kCanvas);
    if (!p.view) {
        std::printf("pomelune: this browser cannot draw the game (no WebGL)\n");
        EM_ASM({
            if (Module.onNoWebGL) Module.onNoWebGL();
        });
        return;
    }
    Director& d = Director::instance();
    d.setOpenGLView(p.view);
    d.audio().setBackend(makeWebAudio());
    emscripten_async_call(decodeSplash, nullptr, 0);
}

// The splash's picture, decoded before the launch shows it: by the page's decoder (the launch
// follows its answer), or here.
void decodeSplash(void*) {
    PicturePrefetch& ahead = Director::instance().textures().prefetcher();
    g_decoding.on = pomelune_decoder_start() != 0;
    if (g_decoding.on) {
        log("pomelune: the pictures are decoded in the page's worker");
        ahead.decodeElsewhere(true);
        g_decoding.splash = sendPictures();
        if (g_decoding.splash) {
            // A decoder that says nothing for long is given up: the game goes on without it.
            emscripten_async_call(
                [](void*) {
                    if (g_decoding.splash) pomelune_decoder_lost();
                },
                nullptr, 5000);
            return;
        }
    } else {
        ahead.step();
    }
    emscripten_async_call(launch, nullptr, 0);
}

// The launch, once the splash's picture is decoded: input, the game's start, the first frame.
void launch(void*) {
    Page& p = g_page;
    GameApp* app = p.app;
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    // Moves and the release count off the canvas too: a drag that leaves it still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);

    // The game lays itself out for a portrait screen at launch, then keeps that design's shape in
    // whatever shape the window takes.
    followCanvasSize();
    int w = p.canvasW, h = p.canvasH;
    p.view->setFrameSize(768, 1024);
    app->applicationDidFinishLaunching();
    p.view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
    p.view->setFrameSize(w, h);

    // The first frame at the browser's next paint, a task apart from the launch (the splash's
    // pictures sent to the GPU): from then on a frame every paint.
    p.last = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop(paint, 0, false);
}

}  // namespace
