#include "engine/View.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.hpp"
#include "engine/Log.hpp"

namespace engine {
namespace {
GLContextAttrs g_attrs;
}

Rect fitDesignArea(Size design, Size view, ResolutionPolicy policy) {
    if (policy == ResolutionPolicy::ExactFit || !(design.width > 0) || !(design.height > 0))
        return Rect(0, 0, view.width, view.height);
    float scale = std::min(view.width / design.width, view.height / design.height);
    float w = design.width * scale, h = design.height * scale;
    // Whole pixels, so the picture's edges stay sharp and the bars even.
    float x = std::floor((view.width - w) / 2), y = std::floor((view.height - h) / 2);
    return Rect(x, y, std::round(w), std::round(h));
}

void View::setGLContextAttrs(const GLContextAttrs& a) { g_attrs = a; }
GLContextAttrs View::getGLContextAttrs() { return g_attrs; }

View* View::createWindow(const std::string& name, int width, int height, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("engine: no display (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, g_attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, g_attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, g_attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, g_attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, g_attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, g_attrs.stencil);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* w =
        SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
        log("engine: cannot open a window (%s)", SDL_GetError());
        return nullptr;
    }
    // Smooth edges where a picture is drawn larger or smaller than it is: linear filtering for every
    // texture the window's renderer makes (the hint is read when a texture is created).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        log("engine: no renderer for the window (%s)", SDL_GetError());
        SDL_DestroyWindow(w);
        return nullptr;
    }
    auto* v = new View;
    v->autorelease();
    v->name_ = name;
    v->kind_ = Kind::Window;
    v->window_ = w;
    v->sdlRenderer_ = r;
    int ow = width, oh = height;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    v->width_ = ow;
    v->height_ = oh;
    v->renderer_ = std::make_unique<Renderer>(r, ow, oh);
    v->updateArea();
    return v;
}

View* View::createHeadless(const std::string& name, int width, int height, bool pixels) {
    auto* v = new View;
    v->autorelease();
    v->name_ = name;
    v->width_ = std::max(1, width);
    v->height_ = std::max(1, height);
    if (pixels) {
        v->surface_ = SDL_CreateRGBSurfaceWithFormat(0, v->width_, v->height_, 32, SDL_PIXELFORMAT_RGBA32);
        if (v->surface_) v->sdlRenderer_ = SDL_CreateSoftwareRenderer(v->surface_);
        if (!v->sdlRenderer_) log("engine: no software renderer (%s); drawing nothing", SDL_GetError());
    }
    v->kind_ = v->sdlRenderer_ ? Kind::HeadlessPixels : Kind::HeadlessNoDraw;
    v->renderer_ = std::make_unique<Renderer>(v->sdlRenderer_, v->width_, v->height_);
    v->updateArea();
    return v;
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

View::~View() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void View::setFrameSize(int width, int height) {
    if (sdlRenderer_ && window_) SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    renderer_->setOutputSize(width_, height_);
    updateArea();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = Size(width, height);
    policy_ = policy;
    renderer_->setDesignSize(design_);
    updateArea();
}

void View::updateArea() {
    area_ = fitDesignArea(design_, Size(float(width_), float(height_)), policy_);
    renderer_->setViewport(area_);
}

void View::setBarColour(Colour4 c) { renderer_->setBarColour(c); }

Vec2 View::viewToDesign(Vec2 p) const {
    return {(p.x - area_.minX()) * design_.width / area_.size.width,
            design_.height - (p.y - area_.minY()) * design_.height / area_.size.height};
}

Vec2 View::designToView(Vec2 p) const {
    return {area_.minX() + p.x * area_.size.width / design_.width,
            area_.minY() + (design_.height - p.y) * area_.size.height / design_.height};
}

bool View::saveScreenshot(const std::string& path) {
    Director::instance().drawFrame(false);
    SDL_Surface* s = renderer_->readPixels(width_, height_);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log("engine: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
