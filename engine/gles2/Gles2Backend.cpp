/*
 * Collects triangles in memory and sends them to OpenGL ES in as few draw calls as it can.
 * drawTriangles() appends to the batch while texture and blend stay the same, and flush() uploads
 * and draws it. A batch does not record its target, clip or screen size, so the methods that set
 * these flush before changing them. target_ is the texture name of the picture being drawn into,
 * or 0 for the screen, and useTarget() brings viewport, uniforms and clip in line with it.
 * Failures leave their reason in error_.
 */
#include "engine/gles2/Gles2Backend.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// Positions come in the target's pixels; one scale and offset take them to clip space (the
// screen's rows run downwards, a picture target's upwards so that its rows read from the top).
const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec4 aColour;
attribute vec2 aUv;
uniform vec2 uScale;
uniform vec2 uOffset;
varying vec4 vColour;
varying vec2 vUv;
void main() {
    vColour = aColour;
    vUv = aUv;
    gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
}
)";

// The texture colour is multiplied by the vertex colour, alpha included. High precision is used
// where offered because medium precision may be too coarse to address single texels of a large
// picture.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec4 vColour;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColour;
}
)";

// Indices are 16-bit (WebGL 1 has no 32-bit ones without an extension).
constexpr size_t kMaxBatchVertices = 65535;

const char* glErrorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM: return "invalid enum";
        case GL_INVALID_VALUE: return "invalid value (too large?)";
        case GL_INVALID_OPERATION: return "invalid operation";
        case GL_OUT_OF_MEMORY: return "out of video memory";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "invalid frame buffer operation";
        default: return "GL error";
    }
}

}  // namespace

// If a shader fails to compile or link, program_ stays 0 and the setup ends early; flush() then
// throws batches away instead of drawing. When both shaders fail, error_ holds the fragment
// shader's message, as that one is compiled last.
Gles2Backend::Gles2Backend(int width, int height) : screenW_(width), screenH_(height) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs && fs) {
        GLuint p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        // Attribute places take effect at linking, so they are bound before glLinkProgram. flush()
        // relies on these same numbers.
        glBindAttribLocation(p, GLuint(posAt_), "aPosition");
        glBindAttribLocation(p, GLuint(colourAt_), "aColour");
        glBindAttribLocation(p, GLuint(uvAt_), "aUv");
        glLinkProgram(p);
        GLint linked = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &linked);
        if (linked) {
            program_ = p;
        } else {
            char text[512] = {};
            glGetProgramInfoLog(p, sizeof text - 1, nullptr, text);
            error_ = std::string("the shaders do not link: ") + text;
            glDeleteProgram(p);
        }
    }
    // A shader attached to a program lives on until the program is deleted, so its own name can be
    // given up here.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) return;
    scaleAt_ = glGetUniformLocation(program_, "uScale");
    offsetAt_ = glGetUniformLocation(program_, "uOffset");
    textureAt_ = glGetUniformLocation(program_, "uTexture");
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // glUniform1i writes to the program in use, so this has to come first. The sampler stays on
    // unit 0, the unit flush() binds to.
    glUseProgram(program_);
    glUniform1i(textureAt_, 0);
    // Without a depth test, drawing order alone decides what is in front. Without culling, flipped
    // quads still show although their corners wind the other way.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Room for 1024 quads at 4 vertices and 6 indices each; larger batches grow the vectors.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    useTarget();
}

Gles2Backend::~Gles2Backend() {
    for (auto& [tex, t] : targets_) glDeleteFramebuffers(1, &t.framebuffer);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (program_) glDeleteProgram(program_);
}

GLuint Gles2Backend::compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint done = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &done);
    if (done) return s;
    char text[512] = {};
    glGetShaderInfoLog(s, sizeof text - 1, nullptr, text);
    error_ = std::string("a shader does not compile: ") + text;
    glDeleteShader(s);
    return 0;
}

