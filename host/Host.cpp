#include "host/Host.hpp"

#include <SDL.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "app/GameApp.hpp"
#include "common/PhotoCapture.hpp"
#include "core/GameConfig.hpp"
#include "core/Random.hpp"
#include "core/Strings.hpp"
#include "engine/Engine.hpp"
#include "engine/sdl/SdlView.hpp"
#include "host/Replay.hpp"
#include "host/Script.hpp"
#include "host/StopSignals.hpp"
#include "platform/Bridge.hpp"
#include "platform/DesktopBridge.hpp"

#ifndef POMELUNE_ASSET_DIR
#define POMELUNE_ASSET_DIR ""
#endif

using namespace engine;
namespace fs = std::filesystem;
using Phase = EventDispatcher::TouchPhase;

namespace host {
namespace {

constexpr const char* kViewName = "pomelune";
constexpr const char* kWindowTitle = "Pomelune";
constexpr const char* kWindowIcon = "Icon_256.png";
constexpr double kReplayFrame = 1.0 / 60.0;

void fail(const std::string& text) { std::fprintf(stderr, "pomelune: %s\n", text.c_str()); }

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// A window portrait 3:4, as tall as the screen's usable area allows.
void fittedWindowSize(int& w, int& h) {
    w = 768;
    h = 1024;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) {
        h = std::min(1024, usable.h - 60);
        w = h * 3 / 4;
        if (w > usable.w) {
            w = usable.w;
            h = w * 4 / 3;
        }
    }
}

// The data folder exists and takes a file.
bool writable(const std::string& dir) {
    if (!Files::setWritableFolder(dir)) return false;
    return ::access(dir.c_str(), W_OK) == 0;
}

// The game's own icon on the window (the window manager's task bar and switcher show it),
// decoded as the game's pictures are, taking turns with the picture worker.
void setWindowIcon(SDL_Window* window) {
    Image picture;
    std::string why;
    if (!pictureCodec().decode(Files::assetPath(kWindowIcon), picture, why)) {
        log("pomelune: no window icon (%s)", why.c_str());
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                                           picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        log("pomelune: no window icon (%s)", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// What waits until the splash is on the screen: the icon, and the audio device (the music
// starts seconds later, when the splash hands over).
void afterFirstFrame(View* view) {
    setWindowIcon(sdlWindowOf(view));
    Director::instance().audio().setBackend(makeMixerAudio());
}

// Full screen on and off; the view takes the new size at once (the resize event follows too).
void toggleFullscreen(View* view) {
    SDL_Window* w = sdlWindowOf(view);
    bool full = SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("pomelune: cannot switch full screen (%s)", SDL_GetError());
        return;
    }
    int pw = 0, ph = 0;
    SDL_GetWindowSize(w, &pw, &ph);
    view->setFrameSize(pw, ph);
    log("pomelune: full screen %s", full ? "off" : "on");
}

// F11, and Alt+Enter, switch full screen; the game never hears them.
bool isFullscreenKey(const SDL_KeyboardEvent& k) {
    SDL_Keycode key = k.keysym.sym;
    if (key == SDLK_F11) return true;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
}

// SDL's mouse and finger events as touches in view pixels (on the design area only); Escape and
// the back key as key 6; F11 and Alt+Enter switch full screen; minimise and the app events as
// background and foreground; resizes into the view.
class WindowEvents {
public:
    WindowEvents(View* view, HostInput& input) : view_(view), input_(input) {}

    // False when the window was closed. The display is asked once a frame; what it sent is then
    // taken from SDL's queue without asking again for each event, as SDL_PollEvent would.
    bool poll() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            if (!handle(e)) return false;
        }
        return true;
    }

private:
    Vec2 fromWindow(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(sdlWindowOf(view_), &ww, &wh);
        Size frame = view_->getFrameSize();
        return Vec2(float(x) * frame.width / float(std::max(1, ww)), float(y) * frame.height / float(std::max(1, wh)));
    }
    Vec2 fromFinger(float x, float y) const {
        Size frame = view_->getFrameSize();
        return Vec2(x * frame.width, y * frame.height);
    }
    int fingerId(SDL_FingerID f) {
        auto it = fingers_.find(f);
        if (it != fingers_.end()) return it->second;
        return fingers_[f] = nextFinger_++;
    }
    // A touch for the game, unless it belongs to a finger that went down on a bar.
    void send(Phase phase, int id, Vec2 p) {
        if (filter_.pass(phase, id, view_->onDesignArea(p))) input_.touch(phase, id, p);
    }
    void goBackground() {
        if (background_) return;
        background_ = true;
        // Fingers down when the window goes away are cancelled, not left hanging.
        if (mouseDown_) send(Phase::Cancelled, kMouseId, last_);
        mouseDown_ = false;
        for (auto& [sdlId, id] : fingers_) send(Phase::Cancelled, id, last_);
        fingers_.clear();
        filter_.clear();
        if (auto* app = Application::getInstance()) app->applicationDidEnterBackground();
    }
    void goForeground() {
        if (!background_) return;
        background_ = false;
        if (auto* app = Application::getInstance()) app->applicationWillEnterForeground();
    }

    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                last_ = fromWindow(e.button.x, e.button.y);
                send(Phase::Began, kMouseId, last_);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                last_ = fromWindow(e.motion.x, e.motion.y);
                send(Phase::Moved, kMouseId, last_);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                last_ = fromWindow(e.button.x, e.button.y);
                send(Phase::Ended, kMouseId, last_);
                break;
            case SDL_FINGERDOWN:
                last_ = fromFinger(e.tfinger.x, e.tfinger.y);
                send(Phase::Began, fingerId(e.tfinger.fingerId), last_);
                break;
            case SDL_FINGERMOTION:
                if (!fingers_.count(e.tfinger.fingerId)) break;
                last_ = fromFinger(e.tfinger.x, e.tfinger.y);
                send(Phase::Moved, fingerId(e.tfinger.fingerId), last_);
                break;
            case SDL_FINGERUP:
                if (!fingers_.count(e.tfinger.fingerId)) break;
                last_ = fromFinger(e.tfinger.x, e.tfinger.y);
                send(Phase::Ended, fingerId(e.tfinger.fingerId), last_);
                fingers_.erase(e.tfinger.fingerId);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                if (isFullscreenKey(e.key)) {
                    if (e.type == SDL_KEYDOWN) toggleFullscreen(view_);
                    break;
                }
                SDL_Scancode sc = e.key.keysym.scancode;
                bool back = sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK;
                // Other keys reach only a shown full-screen ad (any key closes it).
                input_.key(back ? kKeyBack : -1 - int(sc), e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: goBackground(); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        view_->renderer().redrawWhole();
                        goForeground();
                        break;
                    // Uncovered: the window shows only what is copied to it again.
                    case SDL_WINDOWEVENT_EXPOSED: view_->renderer().redrawWhole(); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: view_->setFrameSize(e.window.data1, e.window.data2); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: goBackground(); break;
            case SDL_APP_DIDENTERFOREGROUND: goForeground(); break;
            default: break;
        }
        return true;
    }

