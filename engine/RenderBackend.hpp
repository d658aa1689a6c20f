// What a drawing backend does for the renderer: pictures in its memory, a target (the screen or a
// picture), clears and textured triangles with GL blend factors, pixels read back, and a present.
// The renderer above it does the layout (design units, letterbox, target stack); a backend only
// draws what it is given, in the current target's pixels.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Image.hpp"
#include "engine/Math.hpp"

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
// Whether the factors multiply the target by the picture (transparent parts leave it as it was).
bool isMultiply(BlendFunc f);

struct Colour4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// One corner of a textured triangle: a position in the target's pixels (origin top left), a colour
// multiplied into the picture, and where it samples the picture (0..1, v = 0 at the picture's top).
struct Vertex {
    Vec2 position;
    Colour4 colour;
    Vec2 uv;
};

class RenderBackend {
public:
    // A picture held by the backend; 0 is none.
    using TextureId = std::uintptr_t;

    virtual ~RenderBackend() = default;
    // The backend's name, for logs ("sdl", "software", "gles2").
    virtual const char* name() const = 0;
    // The drawable's size in pixels (a window's may differ from the size asked for).
    virtual void outputSize(int& w, int& h) const = 0;

    // A picture from pixels, filtered linearly when drawn larger or smaller; 0 with lastError().
    virtual TextureId createTexture(const Image& image) = 0;
    // An empty picture that can be a target, cleared to transparent; 0 with lastError().
    virtual TextureId createTarget(int w, int h) = 0;
    virtual void destroyTexture(TextureId t) = 0;
    // Why the last create failed.
    virtual std::string lastError() const = 0;

    // Draws into a picture made by createTarget, or into the screen (0) from now on.
    virtual void setTarget(TextureId target) = 0;
    // Limits drawing and clears to a rectangle of the screen in pixels (origin top left), or not
    // (null). Drawing into a picture is never limited.
    virtual void setClip(const Rect* pixels) = 0;
    // Sets every pixel of the current target (inside the clip) to the colour, alpha included.
    virtual void clear(Colour4 c) = 0;
    // Textured triangles into the current target; indices name vertices.
    virtual void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendFunc blend) = 0;
    // Sends what is batched.
    virtual void flush() = 0;
    // The current target's pixels (RGBA rows from the top), w x h from its top left.
    virtual bool readPixels(Image& out, int w, int h) = 0;
    // Shows the finished frame.
    virtual void present() = 0;
    // Shows only these areas of the finished frame (screen pixels); the rest of the window goes on
    // showing what it showed. Where a backend cannot show part of a frame it shows all of it.
    virtual void presentAreas(const Rect* areas, int count) {
        (void)areas;
        (void)count;
        present();
    }
    // Copies the screen as it is now into a picture of its size and layout (the one given, when it
    // is not 0, is used again), for copyPixels to bring parts of it back; 0 where it cannot.
    virtual TextureId keepScreen(TextureId reuse, int w, int h) {
        (void)reuse, (void)w, (void)h;
        return 0;
    }
    // Copies the rectangle x, y, w, h of a picture made by createTarget or keepScreen to the same
    // place of the current target as it is, alpha included (no blending), within the clip.
    virtual void copyPixels(TextureId from, int x, int y, int w, int h) = 0;
    // Whether a clip that cuts these triangles changes the pixels they give where they still draw
    // (a backend that samples a picture from where the clip starts); such a draw is never cut when
    // only part of the screen is drawn again.
    virtual bool clipChanges(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) const {
        (void)texture, (void)vertices, (void)vertexCount, (void)indices, (void)indexCount;
        return false;
    }
    // Whether the screen still holds the last frame's pixels when the next one starts (drawing into
    // memory that is only copied out), so a frame may redraw only what changed.
    virtual bool keepsFrame() const { return false; }
};

}  // namespace engine
