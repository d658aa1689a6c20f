// The one drawing path shared by the screen and render textures: textured quads and triangles
// through a drawing backend (SDL's renderer, OpenGL ES 2), or nothing at all (headless logic runs)
// with sizes still known.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Image.hpp"
#include "engine/Math.hpp"
#include "engine/Outline.hpp"
#include "engine/Prefetch.hpp"
#include "engine/Ref.hpp"
#include "engine/RenderBackend.hpp"

namespace engine {

// A picture in video memory (or only its size, when nothing is drawn).
class Texture : public Ref {
public:
    ~Texture() override;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    // The backend's handle (0 when nothing is drawn).
    RenderBackend::TextureId id() const { return id_; }
    size_t bytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }
    // Whether every pixel is wholly transparent (a picture decoded so, a canvas cleared and not drawn
    // into since): drawn with straight alpha or added, it changes nothing.
    bool isTransparent() const { return transparent_; }
    // Changes whenever the pixels do (a new picture, a draw into a canvas); never the same for two
    // different contents, whichever texture holds them.
    uint64_t version() const { return version_; }
    // Where the picture's non-transparent pixels lie, as decoded; null for a picture drawn into
    // (a canvas), whose pixels could be anywhere.
    const Outline* outline() const { return outlined_ ? &outline_ : nullptr; }

private:
    friend class TextureCache;
    friend class Renderer;
    friend class RenderTexture;
    // The backend that made the picture; once it is gone, so is the picture.
    std::weak_ptr<RenderBackend> owner_;
    RenderBackend::TextureId id_ = 0;
    int width_ = 0, height_ = 0;
    std::string name_;
    bool placeholder_ = false;
    bool transparent_ = false;
    uint64_t version_ = 0;
    bool outlined_ = false;
    Outline outline_;
    // The outline grown by a pixel: SDL's copies and stretches, and the rasteriser's stepping,
    // sample within a pixel of the point a screen pixel stands for.
    Outline reach_;
    void changed();
};

// Whether a wholly transparent picture drawn with the factors leaves the target as it was.
bool transparentIsNoOp(BlendFunc f);

// How much the drawing keeps beyond what the running scene shows, in screens' worth of pixels:
// the pictures no scene holds any more (in case their screen comes back) and the pictures kept
// stretched to the size they are drawn at each get this much. A bigger window needs bigger
// copies, so the budget follows the screen being played; this is the one number behind it.
constexpr double kKeptScreens = 2;
// That budget in bytes for a screen of w x h pixels.
size_t keptBytes(int w, int h);
// The next screen's pictures decoded ahead and waiting for the change, in the same screens'
// worth: the busiest screen shows a little over five. Each screen names only what it shows when
// made, so what waits here is what the change would decode anyway, a moment earlier.
constexpr double kAheadScreens = 6;
size_t aheadBytes(int w, int h);