    static constexpr int kMouseId = 0;
    View* view_;
    HostInput& input_;
    TouchFilter filter_;
    bool mouseDown_ = false, background_ = false;
    Vec2 last_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

// No ads, but sharing still reaches the desktop: the picture goes to the opener.
class AdFreeBridge : public SilentBridge {
public:
    explicit AdFreeBridge(UrlOpener openFile) : openFile_(std::move(openFile)) {}
    void shareImage(const std::string& fullPath) override {
        if (openFile_ && !openFile_(fullPath))
            log("desktop share: could not hand \"%s\" to the desktop", fullPath.c_str());
    }

private:
    UrlOpener openFile_;
};

struct Session {
    DesktopBridge* ads = nullptr;
    HostInput input;
    std::unique_ptr<ReplayPlayer> player;
    int stoppedBy = 0;  // the signal that ended the game, if one did
};

// One frame of the game; counts it for the simulated banner when it really ran.
void frame(Session& s, double dt) {
    Director& d = Director::instance();
    bool runs = d.isAnimating() && !d.hasEnded();
    d.mainLoop(dt);
    if (runs && s.ads) s.ads->frameDone();
}

// A stop signal (SIGTERM, SIGINT) ends the game after the frame in hand, as its own end does.
bool askedToStop(Session& s) {
    if (int signal = stopSignalArrived()) {
        s.stoppedBy = signal;
        return true;
    }
    return false;
}

int runHeadless(Session& s, int drawEvery) {
    Director& d = Director::instance();
    // Nobody looks at a headless screen between shots; a shot draws the frame itself. Asked to,
    // every so many frames are drawn as a window draws them all.
    for (long n = 0; !d.hasEnded() && !askedToStop(s) && s.player->beforeFrame(); ++n) {
        d.setScreenDrawing(drawEvery > 0 && n % drawEvery == 0);
        frame(s, kReplayFrame);
    }
    return s.player->failed() ? 1 : 0;
}

// quitAfterFirstFrame: one line on standard output once the first frame is shown, then the end.
// drawNothing: after the first frame the screen is left as it is, the rest goes on.
int runWindow(Session& s, View* view, bool quitAfterFirstFrame, bool drawNothing) {
    Director& d = Director::instance();
    WindowEvents events(view, s.input);
    bool scripted = s.player != nullptr;
    bool shown = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (!d.hasEnded() && !askedToStop(s)) {
        if (!events.poll()) break;
        // A replay plays its frames at 1/60 s of game time each, then the player takes over.
        if (scripted && !s.player->beforeFrame()) scripted = false;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) / freq;
        last = now;
        frame(s, scripted ? kReplayFrame : elapsed);
        if (quitAfterFirstFrame && d.isAnimating()) {
            std::fputs("pomelune: first frame shown\n", stdout);
            std::fflush(stdout);
            break;
        }
        if (!shown && d.isAnimating()) {
            shown = true;
            afterFirstFrame(view);
            if (drawNothing) d.setScreenDrawing(false);
        }
        if (!d.isAnimating()) {
            SDL_Delay(50);  // in the background: poll now and then, draw nothing
            continue;
        }
        // With vsync the present has already waited for the display (at 60 Hz nothing is left to
        // wait here); without it, or on a faster display, the frame cap sleeps the rest.
        double spent = double(SDL_GetPerformanceCounter() - now) / freq;
        double rest = d.getAnimationInterval() - spent;
        if (rest > 0.001) SDL_Delay(Uint32(rest * 1000));
    }
    return s.player && s.player->failed() ? 1 : 0;
}

}  // namespace