// Picks separate factors for colour and alpha. Colour uses the caller's pair, whose values are
// passed on as GL enums. Alpha by default adds up coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
// 0.5 = 0.75, where source-alpha factors would give only 0.5.
Gles2Backend::Factors Gles2Backend::factorsFor(BlendFunc b) {
    Factors f{GLenum(b.src), GLenum(b.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    if (isMultiply(b) || b.dst == gl::kOne) {
        // A multiply or an additive glow changes the colour, not how much of the target is covered.
        f.srcAlpha = GL_ZERO;
        f.dstAlpha = GL_ONE;
    } else if (b.src == gl::kOne && b.dst == gl::kZero) {
        f.dstAlpha = GL_ZERO;  // a copy
    }
    return f;
}

void Gles2Backend::setScreenSize(int w, int h) {
    if (w == screenW_ && h == screenH_) return;
    // The waiting triangles were placed for the old size and must be drawn with the old scale.
    flush();
    screenW_ = w;
    screenH_ = h;
    // While a picture is the target its own size applies; the new screen size is picked up when
    // setTarget() returns to the screen.
    if (!target_) useTarget();
}

void Gles2Backend::outputSize(int& w, int& h) const {
    w = screenW_;
    h = screenH_;
}

// Returns 0 on failure with the reason in error_. The waiting batch can stay, since flush() binds
// its own texture again.
RenderBackend::TextureId Gles2Backend::createTexture(const Image& image) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    if (image.empty() || image.width > most || image.height > most) {
        error_ = "a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " picture is larger than the GL allows (" + std::to_string(most) + ")";
        return 0;
    }
    // Errors left by earlier calls are drained, so that the check after the upload speaks for this
    // texture alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Pictures of any size: no mipmaps, edges clamped (what WebGL 1 allows for them).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.empty() ? nullptr : image.pixels.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error_ = glErrorName(e);
        glDeleteTextures(1, &t);
        return 0;
    }
    return t;
}

RenderBackend::TextureId Gles2Backend::createTarget(int w, int h) {
    flush();
    TextureId id = createTexture(Image(w, h));
    if (!id) return 0;
    Target t;
    t.w = w;
    t.h = h;
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(id), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "the GL cannot draw into a " + std::to_string(w) + "x" + std::to_string(h) + " picture";
        // Deleting the bound frame buffer makes GL fall back to the screen's, so useTarget() has
        // to bind the current target again.
        glDeleteFramebuffers(1, &t.framebuffer);
        GLuint name = GLuint(id);
        glDeleteTextures(1, &name);
        useTarget();
        return 0;
    }
    // The scissor limits glClear too; left on, it could leave parts of the new picture uncleared.
    // useTarget() below restores the clip.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    targets_[GLuint(id)] = t;
    useTarget();  // back to what was being drawn into
    return id;
}

void Gles2Backend::destroyTexture(TextureId id) {
    GLuint t = GLuint(id);
    // The batch knows its texture only by name, so it is drawn while that name still exists.
    if (t == batchTexture_) flush();
    auto it = targets_.find(t);
    if (it != targets_.end()) {
        // Destroying the picture being drawn into sends drawing back to the screen before its
        // frame buffer goes.
        if (target_ == t) {
            target_ = 0;
            useTarget();
        }
        glDeleteFramebuffers(1, &it->second.framebuffer);
        targets_.erase(it);
    }
    glDeleteTextures(1, &t);
}

