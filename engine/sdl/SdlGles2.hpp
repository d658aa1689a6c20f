// OpenGL ES 2 drawing in SDL's windows: the context SDL makes, the backend around it.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/RenderBackend.hpp"
#include "engine/Renderer.hpp"

namespace engine {

// Asks SDL for an OpenGL ES 2.0 context in the next window made with SDL_WINDOW_OPENGL.
void prepareGles2Context();
// An OpenGL ES 2 backend drawing into the window, which it takes (and destroys with itself); null
// with a log line, the window destroyed, if no context can be had.
std::shared_ptr<RenderBackend> makeSdlGles2Backend(SDL_Window* window, bool vsync);
// An OpenGL ES 2 backend drawing into a hidden window of SDL's offscreen driver (EGL, no display
// needed); null with a log line if there is none.
std::shared_ptr<RenderBackend> makeHeadlessGles2Backend(const std::string& name, int width, int height);
// The window of an OpenGL ES 2 backend of SDL's, or null.
SDL_Window* gles2WindowOf(Renderer& r);

}  // namespace engine