class Renderer {
public:
    // backend may be null: then nothing is drawn, but everything else works.
    Renderer(std::shared_ptr<RenderBackend> backend, int outputWidth, int outputHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    RenderBackend* backend() const { return backend_.get(); }
    bool drawsPixels() const { return backend_ != nullptr; }
    // A new drawable size (or the same one made anew): the next frame is drawn whole.
    void setOutputSize(int w, int h);
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    void setDesignSize(Size s) { design_ = s; }
    // Where the design area is drawn on the screen, in output pixels (origin top left); the rest of
    // the screen shows bars of the bar colour. Unset, the design area fills the output.
    void setViewport(Rect r) {
        viewport_ = r;
        whole_ = true;
    }
    void setBarColour(Colour4 c) {
        bars_ = c;
        whole_ = true;
    }

    // How the screen is drawn where it keeps its pixels from frame to frame (SDL's software
    // renderer). Direct: every frame drawn whole, each draw sent as it comes. Changed: the frame's
    // draws are held and compared with the last frame's; only the areas where they differ are drawn
    // again, and only those areas are shown. The first draws that stay the same frame after frame
    // are kept in a picture of the screen, so an area starts as a copy from it. Whole: every held
    // frame drawn whole, to compare Changed with. Parts: as Changed, but however much changed it
    // is redrawn in its areas, never whole (so a comparison with Whole tries every draw under
    // clips). All four give the same pixels.
    enum class Redraws { Direct, Changed, Whole, Parts };
    void setRedraws(Redraws r) {
        redraws_ = r;
        whole_ = true;
    }
    Redraws redraws() const { return redraws_; }

    // Starts a frame on the screen, cleared to black. Draws into the screen are held until
    // endScreen when only what changed is redrawn.
    void beginScreen();
    void present();
    // The window lost what it showed (uncovered, say): the next frame is drawn and shown whole.
    void redrawWhole() { whole_ = true; }
    // How many of the frame's first draws the screen's kept picture holds (0: none).
    size_t keptDraws() const { return kept_.draws; }

    // Draws into a target texture until popTarget (design units map 1:1 to its pixels).
    void pushTarget(Texture* target);
    void popTarget();
    // Clears the current target.
    void clear(Colour4 c);
    // Runs what is queued at once.
    void flush();

    // Hands the backend a copy of the picture for t, which takes its size; false with why when
    // nothing is drawn or the backend refuses it.
    bool upload(Texture& t, const Image& image, std::string& why);
    // Makes t, of its size, an empty transparent picture to draw into; false with why.
    bool makeTarget(Texture& t, std::string& why);

    // Design/target point to output pixel.
    Vec2 toPixels(Vec2 p) const;
    // corners: bottom-left, bottom-right, top-left, top-right, in design units; uv in texture pixels.
    void drawQuad(Texture* tex, const Rect& uv, const Vec2 corners[4], Colour4 colour, BlendFunc blend,
                  bool flipX = false, bool flipY = false);
    // Triangles already in output pixels (particles batch through this).
    void drawGeometry(Texture* tex, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                      BlendFunc blend);
    // Whether vertices in output pixels are near enough to any screen to be drawn (and finite).
    static bool drawable(const Vertex* v, size_t n);
    // Reads the current target's top-left w x h pixels; transparent when nothing is drawn.
    Image readPixels(int w, int h);

    // Ends a frame on the screen (Director::drawFrame calls it before the present): what the
    // counters below report is from here back to the end of the frame before, draws into pictures
    // made during that time included.
    void endScreen();

    // Quads and triangle batches the backend was sent in the last frame (for tests and benchmarks).
    int drawCalls() const { return last_.draws; }
    // Target pixels the last frame's draws and clears covered, summed over them (a full clear
    // counts the screen's area): divided by screenPixels(), how many frame-buffer copies it cost.
    uint64_t pixelsTouched() const { return last_.pixels; }
    // The screen's area in pixels.
    uint64_t screenPixels() const { return uint64_t(outW_) * uint64_t(outH_); }
    // Starts the counters of the frame being made over again.
    void resetCounters() { live_ = Counts{}; }

private:
    struct Target {
        Texture* tex;
        int w, h;
    };
    struct Counts {
        int draws = 0;
        uint64_t pixels = 0;
    };
    // A draw into the screen held for the end of the frame, and kept to compare the next frame's
    // with. A null picture is a clear to the colour.
    struct Held {
        Texture* tex = nullptr;  // valid only within its own frame
        RenderBackend::TextureId id = 0;
        uint64_t version = 0;
        BlendFunc blend;
        Colour4 colour;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        int firstBox = 0;                    // its triangles' boxes (one a triangle, a picture's draws only)
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the pixels it may touch
        bool clipBound = false;              // its pixels change where a clip cuts it: never drawn cut
    };
    // Integer pixel rectangles, x1 and y1 past the end.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        long long area() const { return (long long)(x1 - x0) * (y1 - y0); }
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        bool contains(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    };
    struct HeldFrame {
        std::vector<Held> draws;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // The pixels each triangle of a picture's draw may change.
        std::vector<Box> boxes;
        void clear() {
            draws.clear();
            vertices.clear();
            indices.clear();
            boxes.clear();
        }
        bool same(const Held& a, const HeldFrame& other, const Held& b) const;
        // Appends a draw of another frame with its vertices.
        void add(const HeldFrame& from, const Held& h);
    };
    // The screen as the first draws of a frame leave it, while they stay the same.
    struct Kept {
        RenderBackend::TextureId id = 0;
        int w = 0, h = 0;
        Rect viewport;
        size_t draws = 0;  // how many of the frame's first draws it holds
        HeldFrame frame;   // those draws, to tell whether a frame still starts with them
    };
    std::shared_ptr<RenderBackend> backend_;
    int outW_ = 0, outH_ = 0;
    Size design_{768, 1024};
    Rect viewport_{};
    Colour4 bars_{0, 0, 0, 255};
    bool letterboxed() const;
    void clipToViewport();
    void setClip(const Rect* pixels);
    // The current target's drawable area in its pixels (the clip on the screen).
    Rect targetArea() const;
    // Sends a draw to the backend, unless it has nothing to show in the current target.
    void send(Texture* tex, const Vertex* v, int vertexCount, const int* idx, int indexCount, BlendFunc blend);
    std::vector<Target> targets_;
    bool clipped_ = false;
    Rect clip_{};
    Counts live_, last_;

    bool keepsFrame() const;
    void beginWhole();
    void hold(Texture* tex, const Vertex* v, int vertexCount, const int* idx, int indexCount, BlendFunc blend,
              Colour4 clearColour, Rect box);
    // The pixels within `within` that the triangle may change; with its picture's outline grown
    // by a pixel (null: anywhere), only where that outline lands.
    static Box triangleBox(const Vertex& a, const Vertex& b, const Vertex& c, const Outline* reach, float tw, float th,
                           const Box& within);
    // Sends a held draw; into one area of a partial redraw, a batch sends only what reaches it.
    void sendHeld(const Held& h, const Box* area = nullptr);
    std::vector<int> subset_;
    // Draws the held frame: whole, or only where it differs from the last one.
    void composeHeld();
    // The whole design area: the kept picture (or black), then the held draws above it.
    void composeWhole(bool bars);
    // How many draws this frame starts with as the last frame did.
    size_t sameStart() const;
    bool keptStillHolds() const;
    // Draws the whole frame, keeping the screen as its first n held draws leave it.
    void keepAndDraw(size_t n);
    void dropKept();
    // Where this frame's held draws differ from the last frame's (boxes may overlap).
    std::vector<Box> changedBoxes() const;
    // The changed boxes grown until they do not overlap and every draw above the kept ones that a
    // clip would change lies wholly inside any box it reaches.
    std::vector<Box> redrawAreas(std::vector<Box> boxes) const;
    Redraws redraws_ = Redraws::Direct;
    bool holding_ = false;
    bool whole_ = true;  // the screen's pixels cannot be trusted: the next frame is drawn whole
    HeldFrame frame_, previous_;
    Kept kept_;
    // Frames in a row that began with more unchanged draws than the kept picture holds, and the
    // fewest of them.
    int longerStarts_ = 0;
    size_t longerStart_ = 0;
    // How many such frames make the kept picture take in more (grows when what it took in changes).
    int settleFrames_ = 30;
    // What the frames drawn since the last present changed, to show.
    std::vector<Rect> shown_;
    bool showWhole_ = true;
};

// Decodes each picture file once; a missing or unreadable one gives a visible placeholder and one
// log line naming it.
class TextureCache {
public:
    // Also sets how much may be decoded ahead (see prefetch) to the renderer's screen's budget.
    void setRenderer(Renderer* r);
    Texture* addImage(const std::string& file);
    // A picture the game made itself (a photo's thumbnail), held under `name` as a decoded file
    // would be; a picture already held under that name is replaced. Only its size is kept when
    // nothing is drawn.
    Texture* addPicture(const std::string& name, const Image& picture);
    // Lets go of the cache's hold on `name` (freed once no sprite shows it).
    void forget(const std::string& name) { textures_.erase(name); }
    // An empty texture to draw into (render textures).
    Texture* createTarget(int w, int h);
    Texture* find(const std::string& file) const;
    void removeUnused();
    void removeAll();
    size_t count() const { return textures_.size(); }
    size_t bytes() const;
    // Bytes of the pictures something besides the cache holds (what the running scenes use).
    size_t bytesInUse() const;
    // The files held, in no particular order.
    std::vector<std::string> files() const;
    // How many bytes of pictures the cache may hold. After a scene change, when it holds more,
    // every picture only the cache holds is freed (decoded again when asked for): the pictures of
    // the scene that left go, but for those the next scene shows. The default follows the screen
    // (keptBytes of the renderer's output), so only small screens' pictures stay for a return.
    static constexpr size_t kDefaultBudget = SIZE_MAX;
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const;
    // Frees unused pictures if over the budget; returns how many were freed.
    size_t trim();
    // Files asked for that could not be read, each once.
    const std::vector<std::string>& failures() const { return failures_; }