// Binds the frame buffer and sets everything that depends on its size. Call it after each change
// of target_ or of the current target's size.
void Gles2Backend::useTarget() {
    int w = screenW_, h = screenH_;
    GLuint fb = 0;
    auto it = target_ ? targets_.find(target_) : targets_.end();
    if (it != targets_.end()) {
        fb = it->second.framebuffer;
        w = it->second.w;
        h = it->second.h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glViewport(0, 0, w, h);
    glUseProgram(program_);
    // On an 800x600 screen the scale is (2/800, -2/600) and the offset (-1, 1), so pixel (0, 0)
    // lands at (-1, 1), the top left, and (800, 600) at (1, -1). For a picture y is not negated,
    // so its row 0 is the first row in memory. max() avoids a division by zero.
    glUniform2f(scaleAt_, 2.0f / float(std::max(1, w)), (fb ? 2.0f : -2.0f) / float(std::max(1, h)));
    glUniform2f(offsetAt_, -1.0f, fb ? -1.0f : 1.0f);
    applyClip();
}

void Gles2Backend::applyClip() {
    // The clip applies to the screen only. It stays stored while a picture is drawn into and comes
    // back with the screen.
    if (clipped_ && !target_) {
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom.
        glScissor(GLint(clip_.minX()), GLint(float(screenH_) - clip_.maxY()), GLsizei(clip_.size.width),
                  GLsizei(clip_.size.height));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void Gles2Backend::setTarget(TextureId target) {
    flush();
    // An id that is not a picture target, a plain texture included, selects the screen.
    target_ = targets_.count(GLuint(target)) ? GLuint(target) : 0;
    useTarget();
}

// Null removes the clip. The rectangle is copied, so the caller's need not outlive the call.
void Gles2Backend::setClip(const Rect* pixels) {
    flush();
    clipped_ = pixels != nullptr;
    if (pixels) clip_ = *pixels;
    applyClip();
}

void Gles2Backend::clear(Colour4 c) {
    // Triangles issued before the clear must be drawn before it, or they would appear on top. With
    // a clip active on the screen, GL clears only inside it.
    flush();
    glClearColor(float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, float(c.a) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gles2Backend::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, BlendFunc blend) {
    // A call with more vertices than 16-bit indices can reach is dropped whole, not split.
    if (vertexCount <= 0 || indexCount <= 0 || size_t(vertexCount) > kMaxBatchVertices) return;
    // flush() draws with batchTexture_ and batchBlend_, so the old batch goes out before they are
    // overwritten below.
    if (GLuint(texture) != batchTexture_ || !(blend == batchBlend_) ||
        vertices_.size() + size_t(vertexCount) > kMaxBatchVertices)
        flush();
    batchTexture_ = GLuint(texture);
    batchBlend_ = blend;
    // Taken after any flush, since that empties the list. The caller's indices count from 0 and
    // are shifted by this: with 4 vertices waiting, index 2 becomes 6.
    auto base = GLushort(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= 0 && indices[i] < vertexCount) indices_.push_back(GLushort(base + indices[i]));
}

// Copies a rectangle of a picture target to the same pixel position in the current target,
// replacing what is there, alpha included. The source must not be the current target, as GL leaves
// reading from the picture being drawn into undefined. The copy joins the batch like other
// triangles.
void Gles2Backend::copyPixels(TextureId from, int x, int y, int w, int h) {
    auto it = targets_.find(GLuint(from));
    if (it == targets_.end() || w <= 0 || h <= 0) return;
    float tw = float(it->second.w), th = float(it->second.h);
    // Positions stay in pixels while texture coordinates are fractions of the source: x = 200 in a
    // picture 800 wide gives 0.25.
    float x0 = float(x), y0 = float(y), x1 = float(x + w), y1 = float(y + h);
    // Bottom-left, bottom-right, top-left, top-right; a target's rows run from the top.
    const Vertex v[4] = {{{x0, y1}, {}, {x0 / tw, y1 / th}},
                         {{x1, y1}, {}, {x1 / tw, y1 / th}},
                         {{x0, y0}, {}, {x0 / tw, y0 / th}},
                         {{x1, y0}, {}, {x1 / tw, y0 / th}}};
    static const int idx[6] = {0, 1, 2, 1, 3, 2};
    drawTriangles(from, v, 4, idx, 6, BlendFunc{gl::kOne, gl::kZero});
}

void Gles2Backend::flush() {
    if (indices_.empty() || !program_) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    glUseProgram(program_);
    // The attribute pointers below refer to whichever array buffer is bound when they are set, so
    // the binding comes before them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(GLushort)), indices_.data(),
                 GL_STREAM_DRAW);
    // With a buffer bound, GL takes these pointers as byte offsets into it.
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(GLuint(posAt_));
    glEnableVertexAttribArray(GLuint(colourAt_));
    glEnableVertexAttribArray(GLuint(uvAt_));
    glVertexAttribPointer(GLuint(posAt_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    // GL_TRUE scales the bytes from 0..255 to 0..1, so 51 reaches the shader as 0.2.
    glVertexAttribPointer(GLuint(colourAt_), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, colour)));
    glVertexAttribPointer(GLuint(uvAt_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    Factors f = factorsFor(batchBlend_);
    glBlendFuncSeparate(f.srcRgb, f.dstRgb, f.srcAlpha, f.dstAlpha);
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    // Clearing keeps the vectors' memory for the next batch.
    vertices_.clear();
    indices_.clear();
}

bool Gles2Backend::readPixels(Image& out, int w, int h) {
    // Waiting triangles belong in the picture being read.
    flush();
    out = Image(w, h);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (target_) {
        // A picture target's rows already run from the top.
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    } else {
        // Reads the top h rows: on a screen 600 high, h = 100 starts at row 500 from the bottom.
        glReadPixels(0, screenH_ - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
        // The screen's rows come bottom first.
        std::vector<uint8_t> row(size_t(w) * 4);
        // Swaps rows from both ends inwards; an odd middle row stays put, so h = 5 swaps 0 with 4
        // and 1 with 3.
        for (int y = 0; y < h / 2; ++y) {
            std::memcpy(row.data(), out.at(0, y), row.size());
            std::memcpy(out.at(0, y), out.at(0, h - 1 - y), row.size());
            std::memcpy(out.at(0, h - 1 - y), row.data(), row.size());
        }
    }
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error_ = glErrorName(e);
        return false;
    }
    return true;
}

void Gles2Backend::present() {
    // The last batch has to be drawn before the buffers are swapped, or it would miss this frame.
    flush();
    swap();
}

}  // namespace engine
