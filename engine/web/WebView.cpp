// The browser's views: a WebGL context on the page's canvas, drawn through the OpenGL ES 2
// backend. A page has no windows of its own and no headless screens: those ask for a view that
// draws nothing.
#include "engine/web/WebView.hpp"

#include <emscripten/html5.h>

#include "engine/Log.hpp"
#include "engine/web/WebGles2.hpp"

namespace engine {

View* createWebView(const std::string& name, const char* canvasSelector) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    GLContextAttrs want = View::getGLContextAttrs();
    // The page behind the canvas never shows through; the game draws no 3-D.
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = want.stencil > 0 ? EM_TRUE : EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // The game draws with plain WebGL 1: no extension is switched on, so the context's start
    // does not ask the browser for each of them.
    attrs.enableExtensionsByDefault = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(canvasSelector, &attrs);
    if (ctx <= 0) {
        log("engine: the browser gives no WebGL context on \"%s\" (%d)", canvasSelector, int(ctx));
        return nullptr;
    }
    emscripten_webgl_make_context_current(ctx);
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(canvasSelector, &w, &h);
    std::shared_ptr<RenderBackend> backend = makeWebGles2Backend(canvasSelector);
    if (!backend) return nullptr;
    return View::createWithBackend(name, View::Kind::Window, std::move(backend), w, h);
}

View* View::createWindow(const std::string& name, int width, int height, bool, DrawingBackend) {
    log("engine: a web page has no windows; \"%s\" draws nothing", name.c_str());
    return createWithBackend(name, Kind::HeadlessNoDraw, nullptr, width, height);
}

View* View::createHeadless(const std::string& name, int width, int height, bool) {
    return createWithBackend(name, Kind::HeadlessNoDraw, nullptr, width, height);
}

View* View::createHeadlessGles2(const std::string& name, int, int) {
    log("engine: a web page draws OpenGL ES 2 only on its canvas, not into \"%s\"", name.c_str());
    return nullptr;
}

View* View::create(const std::string& name) { return createHeadless(name, 768, 1024, false); }

}  // namespace engine
