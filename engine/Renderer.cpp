#include "engine/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/Files.hpp"
#include "engine/Log.hpp"
#include "engine/PngCheck.hpp"

namespace engine {

bool isMultiply(BlendFunc f) {
    using namespace gl;
    return (f.src == kDstColor && f.dst == kZero) || (f.src == kZero && f.dst == kSrcColor) ||
           (f.src == kDstColor && f.dst == kOneMinusSrcAlpha);
}

bool transparentIsNoOp(BlendFunc f) {
    using namespace gl;
    // The source is scaled by its alpha (0) and the target kept: alpha blending and adding.
    return f.src == kSrcAlpha && (f.dst == kOneMinusSrcAlpha || f.dst == kOne);
}

namespace {
uint64_t g_contents = 0;
}

void Texture::changed() {
    version_ = ++g_contents;
    outlined_ = false;  // drawn into: its pixels could be anywhere now
}

Texture::~Texture() {
    if (!id_) return;
    if (auto owner = owner_.lock()) owner->destroyTexture(id_);
}

Renderer::Renderer(std::shared_ptr<RenderBackend> backend, int w, int h)
    : backend_(std::move(backend)), outW_(w), outH_(h) {}

Renderer::~Renderer() { dropKept(); }

void Renderer::setClip(const Rect* pixels) {
    clipped_ = pixels != nullptr;
    if (pixels) clip_ = *pixels;
    backend_->setClip(pixels);
}

Rect Renderer::targetArea() const {
    if (!targets_.empty()) return Rect(0, 0, float(targets_.back().w), float(targets_.back().h));
    Rect screen(0, 0, float(outW_), float(outH_));
    if (!clipped_) return screen;
    float x0 = std::max(screen.minX(), clip_.minX()), y0 = std::max(screen.minY(), clip_.minY());
    float x1 = std::min(screen.maxX(), clip_.maxX()), y1 = std::min(screen.maxY(), clip_.maxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

namespace {
// The pixels of an area that triangles cover, near enough for a counter: each triangle's own area,
// less the share of its box that falls outside the area.
double coveredPixels(const Vertex* v, const int* idx, int indexCount, const Rect& area) {
    double sum = 0;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        double box = double(x1 - x0) * double(y1 - y0);
        if (!(box > 0)) continue;
        double w = std::min(x1, area.maxX()) - std::max(x0, area.minX());
        double h = std::min(y1, area.maxY()) - std::max(y0, area.minY());
        if (w <= 0 || h <= 0) continue;
        double tri = std::abs(double(b.x - a.x) * double(c.y - a.y) - double(c.x - a.x) * double(b.y - a.y)) / 2;
        sum += tri * (w * h / box);
    }
    return sum;
}

}  // namespace

void Renderer::send(Texture* tex, const Vertex* v, int vertexCount, const int* idx, int indexCount, BlendFunc blend) {
    // A picture with nothing in it, or wholly outside what can be drawn, changes no pixel.
    if (tex->transparent_ && transparentIsNoOp(blend)) return;
    Rect area = targetArea();
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (x1 <= area.minX() || x0 >= area.maxX() || y1 <= area.minY() || y0 >= area.maxY()) return;
    if (targets_.empty()) {
        if (holding_) {
            hold(tex, v, vertexCount, idx, indexCount, blend, Colour4{}, Rect(x0, y0, x1 - x0, y1 - y0));
            return;
        }
        whole_ = true;  // drawn outside a held frame: the next one cannot compare
    }
    ++live_.draws;
    live_.pixels += uint64_t(coveredPixels(v, idx, indexCount, area) + 0.5);
    if (!targets_.empty()) {
        Texture* target = targets_.back().tex;
        // A multiply keeps a transparent target's alpha at nothing.
        if (!isMultiply(blend)) target->transparent_ = false;
        target->changed();
    }
    backend_->drawTriangles(tex->id_, v, vertexCount, idx, indexCount, blend);
}

void Renderer::setOutputSize(int w, int h) {
    outW_ = w;
    outH_ = h;
    whole_ = true;
}

bool Renderer::keepsFrame() const { return redraws_ != Redraws::Direct && backend_ && backend_->keepsFrame(); }

void Renderer::beginScreen() {
    targets_.clear();
    if (!backend_) return;
    backend_->setTarget(0);
    if (keepsFrame()) {
        // Held until endScreen, which compares them with the last frame's.
        holding_ = true;
        frame_.clear();
        clipToViewport();
        return;
    }
    beginWhole();
}

void Renderer::beginWhole() {
    setClip(nullptr);
    if (letterboxed()) {
        // The bars, then the design area black as a full screen would be.
        clear(Colour4{bars_.r, bars_.g, bars_.b, 255});
        clipToViewport();
    }
    clear(Colour4{0, 0, 0, 255});
}

void Renderer::endScreen() {
    if (holding_) {
        holding_ = false;
        targets_.clear();
        backend_->setTarget(0);
        composeHeld();
        whole_ = false;
        std::swap(frame_, previous_);
    }
    last_ = live_;
    live_ = Counts{};
}

void Renderer::composeHeld() {
    if (whole_ || redraws_ == Redraws::Whole) {
        if (redraws_ == Redraws::Whole || !keptStillHolds()) dropKept();
        composeWhole(true);
        return;
    }
    // The kept picture follows the frames' unchanged start: made where there is one, made again
    // further up once the frames have begun with more unchanged draws for a while. Each making
    // draws the whole frame, so where a draw it took in changes again now and then (a blink, a
    // drop), the wait before taking it in doubles each time, up to about a minute.
    constexpr int kSettleFrames = 30, kLongestSettle = 64 * kSettleFrames;
    size_t start = sameStart();
    if (!keptStillHolds()) {
        if (kept_.draws) {
            // Nothing of the frame's start the same: a new screen, which starts afresh.
            settleFrames_ = start == 0 ? kSettleFrames : std::min(2 * settleFrames_, kLongestSettle);
            kept_.draws = 0;
            kept_.frame.clear();
        }
        if (start > 0) {
            keepAndDraw(start);
            return;
        }
    } else if (start > kept_.draws) {
        longerStart_ = longerStarts_ ? std::min(longerStart_, start) : start;
        if (++longerStarts_ >= settleFrames_) {
            keepAndDraw(longerStart_);
            return;
        }
    } else {
        longerStarts_ = 0;
    }
    std::vector<Box> areas = redrawAreas(changedBoxes());
    long long changed = 0;
    for (const Box& b : areas) changed += b.area();
    Rect design = targetArea();
    // Past about half the screen, or in many pieces, one whole redraw costs less.
    constexpr size_t kMostAreas = 128;
    if (redraws_ != Redraws::Parts &&
        (double(changed) > 0.5 * double(design.size.width) * double(design.size.height) || areas.size() > kMostAreas)) {
        composeWhole(false);
        return;
    }
    for (const Box& b : areas) {
        Rect r(float(b.x0), float(b.y0), float(b.x1 - b.x0), float(b.y1 - b.y0));
        setClip(&r);
        live_.pixels += uint64_t(b.area());
        if (kept_.draws)
            backend_->copyPixels(kept_.id, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        else
            backend_->clear(Colour4{0, 0, 0, 255});
        for (size_t i = kept_.draws; i < frame_.draws.size(); ++i) {
            const Held& h = frame_.draws[i];
            if (h.x0 < b.x1 && b.x0 < h.x1 && h.y0 < b.y1 && b.y0 < h.y1) sendHeld(h, &b);
        }
        shown_.push_back(r);
    }
    clipToViewport();
}

void Renderer::composeWhole(bool bars) {
    if (bars) {
        beginWhole();
        showWhole_ = true;
    } else {
        clipToViewport();
        Rect area = targetArea();
        shown_.push_back(area);
        if (!kept_.draws) {
            live_.pixels += uint64_t(area.size.width) * uint64_t(area.size.height);
            backend_->clear(Colour4{0, 0, 0, 255});
        }
    }
    if (kept_.draws) {
        Rect a = targetArea();
        live_.pixels += uint64_t(a.size.width) * uint64_t(a.size.height);
        backend_->copyPixels(kept_.id, int(a.minX()), int(a.minY()), int(a.size.width), int(a.size.height));
    }
    for (size_t i = kept_.draws; i < frame_.draws.size(); ++i) sendHeld(frame_.draws[i]);
}

size_t Renderer::sameStart() const {
    const std::vector<Held>&was = previous_.draws, &now = frame_.draws;
    size_t n = 0;
    while (n < was.size() && n < now.size() && frame_.same(now[n], previous_, was[n])) ++n;
    return n;
}

namespace {
bool sameRect(const Rect& a, const Rect& b) { return a.origin == b.origin && a.size == b.size; }
}  // namespace

bool Renderer::keptStillHolds() const {
    if (!kept_.draws || kept_.w != outW_ || kept_.h != outH_ || !sameRect(kept_.viewport, viewport_) ||
        frame_.draws.size() < kept_.draws)
        return false;
    for (size_t i = 0; i < kept_.draws; ++i)
        if (!frame_.same(frame_.draws[i], kept_.frame, kept_.frame.draws[i])) return false;
    return true;
}

void Renderer::keepAndDraw(size_t n) {
    longerStarts_ = 0;
    if (kept_.id && (kept_.w != outW_ || kept_.h != outH_)) dropKept();
    // The first n draws on the design area made black, as a whole frame starts; the screen as they
    // leave it is what is kept; then the rest of the frame on top.
    clipToViewport();
    Rect area = targetArea();
    live_.pixels += uint64_t(area.size.width) * uint64_t(area.size.height);
    backend_->clear(Colour4{0, 0, 0, 255});
    kept_.frame.clear();
    for (size_t i = 0; i < n; ++i) {
        sendHeld(frame_.draws[i]);
        kept_.frame.add(frame_, frame_.draws[i]);
    }
    kept_.id = backend_->keepScreen(kept_.id, outW_, outH_);
    kept_.draws = kept_.id ? n : 0;  // no room for it: every changed area is drawn from the bottom
    kept_.w = outW_;
    kept_.h = outH_;
    kept_.viewport = viewport_;
    if (kept_.id) live_.pixels += uint64_t(outW_) * uint64_t(outH_);
    for (size_t i = n; i < frame_.draws.size(); ++i) sendHeld(frame_.draws[i]);
    shown_.push_back(area);
}

void Renderer::dropKept() {
    longerStarts_ = 0;
    settleFrames_ = 30;
    kept_.draws = 0;
    kept_.frame.clear();
    if (kept_.id && backend_) backend_->destroyTexture(kept_.id);
    kept_.id = 0;
    kept_.w = kept_.h = 0;
}

std::vector<Renderer::Box> Renderer::redrawAreas(std::vector<Box> boxes) const {
    // Each area is redrawn whole from the bottom, so areas may overlap; two that overlap become one
    // where the box around both is no bigger than the two apart.
    auto around = [](const Box& a, const Box& b) {
        return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    auto join = [&] {
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = 0; j < boxes.size(); ++j) {
                if (i == j) continue;
                Box both = around(boxes[i], boxes[j]);
                if (boxes[i].overlaps(boxes[j]) && both.area() <= boxes[i].area() + boxes[j].area()) {
                    boxes[i] = both;
                    boxes.erase(boxes.begin() + long(j));
                    if (j < i) --i;
                    j = size_t(-1);  // the grown box may now swallow ones already passed
                }
            }
    };
    join();
    // A draw that a clip would change is never cut: an area that reaches it grows to take it whole.
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = kept_.draws; i < frame_.draws.size(); ++i) {
            const Held& h = frame_.draws[i];
            if (!h.clipBound || h.x1 <= h.x0 || h.y1 <= h.y0) continue;
            Box d{h.x0, h.y0, h.x1, h.y1};
            for (Box& b : boxes)
                if (b.overlaps(d) && !b.contains(d)) {
                    b = around(b, d);
                    grown = true;
                }
        }
        if (grown) join();
    }
    // Where no such draw is left, overlaps are cut away, so each pixel is drawn once.
    for (size_t i = kept_.draws; i < frame_.draws.size(); ++i)
        if (frame_.draws[i].clipBound) return boxes;
    std::vector<Box> apart;
    for (const Box& b : boxes) {
        std::vector<Box> pieces{b}, next;
        for (const Box& a : apart) {
            next.clear();
            for (const Box& p : pieces) {
                if (!p.overlaps(a)) {
                    next.push_back(p);
                    continue;
                }
                // What of p lies above, below, left and right of a.
                if (p.y0 < a.y0) next.push_back(Box{p.x0, p.y0, p.x1, a.y0});
                if (a.y1 < p.y1) next.push_back(Box{p.x0, a.y1, p.x1, p.y1});
                int y0 = std::max(p.y0, a.y0), y1 = std::min(p.y1, a.y1);
                if (p.x0 < a.x0) next.push_back(Box{p.x0, y0, a.x0, y1});
                if (a.x1 < p.x1) next.push_back(Box{a.x1, y0, p.x1, y1});
            }
            pieces.swap(next);
        }
        apart.insert(apart.end(), pieces.begin(), pieces.end());
    }
    return apart;
}

Renderer::Box Renderer::triangleBox(const Vertex& a, const Vertex& b, const Vertex& c, const Outline* reach, float tw,
                                    float th, const Box& within) {
    // A pixel's worth of room each side, as for a whole draw.
    auto box = [&](double x0, double y0, double x1, double y1) {
        return Box{std::max(int(std::floor(x0)) - 1, within.x0), std::max(int(std::floor(y0)) - 1, within.y0),
                   std::min(int(std::ceil(x1)) + 1, within.x1), std::min(int(std::ceil(y1)) + 1, within.y1)};
    };
    const Vec2 &p = a.position, &q = b.position, &r = c.position;
    Box whole =
        box(std::min({p.x, q.x, r.x}), std::min({p.y, q.y, r.y}), std::max({p.x, q.x, r.x}), std::max({p.y, q.y, r.y}));
    if (!reach) return whole;
    if (reach->empty) return Box{};
    // The picture's pixels onto the screen as the triangle lays them: screen = p + m (t - ta).
    const double ax = double(a.uv.x) * tw, ay = double(a.uv.y) * th;
    const double ux = double(b.uv.x) * tw - ax, uy = double(b.uv.y) * th - ay;
    const double vx = double(c.uv.x) * tw - ax, vy = double(c.uv.y) * th - ay;
    const double det = ux * vy - vx * uy;
    if (!(std::abs(det) > 1e-9)) return whole;
    // m = [q - p, r - p] times the inverse of [u, v].
    const double qx = double(q.x) - p.x, qy = double(q.y) - p.y, rx = double(r.x) - p.x, ry = double(r.y) - p.y;
    const double m00 = (qx * vy - rx * uy) / det, m01 = (rx * ux - qx * vx) / det;
    const double m10 = (qy * vy - ry * uy) / det, m11 = (ry * ux - qy * vx) / det;
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (int i = 0; i < reach->corners; ++i) {
        const double dx = reach->x[i] - ax, dy = reach->y[i] - ay;
        const double sx = p.x + m00 * dx + m01 * dy, sy = p.y + m10 * dx + m11 * dy;
        x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
    }
    if (!(x0 < 1e29 && x1 > -1e29)) return whole;
    Box b2 = box(x0, y0, x1, y1);
    return Box{std::max(whole.x0, b2.x0), std::max(whole.y0, b2.y0), std::min(whole.x1, b2.x1),
               std::min(whole.y1, b2.y1)};
}

void Renderer::hold(Texture* tex, const Vertex* v, int vertexCount, const int* idx, int indexCount, BlendFunc blend,
                    Colour4 clearColour, Rect box) {
    Rect area = targetArea();
    Held h;
    h.tex = tex;
    h.id = tex ? tex->id_ : 0;
    h.version = tex ? tex->version_ : 0;
    h.blend = blend;
    h.colour = clearColour;
    // A pixel's worth of room each side: SDL rounds corners to its own grid.
    // Corners are within reach of the screen (drawable()), so they fit an int.
    h.x0 = std::max(int(std::floor(box.minX())) - 1, int(area.minX()));
    h.y0 = std::max(int(std::floor(box.minY())) - 1, int(area.minY()));
    h.x1 = std::min(int(std::ceil(box.maxX())) + 1, int(area.maxX()));
    h.y1 = std::min(int(std::ceil(box.maxY())) + 1, int(area.maxY()));
    h.clipBound = tex && backend_->clipChanges(tex->id_, v, vertexCount, idx, indexCount);
    if (tex) {
        // Each triangle's own box, narrowed to where its picture has anything in it when the
        // picture's clear pixels leave the screen as it was; the draw's box holds them all.
        const Outline* reach = tex->outlined_ && transparentIsNoOp(blend) && !h.clipBound ? &tex->reach_ : nullptr;
        h.firstBox = int(frame_.boxes.size());
        Box all{h.x1, h.y1, h.x0, h.y0};
        for (int i = 0; i + 2 < indexCount; i += 3) {
            Box b = triangleBox(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], reach, float(tex->width_), float(tex->height_),
                                Box{h.x0, h.y0, h.x1, h.y1});
            frame_.boxes.push_back(b);
            if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
            all = Box{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
        }
        h.x0 = all.x0, h.y0 = all.y0, h.x1 = all.x1, h.y1 = all.y1;
    }
    h.firstVertex = int(frame_.vertices.size());
    h.vertexCount = vertexCount;
    h.firstIndex = int(frame_.indices.size());
    h.indexCount = indexCount;
    if (vertexCount) frame_.vertices.insert(frame_.vertices.end(), v, v + vertexCount);
    if (indexCount) frame_.indices.insert(frame_.indices.end(), idx, idx + indexCount);
    frame_.draws.push_back(h);
}

void Renderer::sendHeld(const Held& h, const Box* area) {
    if (!h.tex) {
        Rect a = targetArea();
        live_.pixels += uint64_t(a.size.width) * uint64_t(a.size.height);
        backend_->clear(h.colour);
        return;
    }
    const Vertex* v = frame_.vertices.data() + h.firstVertex;
    const int* idx = frame_.indices.data() + h.firstIndex;
    if (area && h.indexCount > 6 && h.indexCount % 6 == 0 && !h.clipBound) {
        // A batch of quads (particles over the screen) into one area: only its quads that reach
        // the area, each whole and in its order, so every pixel gets the same draws.
        subset_.clear();
        const Box* boxes = frame_.boxes.data() + h.firstBox;
        for (int q = 0; q < h.indexCount; q += 6)
            if (boxes[q / 3].overlaps(*area) || boxes[q / 3 + 1].overlaps(*area))
                subset_.insert(subset_.end(), idx + q, idx + q + 6);
        if (subset_.empty()) return;
        idx = subset_.data();
        ++live_.draws;
        live_.pixels += uint64_t(coveredPixels(v, idx, int(subset_.size()), targetArea()) + 0.5);
        backend_->drawTriangles(h.id, v, h.vertexCount, idx, int(subset_.size()), h.blend);
        return;
    }
    ++live_.draws;
    live_.pixels += uint64_t(coveredPixels(v, idx, h.indexCount, targetArea()) + 0.5);
    backend_->drawTriangles(h.id, v, h.vertexCount, idx, h.indexCount, h.blend);
}

void Renderer::HeldFrame::add(const HeldFrame& from, const Held& h) {
    Held c = h;  // its picture pointer, past its frame, only says whether it is a clear
    c.firstVertex = int(vertices.size());
    c.firstIndex = int(indices.size());
    c.firstBox = int(boxes.size());
    if (h.tex)
        boxes.insert(boxes.end(), from.boxes.begin() + h.firstBox, from.boxes.begin() + h.firstBox + h.indexCount / 3);
    vertices.insert(vertices.end(), from.vertices.begin() + h.firstVertex,
                    from.vertices.begin() + h.firstVertex + h.vertexCount);
    indices.insert(indices.end(), from.indices.begin() + h.firstIndex,
                   from.indices.begin() + h.firstIndex + h.indexCount);
    draws.push_back(c);
}

bool Renderer::HeldFrame::same(const Held& a, const HeldFrame& other, const Held& b) const {
    if (a.id != b.id || a.version != b.version || !(a.blend == b.blend) || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount)
        return false;
    if (!a.tex)
        return a.colour.r == b.colour.r && a.colour.g == b.colour.g && a.colour.b == b.colour.b &&
               a.colour.a == b.colour.a;
    return std::memcmp(vertices.data() + a.firstVertex, other.vertices.data() + b.firstVertex,
                       sizeof(Vertex) * size_t(a.vertexCount)) == 0 &&
           std::memcmp(indices.data() + a.firstIndex, other.indices.data() + b.firstIndex,
                       sizeof(int) * size_t(a.indexCount)) == 0;
}

std::vector<Renderer::Box> Renderer::changedBoxes() const {
    // A pixel outside every box below is covered by the same draws, in the same order, as in the
    // last frame: it keeps its colour.
    std::vector<Box> boxes;
    auto add = [&](const Held& h, const HeldFrame& f) {
        if (h.x1 <= h.x0 || h.y1 <= h.y0) return;
        if (!h.tex || h.indexCount <= 6) {
            boxes.push_back(Box{h.x0, h.y0, h.x1, h.y1});
            return;
        }
        // A batch (particles spread over the screen): only where its triangles are.
        for (int i = 0; i < h.indexCount / 3; ++i) {
            const Box& t = f.boxes[size_t(h.firstBox + i)];
            if (t.x1 > t.x0 && t.y1 > t.y0) boxes.push_back(t);
        }
    };
    const std::vector<Held>&was = previous_.draws, &now = frame_.draws;
    if (was.size() == now.size()) {
        for (size_t i = 0; i < now.size(); ++i)
            if (!frame_.same(now[i], previous_, was[i])) {
                add(was[i], previous_);
                add(now[i], frame_);
            }
    } else {
        // Draws came or went: what both frames share at the start and at the end stays.
        size_t head = 0, tail = 0;
        while (head < was.size() && head < now.size() && frame_.same(now[head], previous_, was[head])) ++head;
        while (tail < was.size() - head && tail < now.size() - head &&
               frame_.same(now[now.size() - 1 - tail], previous_, was[was.size() - 1 - tail]))
            ++tail;
        // Between them, the longest run of draws both frames make in the same order stays too: a
        // pixel that none of the others touch gets those same draws in that order. (A drop that
        // dries among others that move leaves the rest of the screen as it was.)
        const size_t n = was.size() - tail - head, m = now.size() - tail - head;
        constexpr size_t kMostPairs = size_t(1) << 16;
        if (n * m > kMostPairs) {
            for (size_t i = head; i < was.size() - tail; ++i) add(was[i], previous_);
            for (size_t i = head; i < now.size() - tail; ++i) add(now[i], frame_);
            return boxes;
        }
        // longest[i * (m + 1) + j]: how many draws from was[head + i] and now[head + j] on match.
        std::vector<uint16_t> longest((n + 1) * (m + 1), 0);
        auto at = [&](size_t i, size_t j) -> uint16_t& { return longest[i * (m + 1) + j]; };
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                at(i, j) = frame_.same(now[head + j], previous_, was[head + i]) ? uint16_t(at(i + 1, j + 1) + 1)
                                                                                : std::max(at(i + 1, j), at(i, j + 1));
        size_t i = 0, j = 0;
        while (i < n && j < m) {
            if (frame_.same(now[head + j], previous_, was[head + i])) {
                ++i, ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                add(was[head + i++], previous_);
            } else {
                add(now[head + j++], frame_);
            }
        }
        for (; i < n; ++i) add(was[head + i], previous_);
        for (; j < m; ++j) add(now[head + j], frame_);
    }
    return boxes;
}
bool Renderer::letterboxed() const {
    return !viewport_.empty() && (viewport_.minX() > 0 || viewport_.minY() > 0 || viewport_.size.width < float(outW_) ||
                                  viewport_.size.height < float(outH_));
}

void Renderer::clipToViewport() {
    // Nothing of the scene spills onto the bars; a clear fills only the design area.
    setClip(letterboxed() ? &viewport_ : nullptr);
}

void Renderer::present() {
    if (!backend_) return;
    if (showWhole_ || !keepsFrame())
        backend_->present();
    else
        backend_->presentAreas(shown_.data(), int(shown_.size()));
    shown_.clear();
    showWhole_ = false;
}

void Renderer::pushTarget(Texture* target) {
    if (!target) return;
    targets_.push_back({target, target->width_, target->height_});
    if (backend_ && target->id_) backend_->setTarget(target->id_);
}

void Renderer::popTarget() {
    if (targets_.empty()) return;
    targets_.pop_back();
    if (!backend_) return;
    RenderBackend::TextureId t = targets_.empty() ? 0 : targets_.back().tex->id_;
    backend_->setTarget(t);
    if (!t) clipToViewport();
}

void Renderer::clear(Colour4 c) {
    if (!backend_) return;
    Rect a = targetArea();
    if (targets_.empty()) {
        if (holding_) {
            hold(nullptr, nullptr, 0, nullptr, 0, BlendFunc{}, c, a);
            return;
        }
        whole_ = true;
    }
    live_.pixels += uint64_t(a.size.width) * uint64_t(a.size.height);
    if (!targets_.empty()) {
        Texture* target = targets_.back().tex;
        target->transparent_ = c.a == 0;
        target->changed();
    }
    backend_->clear(c);
}

void Renderer::flush() {
    if (backend_) backend_->flush();
}

bool Renderer::upload(Texture& t, const Image& image, std::string& why) {
    if (!backend_) {
        why = "nothing is drawn";
        return false;
    }
    RenderBackend::TextureId id = backend_->createTexture(image);
    if (!id) {
        why = backend_->lastError();
        return false;
    }
    t.owner_ = backend_;
    t.id_ = id;
    t.width_ = image.width;
    t.height_ = image.height;
    t.changed();
    t.outline_ = Outline::ofRgba(image.pixels.data(), image.width, image.height, image.width * 4);
    t.reach_ = t.outline_.grown(1);
    t.outlined_ = true;
    t.transparent_ = t.outline_.empty;
    return true;
}

bool Renderer::makeTarget(Texture& t, std::string& why) {
    if (!backend_) {
        why = "nothing is drawn";
        return false;
    }
    RenderBackend::TextureId id = backend_->createTarget(t.width_, t.height_);
    if (!id) {
        why = backend_->lastError();
        return false;
    }
    t.owner_ = backend_;
    t.id_ = id;
    t.transparent_ = true;  // made cleared
    t.changed();
    return true;
}

Vec2 Renderer::toPixels(Vec2 p) const {
    if (!targets_.empty()) {
        const Target& t = targets_.back();
        return {p.x, float(t.h) - p.y};
    }
    Rect vp = viewport_.empty() ? Rect(0, 0, float(outW_), float(outH_)) : viewport_;
    float sx = design_.width > 0 ? vp.size.width / design_.width : 1;
    float sy = design_.height > 0 ? vp.size.height / design_.height : 1;
    return {vp.minX() + p.x * sx, vp.maxY() - p.y * sy};
}

bool Renderer::drawable(const Vertex* v, size_t n) {
    // Corners far outside any screen (a node scaled by 100 or 1e30, say) would keep the software
    // rasteriser busy for minutes and show nothing sensible: such a draw is left out.
    constexpr float kFar = 8192.0f;
    for (size_t i = 0; i < n; ++i) {
        float x = v[i].position.x, y = v[i].position.y;
        if (!(x > -kFar && x < kFar && y > -kFar && y < kFar)) return false;
    }
    return true;
}

void Renderer::drawQuad(Texture* tex, const Rect& uv, const Vec2 corners[4], Colour4 colour, BlendFunc blend,
                        bool flipX, bool flipY) {
    if (!backend_ || !tex || !tex->id_ || colour.a == 0) return;
    float tw = float(tex->width_), th = float(tex->height_);
    float u0 = uv.minX() / tw, u1 = uv.maxX() / tw;
    // Texture rows run downwards, design y upwards: the top of the picture is v0.
    float vTop = uv.minY() / th, vBottom = uv.maxY() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    Vertex v[4];
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
        v[i].position = toPixels(corners[i]);
        v[i].colour = colour;
        v[i].uv = {us[i], vs[i]};
    }
    if (!drawable(v, 4)) return;
    static const int idx[6] = {0, 1, 2, 1, 3, 2};
    send(tex, v, 4, idx, 6, blend);
}

