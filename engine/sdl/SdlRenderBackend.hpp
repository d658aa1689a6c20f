// Drawing through SDL's renderer: the accelerated one in a window, or the software one into a
// window or into memory. It also records, when asked, every SDL call it makes (benchmarks send the
// very same calls again from a plain SDL loop).
#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Outline.hpp"
#include "engine/RenderBackend.hpp"
#include "engine/Renderer.hpp"

namespace engine {

// The renderer mode for a pair of GL factors: alpha blend, additive, modulate or multiply.
SDL_BlendMode toSdlBlend(BlendFunc f);

// What the backend sent to SDL in a frame. Vertices and indices of all draws share two arrays;
// clearing keeps their room, so recording costs no allocation once a frame has been seen.
struct CapturedFrame {
    enum class Kind { Target, Clip, Clear, Geometry, Copy };
    struct Op {
        Kind kind = Kind::Geometry;
        SDL_Texture* texture = nullptr;  // the picture drawn, or the new target (null: the screen)
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color colour{0, 0, 0, 255};  // a clear's colour, or what a copy is multiplied by
        SDL_Rect rect{0, 0, 0, 0};       // a clip (empty: none), or the part of the picture copied (empty: all)
        SDL_Rect to{0, 0, 0, 0};         // where a copy goes (empty: the whole target)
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
        for (const Op& o : ops) n += o.kind == Kind::Geometry || o.kind == Kind::Copy;
        return n;
    }
    // Sends the same calls to an SDL renderer again, and nothing else.
    void replay(SDL_Renderer* r) const;
};

class SdlRenderBackend : public RenderBackend {
public:
    // Takes the renderer (and the window or the memory surface it draws into, either may be null)
    // and destroys them with itself.
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, bool software);
    ~SdlRenderBackend() override;
    SDL_Renderer* sdl() const { return sdl_; }
    SDL_Window* window() const { return window_; }
    // Records every SDL call that draws, clears or changes the target into `out` (null: stop).
    void setCapture(CapturedFrame* out) { capture_ = out; }

    const char* name() const override { return software_ ? "software" : "sdl"; }
    void outputSize(int& w, int& h) const override;
    TextureId createTexture(const Image& image) override;
    TextureId createTarget(int w, int h) override;
    void destroyTexture(TextureId t) override;
    std::string lastError() const override { return error_; }
    void setTarget(TextureId target) override;
    void setClip(const Rect* pixels) override;
    void clear(Colour4 c) override;
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendFunc blend) override;
    void flush() override;
    bool readPixels(Image& out, int w, int h) override;
    void present() override;
    // A window's software renderer copies only the areas to the window; elsewhere, all of it.
    void presentAreas(const Rect* areas, int count) override;
    void copyPixels(TextureId from, int x, int y, int w, int h) override;
    TextureId keepScreen(TextureId reuse, int w, int h) override;
    bool clipChanges(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) const override;
    // Pictures drawn at another size that are kept stretched to it (see drawTriangles), and their bytes.
    size_t stretchedKept() const { return stretched_.size(); }
    size_t stretchedBytes() const { return stretchedBytes_; }
    // SDL's software renderer draws into memory that it copies to the window.
    bool keepsFrame() const override { return software_; }
    // The layout pictures and targets are kept in: the screen's own where it has alpha (or its
    // alpha twin), else the renderer's first 32-bit layout with alpha.
    static Uint32 preferredFormat(SDL_Renderer* renderer, Uint32 screen);
    Uint32 pictureFormat() const { return format_; }
    // The screen's layout (unknown when SDL does not say).
    Uint32 screenFormat() const { return screen_; }

