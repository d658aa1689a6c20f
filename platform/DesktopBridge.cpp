/*
 * Simulates ads on the desktop and hands files to an outside program. Showing a banner or a
 * full-screen ad sets a flag and installs an overlay that paints it over the game. A banner also
 * schedules one squeeze of the game's view, timed by a thread or by counted frames, and both ways
 * post it to the main thread. While the full-screen ad is up it takes new touches and keys, and a
 * release closes it.
 */
#include "platform/DesktopBridge.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "engine/Log.hpp"
#include "engine/Trace.hpp"

extern char** environ;

using namespace engine;

namespace {

// A 3x5 pixel font, just enough letters for the ad's look.
struct Glyph {
    char c;
    const char* rows[5];
};
// A character without a glyph here draws nothing but still takes up its cell.
const Glyph kGlyphs[] = {
    {'A', {"010", "101", "111", "101", "101"}},
    {'D', {"110", "101", "101", "101", "110"}},
    {'X', {"101", "101", "010", "101", "101"}},
};

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
}

// Each cell is three columns and a blank one, so x advances by 4 dots. With dot 4, "AD" at x 12
// puts the D at 28 and ends at 40.
void text(SDL_Surface* s, const char* str, int x, int y, int dot, Uint8 r, Uint8 g, Uint8 b) {
    for (; *str; ++str, x += 4 * dot)
        for (const Glyph& gl : kGlyphs)
            if (gl.c == *str)
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (gl.rows[row][col] == '1') fill(s, x + col * dot, y + row * dot, dot, dot, r, g, b);
}

// Grey bars standing for an advertiser's lines of text.
void lines(SDL_Surface* s, int x, int y, int w, int count, int gap) {
    // Every second bar is a quarter shorter, like a ragged paragraph: for w 170 the widths go 170,
    // 128, 170. Half of each gap is bar, half is space.
    for (int i = 0; i < count; ++i) fill(s, x, y + i * gap, w - (i % 2) * w / 4, gap / 2, 190, 190, 200);
}

SDL_Surface* bannerPicture() {
    // RGBA32 means the bytes lie in R, G, B, A order on either endianness, which upload relies on
    // when it copies rows raw.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 50, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    fill(s, 0, 0, 320, 50, 120, 120, 140);
    fill(s, 2, 2, 316, 46, 255, 250, 225);
    fill(s, 8, 10, 34, 30, 70, 170, 110);
    text(s, "AD", 12, 15, 4, 255, 255, 255);
    lines(s, 52, 12, 170, 3, 10);
    fill(s, 236, 12, 74, 26, 80, 130, 230);
    return s;
}

SDL_Surface* cardPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 240, 320, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    fill(s, 0, 0, 240, 320, 110, 110, 130);
    fill(s, 3, 3, 234, 314, 255, 255, 255);
    fill(s, 3, 3, 234, 44, 255, 205, 120);
    text(s, "AD", 14, 12, 4, 120, 70, 20);
    fill(s, 200, 10, 30, 30, 90, 90, 100);  // the close button
    text(s, "X", 209, 15, 4, 255, 255, 255);
    fill(s, 40, 70, 160, 110, 200, 225, 255);
    text(s, "AD", 80, 100, 10, 80, 130, 230);
    lines(s, 30, 200, 180, 4, 16);
    fill(s, 60, 268, 120, 34, 80, 130, 230);
    return s;
}

// The picture in the renderer's backend, whichever it is (null if it cannot be made).
Ptr<Texture> upload(Renderer& r, SDL_Surface* s) {
    // Takes over the surface and frees it once copied, so callers can pass a fresh picture
    // straight in. A surface that could not be made arrives as null and gives a null texture.
    if (!s) return {};
    Image image(s->w, s->h);
    // Copied row by row because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(image.at(0, y), static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(s->w) * 4);
    SDL_FreeSurface(s);
    auto* t = new Texture;
    Ptr<Texture> held(t);
    // Gives up the creator's reference, leaving held as the owner, so the early return below also
    // frees the texture.
    t->release();
    std::string why;
    if (!r.upload(*t, image, why)) return {};
    return held;
}

