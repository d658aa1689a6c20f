// The desktop's views: SDL windows drawn through SDL's renderer or OpenGL ES 2, and headless views
// drawn by SDL's software renderer into memory.
#include "engine/sdl/SdlView.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <string>

#include "engine/Log.hpp"
#include "engine/View.hpp"
#include "engine/sdl/SdlGles2.hpp"
#include "engine/sdl/SdlRenderBackend.hpp"

namespace engine {
namespace {

void askForContext() {
    GLContextAttrs a = View::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

// What OpenGL says draws for the current context ("llvmpipe (LLVM 15.0.6, 256 bits)", say).
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Why SDL's accelerated renderer would be no faster than its software one: it has no
// acceleration, or it is OpenGL drawn by Mesa's software rasterisers. Empty when it is fine.
std::string softwareUnderneath(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0) return "";
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) return std::string("\"") + info.name + "\" is not accelerated";
    std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return "";
    std::string gl = glRendererName();
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (gl.find(soft) != std::string::npos) return "OpenGL is drawn by " + gl;
    return "";
}

// Why OpenGL on this window's display can only be drawn on the CPU, known without making a
// context (which, for llvmpipe, costs more than the rest of the start together). On X11 a Mesa
// client reaches the GPU only over the server's DRI3 or DRI2 (the old XFree86-DRI before them),
// and NVIDIA's own driver announces NV-GLX: a server with none of them (Xvfb, a VNC server) gives
// Mesa's software rasterisers. Empty when it cannot be told this way: the renderer is made and
// asked instead.
std::string softwareOnlyDisplay(SDL_Window* w) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(w, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return "";
    // The Xlib SDL already loaded, whether it linked it or opened it itself.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return "";
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    bool direct = !query;  // no way to ask: as if it had
    for (const char* ext : {"DRI3", "DRI2", "XFree86-DRI", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        direct = direct || query(wm.info.x11.display, ext, &opcode, &event, &error) != 0;
    }
    dlclose(xlib);
    if (!direct) return "the X display has no direct rendering: no DRI3, DRI2 or NV-GLX";
#else
    (void)w;
#endif
    return "";
}

}  // namespace

// Pictures are big blocks that come and go with the scenes: each is given a mapping of its own,
// so that freeing one gives its memory back to the system at once. (Left alone, glibc raises its
// threshold to the size of the first such block freed and keeps later ones in heaps it seldom
// shrinks: a long play then holds tens of MiB no picture uses, and the handover from one screen to
// the next peaks some 5 MiB higher in some runs than in others, as the blocks freed before the
// setting happened to lie.)
void returnPicturesToTheSystem() {
#if defined(__GLIBC__)
    static bool done = false;
    if (!done) done = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
#endif
}

View* View::createWindow(const std::string& name, int width, int height, bool fullscreen, DrawingBackend drawing) {
    returnPicturesToTheSystem();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("engine: no display (%s)", SDL_GetError());
        return nullptr;
    }
    askForContext();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (drawing == DrawingBackend::Gles2) {
        flags |= SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        prepareGles2Context();
    }
    SDL_Window* w =
        SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
        log("engine: cannot open a window (%s)", SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<RenderBackend> backend;
    bool vsync = false;
    if (drawing == DrawingBackend::Gles2) {
        backend = makeSdlGles2Backend(w, true);
        if (!backend) return nullptr;  // the window went with the failed context
        vsync = SDL_GL_GetSwapInterval() != 0;
    } else {
        // Smooth edges where a picture is drawn larger or smaller than it is: linear filtering for
        // every texture the window's renderer makes (the hint is read when a texture is created).
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        bool software = drawing == DrawingBackend::Software;
        // The same pixels for a fraction of the work: no GL pipeline emulated on the CPU.
        auto notFaster = [](const std::string& why) {
            log("engine: drawing with SDL's software renderer, as its accelerated one is not faster here (%s)",
                why.c_str());
        };
        if (drawing == DrawingBackend::Auto) {
            std::string why = softwareOnlyDisplay(w);
            if (!why.empty()) {
                notFaster(why);
                software = true;
            }
        }
        // In step with the display where it offers that; the host's frame cap paces the rest.
        SDL_Renderer* r =
            software ? nullptr
                     : SDL_CreateRenderer(
                           w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        if (r && drawing == DrawingBackend::Auto) {
            std::string why = softwareUnderneath(r);
            if (!why.empty()) {
                notFaster(why);
                SDL_DestroyRenderer(r);
                r = nullptr;
            }
        }
        if (!r) {
            // The finished picture straight to the window (X11's shared memory), not through an
            // OpenGL texture, which SDL would otherwise use and, here, rasterise on the CPU too.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            software = true;
        }
        if (!r) {
            log("engine: no renderer for the window (%s)", SDL_GetError());
            SDL_DestroyWindow(w);
            return nullptr;
        }
        backend = std::make_shared<SdlRenderBackend>(r, w, nullptr, software);
        SDL_RendererInfo info;
        vsync = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    int ow = width, oh = height;
    backend->outputSize(ow, oh);
    View* view = createWithBackend(name, Kind::Window, std::move(backend), ow, oh);
    view->syncsToDisplay_ = vsync;
    return view;
}

View* View::createHeadless(const std::string& name, int width, int height, bool pixels) {
    returnPicturesToTheSystem();
    width = std::max(1, width);
    height = std::max(1, height);
    std::shared_ptr<RenderBackend> backend;
    if (pixels) {
        // The layout of a window's screen and of the pictures: SDL's blitters take their fast path.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (r)
            backend = std::make_shared<SdlRenderBackend>(r, nullptr, surface, true);
        else {
            log("engine: no software renderer (%s); drawing nothing", SDL_GetError());
            if (surface) SDL_FreeSurface(surface);
        }
    }
    return createWithBackend(name, backend ? Kind::HeadlessPixels : Kind::HeadlessNoDraw, std::move(backend), width,
                             height);
}

View* View::createHeadlessGles2(const std::string& name, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::shared_ptr<RenderBackend> backend = makeHeadlessGles2Backend(name, width, height);
    if (!backend) return nullptr;
    return createWithBackend(name, Kind::HeadlessPixels, std::move(backend), width, height);
}

View* View::create(const std::string& name) {
    int w = 768, h = 1024;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100) {
            // Portrait 3:4, as tall as the screen allows.
            h = std::min(1024, usable.h - 60);
            w = h * 3 / 4;
        }
        if (View* v = createWindow(name, w, h, false)) return v;
    }
    return createHeadless(name, w, h, false);
}

SDL_Window* sdlWindowOf(View* view) {
    if (!view) return nullptr;
    if (SdlRenderBackend* b = sdlBackend(view->renderer())) return b->window();
    return gles2WindowOf(view->renderer());
}

}  // namespace engine