AssetSearch findAssetFolder(const std::string& flag, const std::string& exeDir, const std::string& builtIn) {
    AssetSearch out;
    std::vector<std::string> candidates;
    if (!flag.empty()) {
        candidates.push_back(flag);
    } else {
        if (!exeDir.empty()) {
            candidates.push_back((fs::path(exeDir) / "assets").string());
            candidates.push_back(
                (fs::path(exeDir) / ".." / "share" / "pomelune" / "assets").lexically_normal().string());
        }
        if (!builtIn.empty()) candidates.push_back(builtIn);
    }
    for (const std::string& c : candidates) {
        out.tried.push_back(c);
        if (isFolder(c)) {
            out.folder = c;
            break;
        }
    }
    return out;
}

std::string defaultDataFolder(const char* xdgDataHome, const char* home) {
    // XDG wants an absolute path; a relative one is to be ignored.
    if (xdgDataHome && *xdgDataHome == '/') return (fs::path(xdgDataHome) / "pomelune").string();
    if (home && *home) return (fs::path(home) / ".local" / "share" / "pomelune").string();
    return (fs::temp_directory_path() / "pomelune").string();
}

std::string defaultPicturesFolder(const char* xdgConfigHome, const char* home) {
    std::string homeDir = home && *home == '/' ? home : "";
    fs::path config = xdgConfigHome && *xdgConfigHome == '/' ? fs::path(xdgConfigHome)
                      : homeDir.empty()                      ? fs::path()
                                                             : fs::path(homeDir) / ".config";
    if (!config.empty()) {
        // Lines like XDG_PICTURES_DIR="$HOME/Bilder": a path from the root or from the home folder.
        std::ifstream dirs(config / "user-dirs.dirs");
        for (std::string line; std::getline(dirs, line);) {
            const std::string key = "XDG_PICTURES_DIR=";
            size_t at = line.find_first_not_of(" \t");
            if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
            std::string value = line.substr(at + key.size());
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
                value.pop_back();
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (value.rfind("$HOME", 0) == 0 && !homeDir.empty() && (value.size() == 5 || value[5] == '/'))
                value = homeDir + value.substr(5);
            // The home folder itself means "no pictures folder" to the XDG tools.
            auto bare = [](std::string p) {
                p = fs::path(p).lexically_normal().string();
                while (p.size() > 1 && p.back() == '/') p.pop_back();
                return p;
            };
            if (!value.empty() && value.front() == '/' && bare(value) != bare(homeDir)) return value;
        }
    }
    return homeDir.empty() ? std::string() : (fs::path(homeDir) / "Pictures").string();
}