void Renderer::drawGeometry(Texture* tex, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                            BlendFunc blend) {
    if (!backend_ || !tex || !tex->id_ || vertices.empty()) return;
    if (!drawable(vertices.data(), vertices.size())) return;
    send(tex, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()), blend);
}

Image Renderer::readPixels(int w, int h) {
    Image out(w, h);
    if (backend_ && !backend_->readPixels(out, w, h)) {
        log("engine: cannot read pixels: %s", backend_->lastError().c_str());
        out = Image(w, h);
    }
    return out;
}

bool pngSize(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != sig[i]) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    auto be = [&](int o) {
        return (uint32_t(head[o]) << 24) | (uint32_t(head[o + 1]) << 16) | (uint32_t(head[o + 2]) << 8) |
               uint32_t(head[o + 3]);
    };
    uint32_t W = be(16), H = be(20);
    if (W == 0 || H == 0 || W > 16384 || H > 16384) return false;
    w = int(W);
    h = int(H);
    return true;
}

Texture* TextureCache::find(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::placeholder(const std::string& name) {
    auto* t = new Texture;
    t->name_ = name;
    t->width_ = t->height_ = 64;
    t->placeholder_ = true;
    if (renderer_ && renderer_->drawsPixels()) {
        // A loud magenta checker, so a missing picture is seen at once.
        Image check(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                bool on = ((x / 8) + (y / 8)) % 2 == 0;
                uint8_t* px = check.at(x, y);
                px[0] = on ? 255 : 40;
                px[1] = 0;
                px[2] = on ? 255 : 40;
                px[3] = 255;
            }
        std::string why;
        if (!renderer_->upload(*t, check, why)) log("engine: cannot make a placeholder: %s", why.c_str());
    }
    return t;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* t = find(file)) return t;
    std::string path = Files::assetPath(file);
    Texture* t = nullptr;
    const bool drawing = renderer_ && renderer_->drawsPixels();
    // Decoded (or refused) ahead on the worker: then only the upload is left to do here.
    Image picture;
    std::string why, bytes;
    PngInfo info;
    auto ahead = drawing ? prefetch_.take(file, picture, why) : PicturePrefetch::Taken::None;
    if (ahead == PicturePrefetch::Taken::None) {
        // Read once and looked at before the decoder: a damaged picture, or one bigger than the
        // game made it, is refused here, and the decoder gets the very bytes that were checked.
        why = checkPngFile(path, &info, drawing ? &bytes : nullptr);
        if (why.empty()) why = checkPictureSize(file, info);
    } else if (ahead == PicturePrefetch::Taken::Picture) {
        info = PngInfo{picture.width, picture.height};
        why = checkPictureSize(file, info);  // decoded before the game had set its budget
    }
    // What the screen has decoded so far, and this one: over the screen's total, it is refused.
    const size_t budget = pictureBudget()->perScene;
    if (why.empty() && drawing && decodedBytes(info) > budget - std::min(budget, decodedThisScene_)) {
        char text[160];
        std::snprintf(text, sizeof text, "over the screen's budget: %zu MiB of pictures decoded, this one %zu MiB more",
                      decodedThisScene_ >> 20, decodedBytes(info) >> 20);
        why = text;
        picture = Image();
    }
    if (!why.empty()) {
        // the placeholder below
    } else if (drawing) {
        bool decoded = ahead == PicturePrefetch::Taken::Picture;
        if (!decoded) {
            ++decodedHere_;
            decoded = pictureCodec().decodeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                                 picture, why);
            std::string().swap(bytes);
        }
        if (decoded) {
            decodedThisScene_ += picture.pixels.size();
            t = new Texture;
            if (!renderer_->upload(*t, picture, why)) {
                delete t;
                t = nullptr;
            }
        }
    } else {
        t = new Texture;
        t->width_ = info.width;
        t->height_ = info.height;
    }
    if (!t) {
        if (!Files::assetFolderMissing())
            log("engine: cannot load picture \"%s\" (%s): drawing a placeholder", file.c_str(), why.c_str());
        failures_.push_back(file);
        t = placeholder(file);
    }
    t->name_ = file;
    textures_[file] = t;
    t->release();  // the cache's Ptr holds it now
    return t;
}

