// The OpenGL ES 2 backend on the page's current WebGL context.
#pragma once
#include <memory>

#include "engine/RenderBackend.hpp"

namespace engine {

// The backend drawing into the current WebGL context of the canvas the selector names (its
// drawing buffer's size is the output size). Null (with a log line) when it cannot start.
std::shared_ptr<RenderBackend> makeWebGles2Backend(const char* canvasSelector);

}  // namespace engine
