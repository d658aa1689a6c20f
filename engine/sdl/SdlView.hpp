// What the desktop host needs of a view beyond the engine's own interface.
#pragma once
#include <SDL.h>

#include "engine/View.hpp"

namespace engine {

// The SDL window the view draws into, or null (headless).
SDL_Window* sdlWindowOf(View* view);

}  // namespace engine
