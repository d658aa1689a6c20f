// The one drawing path shared by the screen and render textures: textured quads and triangles
// over an SDL renderer, or nothing at all (headless logic runs) with sizes still known.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {

// OpenGL blend factors, as the game states them.
namespace gl {
constexpr unsigned kZero = 0, kOne = 1, kSrcColor = 0x300, kOneMinusSrcColor = 0x301, kSrcAlpha = 0x302,
                   kOneMinusSrcAlpha = 0x303, kDstAlpha = 0x304, kOneMinusDstAlpha = 0x305, kDstColor = 0x306,
                   kOneMinusDstColor = 0x307;
}

struct BlendFunc {
    unsigned src = gl::kSrcAlpha;
    unsigned dst = gl::kOneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};
// Straight alpha, what every picture uses unless told otherwise.
constexpr BlendFunc kBlendAlpha{};
// The renderer mode for a pair of GL factors: alpha blend, additive, modulate or multiply.
SDL_BlendMode toSdlBlend(BlendFunc f);

struct Colour4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A picture in video memory (or only its size, when nothing is drawn).
class Texture : public Ref {
public:
    ~Texture() override;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    SDL_Texture* sdl() const { return sdl_; }
    size_t bytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }

private:
    friend class TextureCache;
    friend class Renderer;
    friend class RenderTexture;
    SDL_Texture* sdl_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    bool placeholder_ = false;
};

// What the renderer sent to SDL in a frame, kept so that a plain SDL loop can send the very same
// calls again (benchmarks). Vertices and indices of all draws share two arrays; clearing keeps
// their room, so recording costs no allocation once a frame has been seen.
struct CapturedFrame {
    enum class Kind { Target, Clear, Geometry };
    struct Op {
        Kind kind = Kind::Geometry;
        SDL_Texture* texture = nullptr;  // the picture drawn, or the new target (null: the screen)
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color colour{0, 0, 0, 255};  // a clear's colour
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    std::vector<Op> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() {
        ops.clear();
        vertices.clear();
        indices.clear();
    }
    int draws() const {
        int n = 0;
        for (const Op& o : ops) n += o.kind == Kind::Geometry;
        return n;
    }
};

class Renderer {
public:
    // sdl may be null: then nothing is drawn, but everything else works.
    Renderer(SDL_Renderer* sdl, int outputWidth, int outputHeight);
    SDL_Renderer* sdl() const { return sdl_; }
    bool drawsPixels() const { return sdl_ != nullptr; }
    void setOutputSize(int w, int h);
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    void setDesignSize(Size s) { design_ = s; }
    // Where the design area is drawn on the screen, in output pixels (origin top left); the rest of
    // the screen shows bars of the bar colour. Unset, the design area fills the output.
    void setViewport(Rect r) { viewport_ = r; }
    void setBarColour(Colour4 c) { bars_ = c; }

    // Starts a frame on the screen, cleared to black.
    void beginScreen();
    void present();

    // Draws into a target texture until popTarget (design units map 1:1 to its pixels).
    void pushTarget(Texture* target);
    void popTarget();
    // Clears the current target.
    void clear(Colour4 c);
    // Runs what is queued at once.
    void flush();

    // Design/target point to output pixel.
    Vec2 toPixels(Vec2 p) const;
    // corners: bottom-left, bottom-right, top-left, top-right, in design units; uv in texture pixels.
    void drawQuad(Texture* tex, const Rect& uv, const Vec2 corners[4], Colour4 colour, BlendFunc blend,
                  bool flipX = false, bool flipY = false);
    // Triangles already in output pixels (particles batch through this).
    void drawGeometry(Texture* tex, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                      BlendFunc blend);
    // Whether vertices in output pixels are near enough to any screen to be drawn (and finite).
    static bool drawable(const SDL_Vertex* v, size_t n);
    // Reads the current target (RGBA32). Empty when nothing is drawn.
    SDL_Surface* readPixels(int w, int h);

    // Quads and triangle batches sent this frame (for tests and benchmarks).
    int drawCalls() const { return drawCalls_; }
    void resetCounters() { drawCalls_ = 0; }
    // Records every SDL call that draws, clears or changes the target into `out` (null: stop).
    void setCapture(CapturedFrame* out) { capture_ = out; }

private:
    struct Target {
        Texture* tex;
        int w, h;
    };
    SDL_Renderer* sdl_ = nullptr;
    int outW_ = 0, outH_ = 0;
    Size design_{768, 1024};
    Rect viewport_{};
    Colour4 bars_{0, 0, 0, 255};
    bool letterboxed() const;
    void clipToViewport();
    std::vector<Target> targets_;
    int drawCalls_ = 0;
    std::vector<SDL_Vertex> scratch_;
    CapturedFrame* capture_ = nullptr;
    void recordTarget(SDL_Texture* t);
    void recordClear(Colour4 c);
    void recordGeometry(SDL_Texture* t, SDL_BlendMode b, const SDL_Vertex* v, int nv, const int* idx, int ni);
};

// Decodes each picture file once; a missing or unreadable one gives a visible placeholder and one
// log line naming it.
class TextureCache {
public:
    void setRenderer(Renderer* r) { renderer_ = r; }
    Texture* addImage(const std::string& file);
    // An empty texture to draw into (render textures).
    Texture* createTarget(int w, int h);
    Texture* find(const std::string& file) const;
    void removeUnused();
    void removeAll();
    size_t count() const { return textures_.size(); }
    size_t bytes() const;
    // Bytes of the pictures something besides the cache holds (what the running scenes use).
    size_t bytesInUse() const;
    // The files held, in no particular order.
    std::vector<std::string> files() const;
    // How many bytes of pictures the cache may keep that nothing else holds. After a scene change,
    // when the cache is over it, every picture only the cache holds is freed (decoded again when
    // asked for). The default keeps everything a play of the game loads.
    static constexpr size_t kDefaultBudget = size_t(512) << 20;
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // Frees unused pictures if over the budget; returns how many were freed.
    size_t trim();
    // Files asked for that could not be read, each once.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    Texture* placeholder(const std::string& name);
    Renderer* renderer_ = nullptr;
    size_t budget_ = kDefaultBudget;
    std::unordered_map<std::string, Ptr<Texture>> textures_;
    std::vector<std::string> failures_;
};

// Reads a PNG's width and height from its header without decoding it.
bool pngSize(const std::string& path, int& w, int& h);

}  // namespace engine
