// A build without OpenGL ES 2: asking for it says so.
#include "engine/Log.hpp"
#include "engine/sdl/SdlGles2.hpp"

namespace engine {

void prepareGles2Context() {}

std::shared_ptr<RenderBackend> makeSdlGles2Backend(SDL_Window* window, bool) {
    log("engine: this build draws without OpenGL ES 2 (configure with POMELUNE_GLES2=ON)");
    SDL_DestroyWindow(window);
    return nullptr;
}

std::shared_ptr<RenderBackend> makeHeadlessGles2Backend(const std::string&, int, int) {
    log("engine: this build draws without OpenGL ES 2 (configure with POMELUNE_GLES2=ON)");
    return nullptr;
}

SDL_Window* gles2WindowOf(Renderer&) { return nullptr; }

}  // namespace engine
