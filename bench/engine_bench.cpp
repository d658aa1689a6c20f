// Frame cost of the engine (actions, drawing, present) against a plain SDL loop that draws the same
// quads with SDL_RenderGeometry on the same kind of software renderer, measured side by side in one
// run. The counter "ratio" is engine time / plain time per frame.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/Engine.hpp"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kW = 768, kH = 1024, kTextures = 4, kSide = 48;
constexpr double kDt = 1.0 / 60;
const char* const kNames[kTextures] = {"b0.png", "b1.png", "b2.png", "b3.png"};

SDL_Surface* picture(int i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            int dx = x - kSide / 2, dy = y - kSide / 2;
            bool in = dx * dx + dy * dy < (kSide / 2) * (kSide / 2);
            p[0] = uint8_t(60 * i + 40), p[1] = uint8_t(200 - 40 * i), p[2] = uint8_t(x * 5), p[3] = in ? 255 : 0;
        }
    return s;
}

std::string assetFolder() {
    static std::string dir = [] {
        auto p = std::filesystem::temp_directory_path() / ("engine-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        for (int i = 0; i < kTextures; ++i) {
            SDL_Surface* s = picture(i);
            IMG_SavePNG(s, (p / kNames[i]).c_str());
            SDL_FreeSurface(s);
        }
        return p.string();
    }();
    return dir;
}

// Where sprite i starts and how it moves: a slow turn and a sway, the same in both loops.
struct Motion {
    float x, y, turnPerSecond, swayX, swaySeconds;
};
Motion motion(int i) {
    return {float(40 + (i * 97) % (kW - 80)), float(40 + (i * 61) % (kH - 80)), float(30 + i % 7 * 20),
            float(20 + i % 5 * 10), float(0.5 + i % 3 * 0.25)};
}

// The engine: a scene of n sprites animated by actions, one mainLoop per frame.
class EngineLoop {
public:
    // gles2: drawn through OpenGL ES 2 in a hidden surface instead of the software renderer.
    explicit EngineLoop(int n, bool gles2 = false) {
        Files::setAssetFolder(assetFolder());
        Director& d = Director::instance();
        View* v = gles2 ? View::createHeadlessGles2("bench", kW, kH) : View::createHeadless("bench", kW, kH, true);
        if (!v) return;
        ok_ = true;
        d.setOpenGLView(v);
        v->setDesignResolutionSize(kW, kH, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < n; ++i) {
            Motion m = motion(i);
            Sprite* s = Sprite::create(kNames[i % kTextures]);
            s->setPosition(m.x, m.y);
            s->runAction(RepeatForever::create(RotateBy::create(1, m.turnPerSecond)));
            auto* sway = MoveBy::create(m.swaySeconds, {m.swayX, 0});
            s->runAction(RepeatForever::create(Sequence::create(sway, sway->reverse())));
            layer->addChild(s);
        }
        d.runWithScene(scene);
        d.mainLoop(kDt);
    }
    ~EngineLoop() { Director::instance().reset(); }
    bool ok() const { return ok_; }
    void frame() { Director::instance().mainLoop(kDt); }
    // Waits until what the frame drew has really been drawn (the GL works behind the caller's back).
    void finish() { Director::instance().renderer().readPixels(1, 1); }

private:
    bool ok_ = false;
};

// The same quads by hand: the same textures, sizes, turns and sways, one SDL_RenderGeometry each.
class PlainLoop {
public:
    explicit PlainLoop(int n) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        r_ = SDL_CreateSoftwareRenderer(surface_);
        for (int i = 0; i < kTextures; ++i) {
            SDL_Surface* s = IMG_Load((std::filesystem::path(assetFolder()) / kNames[i]).c_str());
            tex_[i] = SDL_CreateTextureFromSurface(r_, s);
            SDL_SetTextureBlendMode(tex_[i], SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
        for (int i = 0; i < n; ++i) motions_.push_back(motion(i));
    }
    ~PlainLoop() {
        for (auto* t : tex_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(surface_);
    }
    void frame() {
        t_ += kDt;
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        static const int idx[6] = {0, 1, 2, 1, 3, 2};
        const float h = kSide / 2.0f;
        for (size_t i = 0; i < motions_.size(); ++i) {
            const Motion& m = motions_[i];
            double phase = std::fmod(t_, 2 * m.swaySeconds) / m.swaySeconds;
            float x = m.x + m.swayX * float(phase < 1 ? phase : 2 - phase);
            float a = float(m.turnPerSecond * t_) * 3.14159265f / 180;
            float cs = std::cos(a), sn = std::sin(a);
            const float cx[4] = {-h, h, -h, h}, cy[4] = {-h, -h, h, h};
            const float u[4] = {0, 1, 0, 1}, v[4] = {1, 1, 0, 0};
            SDL_Vertex vert[4];
            for (int k = 0; k < 4; ++k) {
                float px = x + cx[k] * cs + cy[k] * sn, py = m.y - cx[k] * sn + cy[k] * cs;
                vert[k] = SDL_Vertex{{px, float(kH) - py}, {255, 255, 255, 255}, {u[k], v[k]}};
            }
            SDL_RenderGeometry(r_, tex_[i % kTextures], vert, 4, idx, 6);
        }
        SDL_RenderPresent(r_);
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    SDL_Texture* tex_[kTextures] = {};
    std::vector<Motion> motions_;
    double t_ = 0;
};

// Each iteration draws one engine frame and one plain frame, timed apart, so both see the same
// machine at the same moment.
void BM_FrameAgainstPlainSdl(benchmark::State& state) {
    const int n = int(state.range(0));
    EngineLoop engineLoop(n);
    PlainLoop plain(n);
    double engineSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engineLoop.frame();
        auto t1 = Clock::now();
        plain.frame();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double frames = double(state.iterations());
    state.counters["engine_us"] = engineSeconds / frames * 1e6;
    state.counters["plain_us"] = plainSeconds / frames * 1e6;
    state.counters["ratio"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
}
BENCHMARK(BM_FrameAgainstPlainSdl)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// The same engine frame drawn through OpenGL ES 2 (here Mesa's llvmpipe, a CPU rasteriser, so it
// says what batching and the GL path cost rather than what a GPU would do) against the plain
// software loop.
void BM_Gles2FrameAgainstPlainSdl(benchmark::State& state) {
    const int n = int(state.range(0));
    EngineLoop engineLoop(n, true);
    if (!engineLoop.ok()) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    PlainLoop plain(n);
    double engineSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engineLoop.frame();
        engineLoop.finish();
        auto t1 = Clock::now();
        plain.frame();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double frames = double(state.iterations());
    state.counters["gles2_us"] = engineSeconds / frames * 1e6;
    state.counters["plain_us"] = plainSeconds / frames * 1e6;
    state.counters["ratio"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
}
BENCHMARK(BM_Gles2FrameAgainstPlainSdl)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
