/*
 * Places the design area within the view's pixels and converts points between the two. A change of
 * frame size or design size goes through updateArea(), which recomputes the rectangle and passes
 * it to the renderer, so drawing and point conversion share the same area. The renderer therefore
 * has to exist before either size is set.
 */
#include "engine/View.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Director.hpp"
#include "engine/Files.hpp"
#include "engine/Log.hpp"

namespace engine {
namespace {
GLContextAttrs g_attrs;
}

Rect fitDesignArea(Size design, Size view, ResolutionPolicy policy) {
    // Written as !(x > 0) so that NaN is caught along with zero and negative sizes before the
    // division below.
    if (policy == ResolutionPolicy::ExactFit || !(design.width > 0) || !(design.height > 0))
        return Rect(0, 0, view.width, view.height);
    // The smaller ratio wins so that both sides fit: 768x1024 in 1920x1080 gives min(2.5, 1.0547),
    // an area of 810x1080 at x = 555, y = 0.
    float scale = std::min(view.width / design.width, view.height / design.height);
    float w = design.width * scale, h = design.height * scale;
    // Whole pixels, so the picture's edges stay sharp and the bars even.
    float x = std::floor((view.width - w) / 2), y = std::floor((view.height - h) / 2);
    return Rect(x, y, std::round(w), std::round(h));
}

void View::setGLContextAttrs(const GLContextAttrs& a) { g_attrs = a; }
GLContextAttrs View::getGLContextAttrs() { return g_attrs; }

View* View::createWithBackend(const std::string& name, Kind kind, std::shared_ptr<RenderBackend> backend, int width,
                              int height) {
    auto* v = new View;
    v->autorelease();
    v->name_ = name;
    v->width_ = std::max(1, width);
    v->height_ = std::max(1, height);
    // The kind is decided before the backend is moved from, as the pointer is null afterwards.
    v->kind_ = backend ? kind : Kind::HeadlessNoDraw;
    v->backend_ = std::move(backend);
    v->renderer_ = std::make_unique<Renderer>(v->backend_, v->width_, v->height_);
    v->updateArea();
    return v;
}

View::~View() {
    // The renderer first; the backend goes with the last picture that holds it.
    renderer_.reset();
    backend_.reset();
}

const char* View::backendName() const { return backend_ ? backend_->name() : "none"; }

void View::setFrameSize(int width, int height) {
    // For a window the backend's answer replaces the size passed in; other kinds keep the
    // arguments.
    if (backend_ && kind_ == Kind::Window) backend_->outputSize(width, height);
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

// The y axis flips here. With a 768x1024 design shown at (555, 0, 810, 1080), view point (960,
// 540) becomes (384, 512). Points on the bars give coordinates outside the design size.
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
    Image shot = renderer_->readPixels(width_, height_);
    std::string png, why;
    bool ok = pictureCodec().encodePng(shot, png, why);
    // The file is touched only once encoding has worked, so a failed encode leaves an existing
    // picture as it was.
    if (ok && !Files::writeFileAtomically(path, png)) {
        ok = false;
        why = "the file could not be written";
    }
    if (!ok) log("engine: cannot write \"%s\": %s", path.c_str(), why.c_str());
    return ok;
}

}  // namespace engine
