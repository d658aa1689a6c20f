// Drawing through OpenGL ES 2, in the subset WebGL 1 also has: the same code draws natively (SDL's
// OpenGL ES 2 context) and in the browser (WebGL). Triangles are batched by picture and blend and
// sent when either changes, the target changes or pixels are read; render targets are frame buffer
// objects whose rows, like an uploaded picture's, run from the top.
#pragma once
#include <GLES2/gl2.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/RenderBackend.hpp"

namespace engine {

class Gles2Backend : public RenderBackend {
public:
    // Needs the OpenGL ES 2 context current; the screen is its default frame buffer of the given
    // size. ok() tells whether the shaders built.
    Gles2Backend(int width, int height);
    ~Gles2Backend() override;
    bool ok() const { return program_ != 0; }
    // The GL blend factors for the colour and alpha of a blend the game states: the colour
    // exactly as stated; the alpha so that a picture drawn into a render texture leaves the
    // coverage a straight-alpha picture should (as the software renderer does).
    struct Factors {
        GLenum srcRgb, dstRgb, srcAlpha, dstAlpha;
    };
    static Factors factorsFor(BlendFunc b);

    const char* name() const override { return "gles2"; }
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
    void copyPixels(TextureId from, int x, int y, int w, int h) override;

protected:
    // The screen's size changed (a window resized).
    void setScreenSize(int w, int h);
    // Shows the default frame buffer (a window's swap); nothing by default.
    virtual void swap() {}

private:
    struct Target {
        GLuint framebuffer = 0;
        int w = 0, h = 0;
    };
    void useTarget();
    void applyClip();
    GLuint compile(GLenum kind, const char* source);

    int screenW_ = 0, screenH_ = 0;
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0;
    GLint scaleAt_ = -1, offsetAt_ = -1, textureAt_ = -1;
    GLint posAt_ = 0, colourAt_ = 1, uvAt_ = 2;
    std::unordered_map<GLuint, Target> targets_;  // by texture name
    GLuint target_ = 0;                           // texture drawn into; 0 the screen
    bool clipped_ = false;
    Rect clip_;
    // The batch: triangles of one picture and blend into the current target.
    GLuint batchTexture_ = 0;
    BlendFunc batchBlend_;
    std::vector<Vertex> vertices_;
    std::vector<GLushort> indices_;
    std::string error_;
};

}  // namespace engine