// A picture over a rectangle of output pixels (origin top left), tinted.
void drawRect(Renderer& r, Texture* t, int x, int y, int w, int h, Colour4 tint) {
    float l = float(x), top = float(y), rt = float(x + w), b = float(y + h);
    std::vector<Vertex> v = {
        {{l, b}, tint, {0, 1}}, {{rt, b}, tint, {1, 1}}, {{l, top}, tint, {0, 0}}, {{rt, top}, tint, {1, 0}}};
    // Two triangles that share the edge between vertices 1 and 2.
    static const std::vector<int> idx = {0, 1, 2, 1, 3, 2};
    r.drawGeometry(t, v, idx, kBlendAlpha);
}

}  // namespace

DesktopBridge::DesktopBridge(Clock clock, std::function<void(float)> scaleUp, UrlOpener openFile)
    : clock_(clock), scaleUp_(std::move(scaleUp)), openFile_(std::move(openFile)) {}

DesktopBridge::~DesktopBridge() {
    // Destroying a thread that is still joinable ends the program, so this waits out a squeeze
    // delay that is still running.
    for (std::thread& t : timers_)
        if (t.joinable()) t.join();
    releaseTextures();
}

void DesktopBridge::platformSetup() {}

void DesktopBridge::showBanner(int) {
    // A banner already up stays as it is: the splash and the menu both ask.
    if (banner_) return;
    banner_ = true;
    installOverlay();
    // Counting frames makes the squeeze land on the same frame in each run, whatever the machine's
    // speed.
    if (clock_ == Clock::GameFrames) {
        framesToSqueeze_ = kSqueezeDelayFrames;
        return;
    }
    // The thread gets its own copy of the callback and does not touch this object. It only sleeps
    // and posts, so the view is changed on the main thread.
    auto scaleUp = scaleUp_;
    timers_.emplace_back([scaleUp] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSqueezeDelayMs));
        Director::instance().runOnMainThread([scaleUp] { scaleUp(kBannerRatio); });
    });
}

void DesktopBridge::postSqueeze() {
    auto scaleUp = scaleUp_;
    Director::instance().runOnMainThread([scaleUp] { scaleUp(kBannerRatio); });
}

void DesktopBridge::frameDone() {
    // A negative count means no squeeze is pending. A count of 3 would post on the third call,
    // then go back to -1 so that it fires once.
    if (framesToSqueeze_ < 0) return;
    if (--framesToSqueeze_ <= 0) {
        framesToSqueeze_ = -1;
        postSqueeze();
    }
}

void DesktopBridge::showFullscreenAd() {
    fullscreen_ = true;
    // Only touches that begin from now on belong to this ad.
    adTouches_.clear();
    installOverlay();
}

void DesktopBridge::shareImage(const std::string& fullPath) {
    // An empty opener makes sharing do nothing, without a log line.
    if (openFile_ && !openFile_(fullPath)) log("desktop share: could not hand \"%s\" to the desktop", fullPath.c_str());
}

bool DesktopBridge::takeTouch(EventDispatcher::TouchPhase phase, int id) {
    using Phase = EventDispatcher::TouchPhase;
    if (phase == Phase::Began) {
        if (!fullscreen_) return false;
        adTouches_.insert(id);
        return true;
    }
    // Fingers that were down on the game before the ad came finish on the game.
    if (!adTouches_.count(id)) return false;
    // With two fingers on the ad, lifting the first closes it, but the second stays in the set, so
    // its moves and release are still taken and the game gets no release without a press. A
    // cancelled touch does not close the ad.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        adTouches_.erase(id);
        if (phase == Phase::Ended && fullscreen_) {
            fullscreen_ = false;
            log("desktop ad: full-screen ad closed");
        }
    }
    return true;
}

bool DesktopBridge::takeKey(int, bool pressed) {
    if (!fullscreen_) return false;
    // Closes on the release, not the press: otherwise the ad would be gone by the time the release
    // came and the game would hear it alone.
    if (!pressed) {
        fullscreen_ = false;
        log("desktop ad: full-screen ad closed");
    }
    return true;
}

void DesktopBridge::installOverlay() {
    // Installing it again for a second ad changes nothing, since draw decides from the flags what
    // to paint.
    Director::instance().setOverlay([this](Renderer& r) { draw(r); });
}