private:
    SDL_Renderer* sdl_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool software_ = false;
    Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
    Uint32 screen_ = SDL_PIXELFORMAT_UNKNOWN;
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::string error_;
    CapturedFrame* capture_ = nullptr;

    // A picture's rectangle stretched once to the size it is drawn at, then copied at that size
    // while it is drawn so, frame after frame: the same pixels under any clip, and no stretch per
    // frame. Dropped when its picture is drawn into or destroyed, or once not drawn for a while.
    struct StretchKey {
        SDL_Texture* from;
        int x, y, w, h, toW, toH;
        bool operator==(const StretchKey& o) const {
            return from == o.from && x == o.x && y == o.y && w == o.w && h == o.h && toW == o.toW && toH == o.toH;
        }
    };
    struct StretchHash {
        size_t operator()(const StretchKey& k) const;
    };
    struct Stretched {
        SDL_Texture* texture = nullptr;
        unsigned lastFrame = 0;
    };
    using Stretches = std::unordered_map<StretchKey, Stretched, StretchHash>;
    Stretches stretched_;
    // A picture drawn at a new size frame after frame (a button that pulses) is stretched into one
    // scratch picture of its own instead, made anew only when it must grow.
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        unsigned lastFrame = 0;
        StretchKey holds{nullptr, 0, 0, 0, 0, 0, 0};  // what it was last stretched to
    };
    std::unordered_map<SDL_Texture*, Scratch> scratch_;
    size_t stretchedBytes_ = 0;
    unsigned frames_ = 0;
    // The upright, unmirrored quad of one colour the renderer draws a picture with, in whole
    // pixels: where it goes and which part of the picture it shows; false for anything else.
    static bool plainQuad(SDL_Texture* t, const Vertex* v, int vertexCount, const int* idx, int indexCount,
                          SDL_Rect& from, SDL_Rect& to);
    // The picture holding t's rectangle `from` stretched to w x h, and where in it (`part`).
    SDL_Texture* stretchedFor(SDL_Texture* t, const SDL_Rect& from, int w, int h, SDL_Rect& part);
    // The part of a picture stretched to w x h straight in memory, as the software renderer's
    // own copy stretches it, into a picture the engine can read; null where that cannot be.
    SDL_Texture* stretchInMemory(SDL_Texture* t, const SDL_Rect& from, int w, int h);
    void copy(SDL_Texture* t, const SDL_Rect* from, const SDL_Rect* to, SDL_BlendMode mode, SDL_Color mod);
    // A copy at its own size with straight alpha into the screen, blended by the engine from the
    // picture's memory with the very sums SDL's blitter uses; false where it cannot (SDL copies).
    bool blendOwn(SDL_Texture* t, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode mode, SDL_Color mod);
    void forgetStretchesOf(SDL_Texture* t);
    Stretches::iterator dropStretch(Stretches::iterator it);
    void restoreClip(SDL_Texture* target);
    // The screen's kept picture (in the screen's layout) copied back into r by rows of memory;
    // false where it cannot be (the caller lets SDL copy).
    bool copyRows(SDL_Texture* t, SDL_Rect r);
    void trimStretches();

    // Turned, skewed and otherwise non-upright pictures drawn into the screen by the engine's own
    // rasteriser, reading the picture's pixels where the software renderer keeps them (SDL's own
    // per-pixel path converts every pixel through its generic blitter). False where it cannot: the caller then
    // lets SDL draw.
    bool rasterise(SDL_Texture* t, const Vertex* v, int vertexCount, const int* idx, int indexCount,
                   SDL_BlendMode mode);
    struct Picture {
        const uint32_t* pixels = nullptr;  // the texture's own memory
        int w = 0, h = 0, stride = 0;
        unsigned warmedIn = ~0u;  // the frame whose first draw of it read its rows in
        bool outlined = false;    // whether outline is worked out yet (on its first turned draw)
        Outline outline;
    };
    // The picture's pixels, or null for a picture drawn into (a canvas) or in another layout.
    Picture* pictureOf(SDL_Texture* t);
    std::unordered_map<SDL_Texture*, Picture> pictures_;
};

// The SDL backend a renderer draws through, or null when it draws through another (or nothing).
SdlRenderBackend* sdlBackend(Renderer& r);
// Its SDL renderer, or null.
SDL_Renderer* sdlRendererOf(Renderer& r);

}  // namespace engine