Texture* TextureCache::addPicture(const std::string& name, const Image& picture) {
    auto* t = new Texture;
    t->width_ = picture.width;
    t->height_ = picture.height;
    std::string why;
    if (renderer_ && renderer_->drawsPixels() && !renderer_->upload(*t, picture, why))
        log("engine: cannot show the picture \"%s\" (%s)", name.c_str(), why.c_str());
    t->name_ = name;
    textures_[name] = t;
    t->release();  // the cache's Ptr holds it now
    return t;
}

void TextureCache::prefetch(const std::vector<std::string>& files) {
    if (!renderer_ || !renderer_->drawsPixels()) return;  // sizes only: nothing to decode
    // (A page has one thread: there the queue is decoded a picture at a time between frames.)
    // The next screen is on its way: pictures kept only in case a screen came back go now, unless
    // it shows them, so that they never wait beside both screens' pictures at the change.
    for (auto it = textures_.begin(); it != textures_.end();)
        if (it->second->referenceCount() == 1 && std::find(files.begin(), files.end(), it->first) == files.end())
            it = textures_.erase(it);
        else
            ++it;
    std::vector<PicturePrefetch::Request> wanted;
    // Only as much as the worker may hold: a picture that would go over it is decoded once, when
    // the scene asks for it, rather than decoded ahead as well only to be thrown away.
    size_t held = prefetch_.bytesHeld(), room = aheadLimit_ > held ? aheadLimit_ - held : 0;
    for (const std::string& f : files) {
        bool picture = f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0;
        bool particles = f.size() > 6 && f.compare(f.size() - 6, 6, ".plist") == 0;
        if (!(picture || particles) || find(f)) continue;
        std::string path = Files::assetPath(f);
        int w = 0, h = 0;
        if (picture && pngSize(path, w, h)) {
            size_t bytes = size_t(w) * size_t(h) * 4;
            if (bytes > room) continue;
            room -= bytes;
        }
        wanted.push_back({f, path});
    }
    if (!wanted.empty()) prefetch_.request(wanted);
}

