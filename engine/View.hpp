// The surface the game draws on: a desktop window, or headless (real pixels in memory, or none),
// drawn through one of the drawing backends.
#pragma once
#include <memory>
#include <string>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Renderer.hpp"

namespace engine {

// Exact fit stretches each axis independently to fill the view; show-all keeps the design area's
// shape, as large as the view allows and centred, with bars on the two free sides (a letterbox).
enum class ResolutionPolicy { ExactFit, ShowAll };

// Where the design area sits in a view of the given pixel size under a policy: a rectangle in view
// pixels, origin top left.
Rect fitDesignArea(Size design, Size view, ResolutionPolicy policy);

// Each picture-sized block of memory in a mapping of its own, given back to the system when freed.
// Best called first thing in main, before any picture or thread is made; a view calls it too.
void returnPicturesToTheSystem();

// What the game asks of the rendering context before the view exists.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// Which drawing backend a desktop view draws through: SDL's renderer (accelerated where there is
// one), SDL's software renderer, or OpenGL ES 2 (the browser's WebGL code, natively). Auto is SDL's
// accelerated renderer unless that is itself drawn on the CPU (no acceleration, or OpenGL on
// Mesa's llvmpipe, softpipe or swrast), where SDL's software renderer does the same for less.
enum class DrawingBackend { Sdl, Software, Gles2, Auto };

class View : public Ref {
public:
    enum class Kind { Window, HeadlessPixels, HeadlessNoDraw };

    // A desktop window of the given size in pixels. With Sdl, an accelerated renderer where there is
    // one and the software renderer where not. Null (with a log line) if no window can be made.
    static View* createWindow(const std::string& name, int width, int height, bool fullscreen,
                              DrawingBackend drawing = DrawingBackend::Auto);
    // No window: the software renderer into memory (pixels) or no drawing at all.
    static View* createHeadless(const std::string& name, int width, int height, bool pixels);
    // No window shown: OpenGL ES 2 into a hidden surface, read back like the software one. Null
    // (with a log line saying why) where no OpenGL ES 2 context can be had.
    static View* createHeadlessGles2(const std::string& name, int width, int height);
    // A window fitted to the screen, portrait; headless without pixels if there is no display.
    static View* create(const std::string& name);
    // A view around a backend made elsewhere (the browser's canvas, say), of the backend's output
    // size; null backend: a view that draws nothing.
    static View* createWithBackend(const std::string& name, Kind kind, std::shared_ptr<RenderBackend> backend,
                                   int width, int height);

    static void setGLContextAttrs(const GLContextAttrs& a);
    static GLContextAttrs getGLContextAttrs();

    ~View() override;
    const std::string& getName() const { return name_; }
    Kind kind() const { return kind_; }
    // The view's size in pixels.
    Size getFrameSize() const { return Size(float(width_), float(height_)); }
    // Called when the window changes size.
    void setFrameSize(int width, int height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design area's rectangle in view pixels (the whole view under exact fit).
    Rect designArea() const { return area_; }
    // Whether a view pixel falls on the design area rather than on a letterbox bar.
    bool onDesignArea(Vec2 viewPixel) const { return area_.containsPoint(viewPixel); }
    // The colour of the letterbox bars.
    void setBarColour(Colour4 c);
    // View pixels (origin top left) to design units (origin bottom left), and back.
    Vec2 viewToDesign(Vec2 p) const;
    Vec2 designToView(Vec2 p) const;
    Renderer& renderer() { return *renderer_; }
    // The drawing backend's name ("sdl", "software", "gles2"; "none" when nothing is drawn).
    const char* backendName() const;
    // Whether showing a frame waits for the display (vsync), which then paces the frames.
    bool syncsToDisplay() const { return syncsToDisplay_; }
    // Re-draws the running scene into the screen buffer and saves it as a PNG.
    bool saveScreenshot(const std::string& path);

private:
    View() = default;
    std::string name_;
    Kind kind_ = Kind::HeadlessNoDraw;
    bool syncsToDisplay_ = false;
    int width_ = 0, height_ = 0;
    Size design_{768, 1024};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    Rect area_{0, 0, 768, 1024};
    void updateArea();
    std::shared_ptr<RenderBackend> backend_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