bool TouchFilter::pass(Phase phase, int id, bool onDesignArea) {
    if (phase == Phase::Began) {
        if (!onDesignArea) {
            down_.erase(id);
            return false;
        }
        down_.insert(id);
        return true;
    }
    if (!down_.count(id)) return false;
    if (phase == Phase::Ended || phase == Phase::Cancelled) down_.erase(id);
    return true;
}

int run(const Options& o, const std::string& exePath) {
    // Our own handling of SIGTERM and SIGINT, not SDL's (which would only post a quit event
    // to a loop that may not be polling it, headless).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchStopSignals();
    // The script first: a bad line stops the run before anything starts.
    ScriptResult script;
    if (!o.replay.empty()) {
        std::string text;
        std::string why;
        if (!Files::readFile(o.replay, text, 16u << 20, &why)) {
            fail("cannot read the replay script \"" + o.replay + "\" (" + why + ")");
            return 2;
        }
        script = readScript(text);
        if (!script.ok()) {
            std::fprintf(stderr, "%s:%d: %s\n", o.replay.c_str(), script.errorLine, script.error.c_str());
            return 2;
        }
    }

    std::string exeDir = exePath.empty() ? std::string() : fs::path(exePath).parent_path().string();
    AssetSearch assets = findAssetFolder(o.assets, exeDir, POMELUNE_ASSET_DIR);
    if (assets.folder.empty()) {
        std::string tried;
        for (const std::string& t : assets.tried) tried += (tried.empty() ? "" : ", ") + ("\"" + t + "\"");
        std::error_code ignored;
        bool file = !o.assets.empty() && fs::exists(o.assets, ignored);
        fail(o.assets.empty() ? "no asset folder found (looked in " + tried + "); give one with --assets DIR"
                              : "the asset folder " + tried + (file ? " is not a folder" : " does not exist"));
        return 1;
    }

    // The game's log and, with --trace, every call that leaves the game, on standard output.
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
    gameConfig().language = desktopLanguageWishes(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                  std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    gameConfig().picturesFolder = o.picturesDir.empty()
                                      ? defaultPicturesFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))
                                      : o.picturesDir;

    Files::setAssetFolder(assets.folder);
    GameApp* app = pomeluneStartup(nullptr);
    app->initGLContextAttrs();

    Director& d = Director::instance();
    View* view = nullptr;
    if (o.headless) {
        int w = o.width ? o.width : 768, h = o.height ? o.height : 1024;
        if (o.renderer == Options::Drawing::Gles2) {
            view = View::createHeadlessGles2(kViewName, w, h);
            if (!view) {
                fail("no OpenGL ES 2 context without a display (the log says why); try another --renderer");
                return 1;
            }
        } else {
            view = View::createHeadless(kViewName, w, h, true);
        }
    } else {
        // The splash's picture decodes on the picture worker while the display is reached.
        app->prepareFirstScreen();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            fail(std::string("cannot reach a display (") + SDL_GetError() + "); try --headless with --replay");
            return 1;
        }
        // SDL falls back to a driver that shows nothing when there is no display; a game nobody
        // can see would run for ever. Asked for by name (SDL_VIDEODRIVER) it is fine.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
            fail("no display to open a window on; try --headless with --replay");
            SDL_Quit();
            return 1;
        }
        int w = o.width, h = o.height;
        if (!w) fittedWindowSize(w, h);
        constexpr DrawingBackend kDrawing[] = {DrawingBackend::Sdl, DrawingBackend::Software, DrawingBackend::Gles2};
        // Unless one is named, the renderer the machine really has.
        view = View::createWindow(kViewName, w, h, o.fullscreen,
                                  o.rendererChosen ? kDrawing[int(o.renderer)] : DrawingBackend::Auto);
        if (!view) {
            fail(std::string("cannot open a window (") + SDL_GetError() + "); try --headless with --replay");
            SDL_Quit();
            return 1;
        }
    }
    constexpr Renderer::Redraws kRedraws[] = {Renderer::Redraws::Direct, Renderer::Redraws::Changed,
                                              Renderer::Redraws::Whole, Renderer::Redraws::Parts};
    view->renderer().setRedraws(kRedraws[int(o.redraws)]);
    d.setOpenGLView(view);
    log("pomelune: drawing through %s", view->backendName());

    if (sdlWindowOf(view)) SDL_SetWindowTitle(sdlWindowOf(view), kWindowTitle);
    std::string data =
        o.dataDir.empty() ? defaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : o.dataDir;
    // The share sheet and the opener get full paths, whatever folder the game was started from.
    std::error_code absent;
    fs::path full = fs::absolute(data, absent);
    if (!absent) data = full.lexically_normal().string();
    std::string shared =
        o.dataDir.empty() ? sharedDataFolderProblem(data, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : "";
    if (!shared.empty()) {
        fail("the shared data folder \"" + data + "\" " + shared + "; the game runs, but nothing it saves is kept");
        Files::disableSaving();
    } else if (!writable(data)) {
        fail("cannot write to the data folder \"" + data + "\"; the game runs, but nothing it saves is kept");
    }
    if (!Files::savingDisabled()) d.settings().load(Files::writablePath() + "settings.ini");
    // What saves of looks killed half-way left in the pictures folder (the data folder's went
    // when it was set).
    tidyLookFolder(gameConfig().picturesFolder);
    log("pomelune: assets from \"%s\", data in \"%s\"", assets.folder.c_str(), data.c_str());

    // Links and shared pictures each wait for their last opener before starting another; headless
    // play starts none unless --opener names one.
    UrlOpener launcher = desktopLauncher(o.opener, o.headless);
    d.setUrlOpener(desktopUrlOpener(gameConfig().storeWebSearch, desktopLauncher(o.opener, o.headless)));

    Session s;
    std::unique_ptr<AdBridge> b;
    if (o.ads == Options::Ads::Simulated) {
        auto desk = std::make_unique<DesktopBridge>(
            o.headless ? DesktopBridge::Clock::GameFrames : DesktopBridge::Clock::RealTime,
            [](float ratio) { scaleUpView(nullptr, nullptr, ratio); }, launcher);
        s.ads = desk.get();
        b = std::move(desk);
    } else {
        b = std::make_unique<AdFreeBridge>(launcher);
    }
    if (o.trace) b = std::make_unique<TracingBridge>(std::move(b));
    setBridge(std::move(b));
    s.input.ads = s.ads;
    if (!o.replay.empty()) s.player = std::make_unique<ReplayPlayer>(script.commands, s.input, stdout);

    // In a window, pictures are encoded and written beside the frame loop, which goes on drawing;
    // headless, where play is by the script's clock, they are written in the frame as before.
    Files::setBackgroundWrites(!o.headless);
    app->applicationDidFinishLaunching();
    int status = o.headless ? runHeadless(s, o.drawEvery) : runWindow(s, view, o.quitAfterFirstFrame, o.drawNothing);

    // A picture on its way to its file gets there, however the game ended.
    Files::finishWrites();
    if (s.stoppedBy) {
        log("pomelune: %s: the game ends", s.stoppedBy == SIGINT ? "SIGINT" : "SIGTERM");
        if (!Files::savingDisabled()) d.settings().flush();
        status = s.player && s.player->failed() ? 1 : 0;
    }
    // Clean-up: the ad pictures go while their renderer lives, then the scene and the view. The
    // last saves' completions still log where their files went, but nothing is shared any more.
    d.setOverlay(nullptr);
    setBridge(nullptr);
    d.runMainThreadCalls();
    d.reset();
    setTraceSink(nullptr);
    if (!o.headless) SDL_Quit();
    releaseStopSignals();
    return status;
}

}  // namespace host