    // Starts decoding these pictures on the engine's worker thread, so that addImage later only
    // hands them to the drawing backend (a picture still being decoded is waited for, never
    // decoded twice). Particle definitions ("*.plist") stand for the picture they name; other
    // files, pictures already held, pictures past what the worker may hold (the screen's budget),
    // and everything when nothing is drawn, are skipped.
    void prefetch(const std::vector<std::string>& files);
    // How much prefetch may have decoded ahead and waiting at a time (setRenderer sets the
    // screen's budget); what does not fit is decoded when asked for.
    void setPrefetchLimit(size_t bytes) {
        aheadLimit_ = bytes;
        prefetch_.setLimit(bytes);
    }
    // Frees what was decoded ahead and not asked for (each scene change does).
    void dropPrefetched() { prefetch_.dropAll(); }
    // Drops what was decoded ahead and joins the worker (the director's reset and end).
    void stopPrefetch() { prefetch_.stop(); }
    // The worker behind prefetch (tests and benchmarks wait for it or take from it directly).
    PicturePrefetch& prefetcher() { return prefetch_; }
    // Pictures addImage decoded itself, on the calling thread, since the start.
    size_t decodedHere() const { return decodedHere_; }
    // A new screen: its pictures count afresh against the screen's budget of decoded bytes.
    void newScene() { decodedThisScene_ = 0; }
    // Bytes of pictures decoded since the screen started.
    size_t decodedThisScene() const { return decodedThisScene_; }

private:
    Texture* placeholder(const std::string& name);
    Renderer* renderer_ = nullptr;
    size_t budget_ = kDefaultBudget;
    std::unordered_map<std::string, Ptr<Texture>> textures_;
    std::vector<std::string> failures_;
    PicturePrefetch prefetch_;
    size_t decodedHere_ = 0, decodedThisScene_ = 0;
    size_t aheadLimit_ = PicturePrefetch::kDefaultLimit;  // what prefetch asks the worker for at most
};

// Reads a PNG's width and height from its header without decoding it.
bool pngSize(const std::string& path, int& w, int& h);

}  // namespace engine
