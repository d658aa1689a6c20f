// The browser's view: a WebGL context on a canvas of the page, drawn through the OpenGL ES 2
// backend.
#pragma once
#include <string>

#include "engine/View.hpp"

namespace engine {

// A view on the canvas the selector names ("#canvas"), sized as the canvas is. Null (with a log
// line) when the browser gives no WebGL context.
View* createWebView(const std::string& name, const char* canvasSelector);

}  // namespace engine
