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
    // Reads the current target (RGBA32). Empty when nothing is drawn.
    SDL_Surface* readPixels(int w, int h);

    // Quads and triangle batches sent this frame (for tests and benchmarks).
    int drawCalls() const { return drawCalls_; }
    void resetCounters() { drawCalls_ = 0; }

private:
    struct Target {
        Texture* tex;
        int w, h;
    };
    SDL_Renderer* sdl_ = nullptr;
    int outW_ = 0, outH_ = 0;
    Size design_{768, 1024};
    std::vector<Target> targets_;
    int drawCalls_ = 0;
    std::vector<SDL_Vertex> scratch_;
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
    // Files asked for that could not be read, each once.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    Texture* placeholder(const std::string& name);
    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, Ptr<Texture>> textures_;
    std::vector<std::string> failures_;
};

// Reads a PNG's width and height from its header without decoding it.
bool pngSize(const std::string& path, int& w, int& h);

}  // namespace engine
