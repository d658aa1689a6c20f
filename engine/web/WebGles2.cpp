#include "engine/web/WebGles2.hpp"

#include <emscripten/html5.h>

#include <string>

#include "engine/Log.hpp"
#include "engine/gles2/Gles2Backend.hpp"

namespace engine {
namespace {

// The OpenGL ES 2 backend on WebGL: the screen is the canvas's drawing buffer, as large as the page
// made it; the browser shows the frame when the paint handler returns, so there is nothing to swap.
class WebGles2 : public Gles2Backend {
public:
    WebGles2(std::string canvas, int w, int h) : Gles2Backend(w, h), canvas_(std::move(canvas)), w_(w), h_(h) {}

    void outputSize(int& w, int& h) const override {
        emscripten_get_canvas_element_size(canvas_.c_str(), &w, &h);
        if (w != w_ || h != h_) {
            // The page resized the canvas: the screen the backend draws into follows it.
            auto* self = const_cast<WebGles2*>(this);
            self->w_ = w;
            self->h_ = h;
            self->setScreenSize(w, h);
        }
    }

private:
    std::string canvas_;
    int w_ = 0, h_ = 0;
};

}  // namespace

std::shared_ptr<RenderBackend> makeWebGles2Backend(const char* canvasSelector) {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(canvasSelector, &w, &h);
    auto b = std::make_shared<WebGles2>(canvasSelector, w, h);
    if (!b->ok()) {
        log("engine: WebGL cannot build the drawing shaders: %s", b->lastError().c_str());
        return nullptr;
    }
    return b;
}

}  // namespace engine
