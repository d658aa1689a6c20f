// OpenGL ES 2 in SDL's windows: SDL makes the context (EGL where it has to), the shared backend
// draws, and the window's swap shows the frame.
#include "engine/sdl/SdlGles2.hpp"

#include "engine/Log.hpp"
#include "engine/gles2/Gles2Backend.hpp"

namespace engine {
namespace {

// The window and its context, made before the backend and destroyed after it (the backend frees
// its GL objects while the context is still there).
struct SdlGlSurface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlGlSurface(SDL_Window* w, SDL_GLContext c) : window(w), context(c) {}
    ~SdlGlSurface() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
    SdlGlSurface(const SdlGlSurface&) = delete;
    SdlGlSurface& operator=(const SdlGlSurface&) = delete;
};

int drawableWidth(SDL_Window* w) {
    int x = 0, y = 0;
    SDL_GL_GetDrawableSize(w, &x, &y);
    return x;
}
int drawableHeight(SDL_Window* w) {
    int x = 0, y = 0;
    SDL_GL_GetDrawableSize(w, &x, &y);
    return y;
}

class SdlGles2Backend : private SdlGlSurface, public Gles2Backend {
public:
    SdlGles2Backend(SDL_Window* w, SDL_GLContext c)
        : SdlGlSurface(w, c), Gles2Backend(drawableWidth(w), drawableHeight(w)) {}
    SDL_Window* sdlWindow() const { return window; }
    void outputSize(int& w, int& h) const override {
        SDL_GL_GetDrawableSize(window, &w, &h);
        const_cast<SdlGles2Backend*>(this)->setScreenSize(w, h);
    }

protected:
    void swap() override { SDL_GL_SwapWindow(window); }
};

}  // namespace

void prepareGles2Context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::shared_ptr<RenderBackend> makeSdlGles2Backend(SDL_Window* window, bool vsync) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log("engine: no OpenGL ES 2 context (%s)", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    auto backend = std::make_shared<SdlGles2Backend>(window, context);
    if (!backend->ok()) {
        log("engine: OpenGL ES 2 cannot draw here: %s", backend->lastError().c_str());
        return nullptr;
    }
    log("engine: drawing with OpenGL ES 2 (%s, %s)", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return backend;
}

std::shared_ptr<RenderBackend> makeHeadlessGles2Backend(const std::string& name, int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Nothing is shown: SDL's offscreen driver draws through EGL without any display, whatever
        // SDL_VIDEODRIVER says for windows.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);
        if (!up) {
            log("engine: no OpenGL ES 2 without a display (%s)", SDL_GetError());
            return nullptr;
        }
    }
    prepareGles2Context();
    SDL_Window* w = SDL_CreateWindow(name.c_str(), 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
        log("engine: no hidden OpenGL ES 2 surface (%s, video driver %s)", SDL_GetError(),
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
        return nullptr;
    }
    return makeSdlGles2Backend(w, false);
}

SDL_Window* gles2WindowOf(Renderer& r) {
    auto* b = dynamic_cast<SdlGles2Backend*>(r.backend());
    return b ? b->sdlWindow() : nullptr;
}

}  // namespace engine