Texture* TextureCache::createTarget(int w, int h) {
    auto* t = new Texture;
    t->width_ = w;
    t->height_ = h;
    t->name_ = "-";
    std::string why;
    if (renderer_ && renderer_->drawsPixels() && !renderer_->makeTarget(*t, why))
        log("engine: cannot make a %dx%d drawing target: %s", w, h, why.c_str());
    t->autorelease();
    return t;
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeAll() { textures_.clear(); }

size_t TextureCache::bytesInUse() const {
    size_t n = 0;
    for (auto& [k, t] : textures_)
        if (t->referenceCount() > 1) n += t->bytes();
    return n;
}

std::vector<std::string> TextureCache::files() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (auto& [k, t] : textures_) out.push_back(k);
    return out;
}

size_t keptBytes(int w, int h) { return size_t(kKeptScreens * double(std::max(w, 0)) * double(std::max(h, 0)) * 4.0); }
size_t aheadBytes(int w, int h) {
    return size_t(kAheadScreens * double(std::max(w, 0)) * double(std::max(h, 0)) * 4.0);
}

void TextureCache::setRenderer(Renderer* r) {
    renderer_ = r;
    // The next screen's pictures decoded ahead wait beside the running screen's, as far as their
    // allowance goes; whatever would go over it is decoded when the scene asks for it.
    if (r) setPrefetchLimit(aheadBytes(r->outputWidth(), r->outputHeight()));
}

size_t TextureCache::budget() const {
    if (budget_ != kDefaultBudget) return budget_;
    return renderer_ ? keptBytes(renderer_->outputWidth(), renderer_->outputHeight()) : keptBytes(768, 1024);
}

size_t TextureCache::trim() {
    if (bytes() <= budget()) return 0;
    size_t before = textures_.size();
    removeUnused();
    return before - textures_.size();
}

size_t TextureCache::bytes() const {
    size_t n = 0;
    for (auto& [k, t] : textures_) n += t->bytes();
    return n;
}

}  // namespace engine