void DesktopBridge::releaseTextures() {
    bannerTexture_ = cardTexture_ = veilTexture_ = Ptr<Texture>();
    textureOwner_ = nullptr;
}

void DesktopBridge::draw(Renderer& r) {
    // Leaves before any texture is made when there are no pixels to draw or no ad is up.
    if (!r.drawsPixels() || (!banner_ && !fullscreen_)) return;
    if (r.backend() != textureOwner_) {
        // A new renderer: the old one took its textures with it.
        releaseTextures();
        textureOwner_ = r.backend();
    }
    // A failed upload leaves the pointer null, so it is tried again at the next draw, and the null
    // tests below skip that part meanwhile.
    if (!bannerTexture_) bannerTexture_ = upload(r, bannerPicture());
    if (!cardTexture_) cardTexture_ = upload(r, cardPicture());
    if (!veilTexture_) {
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (white) fill(white, 0, 0, 1, 1, 255, 255, 255);
        veilTexture_ = upload(r, white);
    }
    // Over the game's picture only, not over the letterbox bars beside it.
    int x0 = 0, y0 = 0, w = r.outputWidth(), h = r.outputHeight();
    if (View* v = Director::instance().getOpenGLView()) {
        Rect area = v->designArea();
        x0 = int(area.minX()), y0 = int(area.minY()), w = int(area.size.width), h = int(area.size.height);
    }
    if (banner_ && bannerTexture_) {
        // Exactly the strip the squeeze frees at the bottom.
        int strip = int(float(h) * (1.0f - kBannerRatio) + 0.5f);
        // y grows downwards here, so the bottom strip starts at its own height above the lower
        // edge.
        drawRect(r, bannerTexture_.get(), x0, y0 + h - strip, w, strip, Colour4{});
    }
    if (fullscreen_) {
        // Painted after the banner, so the half-clear veil dims the banner along with the game.
        if (veilTexture_) drawRect(r, veilTexture_.get(), x0, y0, w, h, Colour4{20, 20, 30, 190});
        if (cardTexture_) {
            // Keeps the card picture's 3:4 shape, first by width, then by height if too tall. An
            // area of 768x1024 gives 537x716. One of 1000x600 would give 700x933, over the limit
            // of 540, so it becomes 405x540.
            int cw = w * 7 / 10, ch = cw * 4 / 3;
            if (ch > h * 9 / 10) {
                ch = h * 9 / 10;
                cw = ch * 3 / 4;
            }
            drawRect(r, cardTexture_.get(), x0 + (w - cw) / 2, y0 + (h - ch) / 2, cw, ch, Colour4{});
        }
    }
}

UrlOpener desktopLauncher(const std::string& program, bool headless) {
    // A program named on purpose is used even headless. Without one, headless gets an empty
    // opener.
    if (!program.empty()) return oneAtATimeOpener(program);
    return headless ? UrlOpener() : oneAtATimeOpener("xdg-open");
}

UrlOpener oneAtATimeOpener(const std::string& program) {
    // The last child, shared by the copies of the opener; reaped when it is seen to be done.
    auto last = std::make_shared<pid_t>(0);
    return [program, last](const std::string& target) {
        if (*last > 0) {
            int status = 0;
            // WNOHANG keeps the game from waiting: 0 means the child still runs, and any other
            // answer frees the slot for a new one.
            pid_t done = waitpid(*last, &status, WNOHANG);
            if (done == 0) {
                log("desktop: %s is still busy with the last request; \"%s\" is ignored", program.c_str(),
                    target.c_str());
                return true;  // the last one is being handled
            }
            *last = 0;
        }
        // A link never starts with "-": such a target is a relative path, kept from being an option.
        std::string arg = (!target.empty() && target[0] == '-') ? "./" + target : target;
        // The target goes as a single argument with no shell between, so spaces and quotes in it
        // need no escaping.
        std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(arg.c_str()), nullptr};
        pid_t pid = 0;
        // posix_spawnp looks the program up in PATH and returns an error number rather than -1,
        // hence the test against 0.
        if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            log("engine: cannot start %s to open a link", program.c_str());
            return false;
        }
        *last = pid;
        return true;
    };
}
