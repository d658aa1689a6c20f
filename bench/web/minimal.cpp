// The least a page can do to show a picture with WebAssembly and WebGL: one PNG from a preloaded
// package, decoded by stb, drawn once as a textured quad. The yardstick for the game's page load.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {
const char* kVertex =
    "attribute vec2 p; varying vec2 uv; void main() { uv = vec2(p.x, 1.0 - p.y) * 0.5 + 0.5;"
    " gl_Position = vec4(p, 0.0, 1.0); }";
const char* kFragment =
    "precision mediump float; varying vec2 uv; uniform sampler2D t; void main() { gl_FragColor = texture2D(t, uv); }";

// Each call compiles one stage; main runs it twice and attaches both results to a single program.
GLuint shader(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    // With null for the lengths, GL reads the source up to its terminating zero.
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}
}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // Without an alpha channel the canvas stays opaque, so transparent parts of the picture cannot
    // let the page show through.
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.antialias = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context("#canvas", &attrs);
    // A handle is positive; zero or a negative error code ends here, before any GL call.
    if (ctx <= 0) return 1;
    emscripten_webgl_make_context_current(ctx);
    int w = 0, h = 0, n = 0;
    // The final 4 forces RGBA whatever channels the PNG has, to match the upload format below; n
    // receives the file's own count.
    unsigned char* pixels = stbi_load("/picture.png", &w, &h, &n, 4);
    if (!pixels) return 1;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps, so the texture
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // WebGL 1 needs clamping on both axes when a side is not a power of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The upload has already copied the pixels.
    stbi_image_free(pixels);
    GLuint prog = glCreateProgram();
    glAttachShader(prog, shader(GL_VERTEX_SHADER, kVertex));
    glAttachShader(prog, shader(GL_FRAGMENT_SHADER, kFragment));
    // Takes effect at the next link, so it must come before it; slot 0 is the one the vertex
    // pointer uses.
    glBindAttribLocation(prog, 0, "p");
    glLinkProgram(prog);
    glUseProgram(prog);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // From here w and h are the canvas size, no longer the picture's.
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    glViewport(0, 0, w, h);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFinish();
    EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
    });
    return 0;
}
