// Drawing through SDL's renderer: the accelerated one in a window, or the software one into a
// window or into memory. It also records, when asked, every SDL call it makes (benchmarks send the
// very same calls again from a plain SDL loop).
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/RenderBackend.hpp"
#include "engine/Renderer.hpp"

namespace engine {

// The renderer mode for a pair of GL factors: alpha blend, additive, modulate or multiply.
SDL_BlendMode toSdlBlend(BlendFunc f);

// What the backend sent to SDL in a frame. Vertices and indices of all draws share two arrays;
// clearing keeps their room, so recording costs no allocation once a frame has been seen.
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
};

// The SDL backend a renderer draws through, or null when it draws through another (or nothing).
SdlRenderBackend* sdlBackend(Renderer& r);
// Its SDL renderer, or null.
SDL_Renderer* sdlRendererOf(Renderer& r);

}  // namespace engine
