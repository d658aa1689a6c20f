#include "engine/sdl/SdlRenderBackend.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/sdl/SoftRaster.hpp"

namespace engine {

// The engine's vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, colour) == offsetof(SDL_Vertex, color) &&
              offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {
// An id is the texture's address as a number, so id 0 is the null texture: a failed creation, or
// the screen when it is set as the target.
SDL_Texture* sdlTexture(RenderBackend::TextureId t) { return reinterpret_cast<SDL_Texture*>(t); }
RenderBackend::TextureId idOf(SDL_Texture* t) { return reinterpret_cast<RenderBackend::TextureId>(t); }
}  // namespace

// The order of the tests decides: a multiply is taken out first, then a destination factor of one
// means adding whatever the source factor is. One and zero replaces the target, and every other
// pair falls back to ordinary alpha blending.
SDL_BlendMode toSdlBlend(BlendFunc f) {
    // A multiply: transparent parts of the picture leave the target as it was.
    if (isMultiply(f)) return SDL_BLENDMODE_MUL;
    if (f.dst == gl::kOne) return SDL_BLENDMODE_ADD;
    if (f.src == gl::kOne && f.dst == gl::kZero) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

// Takes ownership of the renderer, window and surface; the destructor releases them. The screen's
// layout is read from the surface if there is one, then from the window, and it has to be known
// before the pictures' format is chosen from it.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, bool software)
    : sdl_(renderer), window_(window), surface_(surface), software_(software) {
    screen_ = surface  ? surface->format->format
              : window ? SDL_GetWindowPixelFormat(window)
                       : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    format_ = preferredFormat(renderer, screen_);
}

// The two screen layouts without alpha map to the one that keeps red, green and blue in the same
// bits and uses the spare byte for alpha: RGB888 gives ARGB8888, BGR888 gives ABGR8888. rasterise
// accepts just these pairs, or equal layouts, so a change here must be matched there.
Uint32 SdlRenderBackend::preferredFormat(SDL_Renderer* renderer, Uint32 screen) {
    // A picture in the screen's own layout (with alpha) blends through SDL's fast blitters; one in
    // another layout takes the slow path that converts every pixel.
    if (screen != SDL_PIXELFORMAT_UNKNOWN) {
        if (SDL_ISPIXELFORMAT_ALPHA(screen) && SDL_BITSPERPIXEL(screen) == 32) return screen;
        if (screen == SDL_PIXELFORMAT_RGB888) return SDL_PIXELFORMAT_ARGB8888;
        if (screen == SDL_PIXELFORMAT_BGR888) return SDL_PIXELFORMAT_ABGR8888;
    }
    // With no usable screen layout, the first 32-bit format with alpha that the renderer lists is
    // taken, leaving out the FOURCC video formats. ARGB8888 is the last resort, also when there is
    // no renderer to ask.
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            Uint32 f = info.texture_formats[i];
            if (SDL_ISPIXELFORMAT_ALPHA(f) && SDL_BITSPERPIXEL(f) == 32 && !SDL_ISPIXELFORMAT_FOURCC(f)) return f;
        }
    return SDL_PIXELFORMAT_ARGB8888;
}

// The kept textures go before the renderer, because SDL destroys a renderer's textures along with
// it and the pointers here would then be dangling. The surface and window outlive the renderer
// that draws into them.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& kept : stretched_) SDL_DestroyTexture(kept.second.texture);
    stretched_.clear();
    for (auto& kept : scratch_) SDL_DestroyTexture(kept.second.texture);
    scratch_.clear();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlRenderBackend::outputSize(int& w, int& h) const { SDL_GetRendererOutputSize(sdl_, &w, &h); }

RenderBackend::TextureId SdlRenderBackend::createTexture(const Image& image) {
    // The software renderer's pictures are memory the rasteriser can read where it lies (see
    // pictureOf): made to be locked, and converted straight into it.
    SDL_Texture* t = SDL_CreateTexture(
        sdl_, format_, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        error_ = SDL_GetError();
        return 0;
    }
    // Converted once here, so drawing never converts.
    const int pitch = image.width * 4;
    bool made = false;
    void* into = nullptr;
    int intoPitch = 0;
    if (software_ && SDL_LockTexture(t, nullptr, &into, &intoPitch) == 0) {
        made = SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), pitch, format_,
                                 into, intoPitch) == 0;
        SDL_UnlockTexture(t);
    } else if (!software_) {
        std::vector<uint8_t> pixels(image.pixels.size());
        made = SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), pitch, format_,
                                 pixels.data(), pitch) == 0 &&
               SDL_UpdateTexture(t, nullptr, pixels.data(), pitch) == 0;
    }
    if (!made) {
        error_ = SDL_GetError();
        SDL_DestroyTexture(t);
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return idOf(t);
}

// A new target's contents are undefined, so it is cleared to fully transparent before anyone sees
// it. That needs it bound for a moment, and the target in use before is bound again afterwards.
RenderBackend::TextureId SdlRenderBackend::createTarget(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        error_ = SDL_GetError();
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Texture* old = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, t);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    SDL_SetRenderTarget(sdl_, old);
    return idOf(t);
}

// The caches are emptied of this texture before it is destroyed. SDL may give a later texture the
// same address, and an entry left behind would then show the old picture under the new id.
void SdlRenderBackend::destroyTexture(TextureId t) {
    forgetStretchesOf(sdlTexture(t));
    pictures_.erase(sdlTexture(t));
    SDL_DestroyTexture(sdlTexture(t));
}

void SdlRenderBackend::setTarget(TextureId target) {
    if (capture_) {
        CapturedFrame::Op op;
        op.kind = CapturedFrame::Kind::Target;
        op.texture = sdlTexture(target);
        capture_->ops.push_back(op);
    }
    // A picture about to be drawn into: what was stretched from it no longer shows it.
    if (target) forgetStretchesOf(sdlTexture(target));
    SDL_SetRenderTarget(sdl_, sdlTexture(target));
}

// Positions and sizes are cut to whole pixels towards zero, so a left edge of 10.9 becomes 10. The
// clip is also remembered here, because clear, rasterise and restoreClip need it later. A null
// clip is recorded without a rectangle, and replay takes an op without width as no clip.
void SdlRenderBackend::setClip(const Rect* r) {
    clipped_ = r != nullptr;
    if (r) clip_ = SDL_Rect{int(r->minX()), int(r->minY()), int(r->size.width), int(r->size.height)};
    if (capture_) {
        CapturedFrame::Op op;
        op.kind = CapturedFrame::Kind::Clip;
        if (r) op.rect = clip_;
        capture_->ops.push_back(op);
    }
    SDL_RenderSetClipRect(sdl_, r ? &clip_ : nullptr);
}

void SdlRenderBackend::clear(Colour4 c) {
    if (capture_) {
        CapturedFrame::Op op;
        op.kind = CapturedFrame::Kind::Clear;
        op.colour = SDL_Color{c.r, c.g, c.b, c.a};
        capture_->ops.push_back(op);
    }
    // The fill used for a clipped clear obeys the draw blend mode, so blending is switched off:
    // clearing to a transparent colour has to replace the pixels, not leave them as they were.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    // SDL's clear ignores the clip: a clipped clear fills the clip instead.
    if (clipped_ && !SDL_GetRenderTarget(sdl_))
        SDL_RenderFillRect(sdl_, &clip_);
    else
        SDL_RenderClear(sdl_);
}

// Recognises a quad that one SDL copy can draw, and gives its source and target rectangles in
// whole pixels. It must use exactly the index order below, be upright and not mirrored, and have a
// single colour. When it returns false, from and to are left unset; when it returns true they can
// still be empty after rounding, which the caller has to check.
bool SdlRenderBackend::plainQuad(SDL_Texture* t, const Vertex* v, int vertexCount, const int* idx, int indexCount,
                                 SDL_Rect& from, SDL_Rect& to) {
    // The renderer's quads: bottom-left, bottom-right, top-left, top-right, in two triangles.
    static const int kQuad[6] = {0, 1, 2, 1, 3, 2};
    if (!t || vertexCount != 4 || indexCount != 6 || std::memcmp(idx, kQuad, sizeof kQuad) != 0) return false;
    // The y axis runs downwards, on the screen and in the picture alike, so the bottom corners
    // have the larger y and v. A flipped or rotated quad fails these comparisons.
    const Vec2 &bl = v[0].position, &br = v[1].position, &tl = v[2].position, &tr = v[3].position;
    if (!(bl.x == tl.x && br.x == tr.x && bl.y == br.y && tl.y == tr.y && br.x > bl.x && bl.y > tl.y)) return false;
    if (!(v[0].uv.x == v[2].uv.x && v[1].uv.x == v[3].uv.x && v[0].uv.y == v[1].uv.y && v[2].uv.y == v[3].uv.y &&
          v[1].uv.x > v[0].uv.x && v[0].uv.y > v[2].uv.y))
        return false;
    // A copy has one colour and alpha modulation for the whole picture, so four corners with
    // different colours cannot be drawn this way.
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].colour, &v[0].colour, sizeof(Colour4)) != 0) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return false;
    // Whole pixels, each edge rounded on its own, so pictures side by side still meet.
    auto px = [](float f) { return int(std::lround(f)); };
    // Edges at 10.4 and 20.6 round to 10 and 21, a width of 11, and a neighbour starting at 20.6
    // also starts at 21. Rounding the width of 10.2 by itself would give 10 and leave a gap of one
    // pixel.
    int x0 = px(bl.x), x1 = px(br.x), y0 = px(tl.y), y1 = px(bl.y);
    to = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    // Texture coordinates become pixels of the picture: 0.25 to 0.5 across a width of 128 gives 32
    // to 64, a source 32 wide.
    int u0 = px(v[0].uv.x * float(tw)), u1 = px(v[1].uv.x * float(tw));
    int v0 = px(v[2].uv.y * float(th)), v1 = px(v[0].uv.y * float(th));
    from = SDL_Rect{u0, v0, u1 - u0, v1 - v0};
    return true;
}

// The running hash is multiplied before each value is mixed in, so the order counts and swapping x
// with y normally gives another hash.
size_t SdlRenderBackend::StretchHash::operator()(const StretchKey& k) const {
    size_t h = std::hash<const void*>()(k.from);
    for (int x : {k.x, k.y, k.w, k.h, k.toW, k.toH}) h = h * 1000003u ^ std::hash<int>()(x);
    return h;
}

SDL_Texture* SdlRenderBackend::stretchedFor(SDL_Texture* t, const SDL_Rect& from, int w, int h, SDL_Rect& part) {
    part = SDL_Rect{0, 0, w, h};
    StretchKey key{t, from.x, from.y, from.w, from.h, w, h};
    auto it = stretched_.find(key);
    if (it != stretched_.end()) {
        it->second.lastFrame = frames_;
        return it->second.texture;
    }
    // Already kept at another size, or pulsing: the scratch picture.
    auto scratch = scratch_.find(t);
    bool pulsing = scratch != scratch_.end() ||
                   std::any_of(stretched_.begin(), stretched_.end(), [&](const auto& e) { return e.first.from == t; });
    SDL_Texture* into = nullptr;
    if (pulsing) {
        Scratch& s = scratch_[t];
        s.lastFrame = frames_;
        if (s.texture && s.holds == key) return s.texture;  // drawn again in another area
        if (s.w < w || s.h < h) {
            if (s.texture) SDL_DestroyTexture(s.texture);
            s.w = std::max(s.w, w);
            s.h = std::max(s.h, h);
            s.texture = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_TARGET, s.w, s.h);
            if (!s.texture) {
                scratch_.erase(t);
                return nullptr;
            }
        }
        s.holds = key;
        into = s.texture;
    } else {
        // Room first: copies this frame has not drawn make way, so a new screen's copies never
        // wait beside all of the last screen's.
        int ow = 0, oh = 0;
        outputSize(ow, oh);
        const size_t budget = keptBytes(ow, oh), bytes = size_t(w) * size_t(h) * 4;
        while (stretchedBytes_ + bytes > budget && !stretched_.empty()) {
            auto oldest = std::min_element(stretched_.begin(), stretched_.end(), [](const auto& a, const auto& b) {
                return a.second.lastFrame < b.second.lastFrame;
            });
            if (oldest->second.lastFrame == frames_) break;
            dropStretch(oldest);
        }
        if (!capture_)
            if (SDL_Texture* made = stretchInMemory(t, from, w, h)) {
                stretched_[key] = Stretched{made, frames_};
                stretchedBytes_ += bytes;
                trimStretches();
                return made;
            }
        into = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!into) return nullptr;
    }
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    auto retarget = [&](SDL_Texture* to) {
        if (capture_) {
            CapturedFrame::Op op;
            op.kind = CapturedFrame::Kind::Target;
            op.texture = to;
            capture_->ops.push_back(op);
        }
        SDL_SetRenderTarget(sdl_, to);
    };
    retarget(into);
    // Every pixel of the part replaced by the stretched picture, alpha included, filtered as its
    // picture is; a stretch depends only on the rectangle taken and the size it is stretched to.
    copy(t, &from, &part, SDL_BLENDMODE_NONE, SDL_Color{255, 255, 255, 255});
    if (!pulsing && !capture_) {
        // Kept as plain memory, so that drawing it blends it straight from there (see blendOwn).
        if (SDL_Texture* readable = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_STREAMING, w, h)) {
            void* pixels = nullptr;
            int pitch = 0;
            bool read = SDL_LockTexture(readable, nullptr, &pixels, &pitch) == 0;
            if (read) {
                read = SDL_RenderReadPixels(sdl_, &part, format_, pixels, pitch) == 0;
                SDL_UnlockTexture(readable);
            }
            if (read) {
                SDL_SetTextureBlendMode(readable, SDL_BLENDMODE_BLEND);
                SDL_DestroyTexture(into);
                into = readable;
            } else {
                SDL_DestroyTexture(readable);
            }
        }
    }
    retarget(target);
    restoreClip(target);
    if (!pulsing) {
        stretched_[key] = Stretched{into, frames_};
        stretchedBytes_ += size_t(w) * size_t(h) * 4;
        trimStretches();
    }
    return into;
}

SDL_Texture* SdlRenderBackend::stretchInMemory(SDL_Texture* t, const SDL_Rect& from, int w, int h) {
    if (!software_) return nullptr;
    const Picture* picture = pictureOf(t);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (!picture || SDL_GetTextureScaleMode(t, &mode) != 0 || from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 ||
        from.x + from.w > picture->w || from.y + from.h > picture->h)
        return nullptr;
    SDL_Texture* made = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!made) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool done = false;
    if (SDL_LockTexture(made, nullptr, &pixels, &pitch) == 0) {
        // The two pictures seen as surfaces where they lie: the software renderer's copy of a
        // picture to another size, with no blending and no tint, is this very stretch.
        SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture->pixels), picture->w,
                                                             picture->h, 32, picture->stride * 4, format_);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format_);
        if (in && out) {
            SDL_Rect part = from, whole{0, 0, w, h};
            done = (mode == SDL_ScaleModeNearest ? SDL_SoftStretch(in, &part, out, &whole)
                                                 : SDL_SoftStretchLinear(in, &part, out, &whole)) == 0;
        }
        SDL_FreeSurface(in);
        SDL_FreeSurface(out);
        SDL_UnlockTexture(made);
    }
    if (!done) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

void SdlRenderBackend::restoreClip(SDL_Texture* target) {
    // Back on the screen after drawing into a picture of its own: the screen's clip again.
    if (!target && clipped_) SDL_RenderSetClipRect(sdl_, &clip_);
}

void SdlRenderBackend::copy(SDL_Texture* t, const SDL_Rect* from, const SDL_Rect* to, SDL_BlendMode mode,
                            SDL_Color mod) {
    if (capture_) {
        CapturedFrame::Op op;
        op.kind = CapturedFrame::Kind::Copy;
        op.texture = t;
        op.blend = mode;
        op.colour = mod;
        if (from) op.rect = *from;
        if (to) op.to = *to;
        capture_->ops.push_back(op);
    }
    if (from && to && blendOwn(t, *from, *to, mode, mod)) return;
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_RenderCopy(sdl_, t, from, to);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

bool SdlRenderBackend::blendOwn(SDL_Texture* t, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode mode,
                                SDL_Color mod) {
    if (!software_ || mode != SDL_BLENDMODE_BLEND || from.w != to.w || from.h != to.h || mod.r != 255 || mod.g != 255 ||
        mod.b != 255 || mod.a != 255 || SDL_GetRenderTarget(sdl_))
        return false;
    SDL_Surface* screen = surface_ ? surface_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!screen || SDL_MUSTLOCK(screen)) return false;
    // The screen in the pictures' layout, or that layout without its alpha (as SDL blends them).
    Uint32 f = screen->format->format;
    if (f != format_ && !(format_ == SDL_PIXELFORMAT_ARGB8888 && f == SDL_PIXELFORMAT_RGB888) &&
        !(format_ == SDL_PIXELFORMAT_ABGR8888 && f == SDL_PIXELFORMAT_BGR888))
        return false;
    const Picture* picture = pictureOf(t);
    if (!picture || from.x < 0 || from.y < 0 || from.x + from.w > picture->w || from.y + from.h > picture->h)
        return false;
    SDL_Rect bounds{0, 0, screen->w, screen->h}, in;
    if (!SDL_IntersectRect(&to, &bounds, &in)) return true;
    if (clipped_ && !SDL_IntersectRect(&in, &clip_, &in)) return true;
    SDL_RenderFlush(sdl_);  // what SDL still holds goes first
    raster::Pixels target{static_cast<uint32_t*>(screen->pixels), screen->w, screen->h, screen->pitch / 4, true};
    raster::Pixels source{const_cast<uint32_t*>(picture->pixels), picture->w, picture->h, picture->stride, true};
    raster::blendCopy(target, in.x, in.y, source, from.x + in.x - to.x, from.y + in.y - to.y, in.w, in.h);
    return true;
}

SdlRenderBackend::Stretches::iterator SdlRenderBackend::dropStretch(Stretches::iterator it) {
    pictures_.erase(it->second.texture);
    stretchedBytes_ -= size_t(it->first.toW) * size_t(it->first.toH) * 4;
    SDL_DestroyTexture(it->second.texture);
    return stretched_.erase(it);
}

// Must run whenever a picture's contents change or the picture goes away, since nothing in the
// keys tells an old stretch from a current one.
void SdlRenderBackend::forgetStretchesOf(SDL_Texture* t) {
    auto scratch = scratch_.find(t);
    if (scratch != scratch_.end()) {
        SDL_DestroyTexture(scratch->second.texture);
        scratch_.erase(scratch);
    }
    for (auto it = stretched_.begin(); it != stretched_.end();)
        it = it->first.from == t ? dropStretch(it) : std::next(it);
}

void SdlRenderBackend::trimStretches() {
    // Whatever was not drawn in the last few frames goes; past the budget, the longest unused too.
    constexpr unsigned kFramesKept = 3;
    int w = 0, h = 0;
    outputSize(w, h);
    const size_t budget = keptBytes(w, h);
    for (auto it = stretched_.begin(); it != stretched_.end();)
        it = frames_ - it->second.lastFrame > kFramesKept ? dropStretch(it) : std::next(it);
    for (auto it = scratch_.begin(); it != scratch_.end();) {
        if (frames_ - it->second.lastFrame > kFramesKept) {
            SDL_DestroyTexture(it->second.texture);
            it = scratch_.erase(it);
        } else {
            ++it;
        }
    }
    while (stretchedBytes_ > budget && stretched_.size() > 1) {
        auto oldest = std::min_element(stretched_.begin(), stretched_.end(), [](const auto& a, const auto& b) {
            return a.second.lastFrame < b.second.lastFrame;
        });
        if (oldest->second.lastFrame == frames_) break;  // all of it is drawn in this frame
        dropStretch(oldest);
    }
}

// Tries the routes in order: a straight copy, a copy of a kept stretch, direct rasterising, then
// SDL's geometry call. A quad whose stretch could not be made falls through and is drawn as
// triangles.
void SdlRenderBackend::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                     int indexCount, BlendFunc blend) {
    SDL_Texture* t = sdlTexture(texture);
    SDL_BlendMode mode = toSdlBlend(blend);
    SDL_Rect from, to;
    if (software_ && plainQuad(t, vertices, vertexCount, indices, indexCount, from, to)) {
        // A picture copied, at its own size or stretched ahead to the one it is drawn at.
        if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) return;
        const Colour4& c = vertices[0].colour;
        SDL_Color mod{c.r, c.g, c.b, c.a};
        // Equal sizes need no filtering, so the picture itself is copied and nothing is added to
        // the cache.
        if (from.w == to.w && from.h == to.h) {
            copy(t, &from, &to, mode, mod);
            return;
        }
        SDL_Rect part;
        if (SDL_Texture* s = stretchedFor(t, from, to.w, to.h, part)) {
            copy(s, &part, &to, mode, mod);
            return;
        }
    }
    const auto* v = reinterpret_cast<const SDL_Vertex*>(vertices);
    if (capture_) {
        // Recorded as the SDL call that draws the same triangles, whoever draws them here.
        CapturedFrame::Op op;
        op.texture = t;
        op.blend = mode;
        // The offset points into the vertex list shared by the whole capture, while the indices
        // stay relative to this call's own vertices. With 8 vertices recorded already, a new quad
        // has firstVertex 8 and its indices still run from 0 to 3; replay adds the offset to the
        // vertex pointer.
        op.firstVertex = int(capture_->vertices.size());
        op.vertexCount = vertexCount;
        op.firstIndex = int(capture_->indices.size());
        op.indexCount = indexCount;
        capture_->vertices.insert(capture_->vertices.end(), v, v + vertexCount);
        capture_->indices.insert(capture_->indices.end(), indices, indices + indexCount);
        capture_->ops.push_back(op);
    }
    if (rasterise(t, vertices, vertexCount, indices, indexCount, mode)) return;
    SDL_SetTextureBlendMode(t, mode);
    SDL_RenderGeometry(sdl_, t, v, vertexCount, indices, indexCount);
}

SdlRenderBackend::Picture* SdlRenderBackend::pictureOf(SDL_Texture* t) {
    auto it = pictures_.find(t);
    if (it != pictures_.end()) return &it->second;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(t, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != format_ || w <= 0 || h <= 0)
        return nullptr;
    // The software renderer's picture is plain memory that lives as long as the texture: read
    // where it lies, never copied (nothing writes it after createTexture).
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_UnlockTexture(t);
    if (!pixels || pitch % 4 != 0) return nullptr;
    return &(pictures_[t] = Picture{static_cast<const uint32_t*>(pixels), w, h, pitch / 4, ~0u, false, Outline{}});
}

bool SdlRenderBackend::rasterise(SDL_Texture* t, const Vertex* v, int vertexCount, const int* idx, int indexCount,
                                 SDL_BlendMode mode) {
    if (!software_ || !t || SDL_GetRenderTarget(sdl_)) return false;
    SDL_Surface* screen = surface_ ? surface_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!screen || SDL_MUSTLOCK(screen)) return false;
    // The screen in the pictures' layout, or that layout without its alpha.
    Uint32 f = screen->format->format;
    bool alpha = f == format_;
    if (!alpha && !(format_ == SDL_PIXELFORMAT_ARGB8888 && f == SDL_PIXELFORMAT_RGB888) &&
        !(format_ == SDL_PIXELFORMAT_ABGR8888 && f == SDL_PIXELFORMAT_BGR888))
        return false;
    raster::Blend blend;
    switch (mode) {
        case SDL_BLENDMODE_NONE: blend = raster::Blend::None; break;
        case SDL_BLENDMODE_BLEND: blend = raster::Blend::Alpha; break;
        case SDL_BLENDMODE_ADD: blend = raster::Blend::Add; break;
        case SDL_BLENDMODE_MOD: blend = raster::Blend::Modulate; break;
        case SDL_BLENDMODE_MUL: blend = raster::Blend::Multiply; break;
        default: return false;
    }
    Picture* picture = pictureOf(t);
    if (!picture) return false;
    SDL_RenderFlush(sdl_);  // what SDL still holds goes first
    // A picture drawn in several areas of a frame is read in by the first.
    const bool warm = picture->warmedIn == frames_;
    picture->warmedIn = frames_;
    raster::Pixels target{static_cast<uint32_t*>(screen->pixels), screen->w, screen->h, screen->pitch / 4, alpha};
    if (!picture->outlined) {
        picture->outline = Outline::ofTopAlpha(picture->pixels, picture->w, picture->h, picture->stride);
        picture->outlined = true;
    }
    raster::Pixels from{
        const_cast<uint32_t*>(picture->pixels), picture->w, picture->h, picture->stride, true, &picture->outline};
    raster::Clip clip{0, 0, screen->w, screen->h};
    if (clipped_) clip = raster::Clip{clip_.x, clip_.y, clip_.x + clip_.w, clip_.y + clip_.h};
    bool redHigh = format_ == SDL_PIXELFORMAT_ARGB8888;
    return raster::drawTriangles(target, clip, from, v, vertexCount, idx, indexCount, blend, redHigh, warm);
}

// Tells whether drawing these triangles under a clip could give other pixels than drawing them
// unclipped. It leans towards true: an upright shape that cannot be shown to be a copy at its own
// size counts as changing.
bool SdlRenderBackend::clipChanges(TextureId texture, const Vertex* v, int vertexCount, const int* idx,
                                   int indexCount) const {
    if (!software_) return false;
    SDL_Texture* t = sdlTexture(texture);
    SDL_Rect from, to;
    if (plainQuad(t, v, vertexCount, idx, indexCount, from, to)) return false;  // copied at its drawn size
    // SDL's software renderer draws other upright rectangles as stretched copies, and a stretched
    // copy under a clip samples the picture from where the clip starts (stretched far, a clip can
    // even leave it out). Copies at their own size on whole pixels, and anything drawn as
    // triangles, look the same under any clip.
    bool upright = false;
    // A triangle with two corners sharing an x and two sharing a y has its right angle along the
    // axes, such as (0,0), (10,0), (0,5). One of these is enough to stop looking.
    for (int i = 0; i + 2 < indexCount && !upright; i += 3) {
        const Vec2 &a = v[idx[i]].position, &b = v[idx[i + 1]].position, &c = v[idx[i + 2]].position;
        bool sameX = a.x == b.x || b.x == c.x || a.x == c.x;
        bool sameY = a.y == b.y || b.y == c.y || a.y == c.y;
        upright = sameX && sameY;
    }
    if (!upright) return false;
    if (indexCount != 6 || vertexCount != 4) return true;
    int tw = 0, th = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return true;
    // Plain quads have already left, so this serves for example a quad with a different colour at
    // each corner. A 32 by 32 part drawn 32 by 32 at (10, 20) gives false; at (10.5, 20) it is not
    // on whole pixels and gives true.
    float w = v[1].position.x - v[0].position.x, h = v[0].position.y - v[2].position.y;
    float su = (v[1].uv.x - v[0].uv.x) * float(tw), sv = (v[0].uv.y - v[2].uv.y) * float(th);
    bool whole = v[0].position.x == std::floor(v[0].position.x) && v[2].position.y == std::floor(v[2].position.y);
    bool rectangle = v[0].position.x == v[2].position.x && v[0].position.y == v[1].position.y &&
                     v[3].position.x == v[1].position.x && v[3].position.y == v[2].position.y;
    return !(whole && rectangle && w == su && h == sv && w > 0 && h > 0);
}

void SdlRenderBackend::copyPixels(TextureId from, int x, int y, int w, int h) {
    // At its own size on whole pixels: each pixel copied as it is, whatever the clip.
    SDL_Rect r{x, y, w, h};
    if (copyRows(sdlTexture(from), r)) return;
    copy(sdlTexture(from), &r, &r, SDL_BLENDMODE_NONE, SDL_Color{255, 255, 255, 255});
}

bool SdlRenderBackend::copyRows(SDL_Texture* t, SDL_Rect r) {
    if (!software_ || !t || SDL_GetRenderTarget(sdl_)) return false;
    SDL_Surface* screen = surface_ ? surface_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!screen || SDL_MUSTLOCK(screen) || screen->format->BytesPerPixel != 4) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(t, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != screen->format->format)
        return false;
    // What SDL's copy would take: the rectangle within the clip, the screen and the picture.
    SDL_Rect bounds{0, 0, std::min(screen->w, tw), std::min(screen->h, th)}, in;
    if (!SDL_IntersectRect(&r, &bounds, &in)) in = SDL_Rect{0, 0, 0, 0};
    if (clipped_ && !SDL_IntersectRect(&in, &clip_, &in)) in = SDL_Rect{0, 0, 0, 0};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    SDL_UnlockTexture(t);
    if (capture_) {
        CapturedFrame::Op op;
        op.kind = CapturedFrame::Kind::Copy;
        op.texture = t;
        op.blend = SDL_BLENDMODE_NONE;
        op.colour = SDL_Color{255, 255, 255, 255};
        op.rect = op.to = r;
        capture_->ops.push_back(op);
    }
    SDL_RenderFlush(sdl_);  // what SDL still holds goes first
    // A copy of memory, row by row: the picture of the screen is in the screen's own layout.
    for (int y = in.y; y < in.y + in.h; ++y)
        std::memcpy(static_cast<uint8_t*>(screen->pixels) + size_t(y) * size_t(screen->pitch) + size_t(in.x) * 4,
                    static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch) + size_t(in.x) * 4,
                    size_t(in.w) * 4);
    return true;
}

// Copies the top-left w by h of the screen into a texture, reusing the given one if its layout and
// size fit. The caller must replace its old id with the result: on a mismatch or a failed read the
// old texture is destroyed, and 0 means there is none left.
RenderBackend::TextureId SdlRenderBackend::keepScreen(TextureId reuse, int w, int h) {
    SDL_Surface* screen = surface_ ? surface_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
    Uint32 layout = screen ? screen->format->format : format_;
    SDL_Texture* t = sdlTexture(reuse);
    Uint32 had = 0;
    int tw = 0, th = 0;
    if (t && (SDL_QueryTexture(t, &had, nullptr, &tw, &th) != 0 || had != layout || tw != w || th != h)) {
        destroyTexture(reuse);
        t = nullptr;
    }
    if (!t) t = SDL_CreateTexture(sdl_, layout, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return 0;
    // In the screen's own layout, so that bringing a part back is a plain copy of memory.
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    // Reading takes from the current target, so a texture being drawn into is set aside for the
    // moment.
    if (target) SDL_SetRenderTarget(sdl_, nullptr);
    bool read = SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
    if (read) {
        SDL_Rect all{0, 0, w, h};
        // The pitch comes from the lock, since a texture's rows may be longer than w pixels.
        read = SDL_RenderReadPixels(sdl_, &all, layout, pixels, pitch) == 0;
        SDL_UnlockTexture(t);
    }
    if (target) SDL_SetRenderTarget(sdl_, target);
    if (!read) {
        SDL_DestroyTexture(t);
        return 0;
    }
    return idOf(t);
}

// Repeats the recorded ops in order on the given renderer. The textures are named by pointer, so
// they must still exist and belong to that renderer. The clip and whether the screen is the target
// are followed here because a clear depends on both; the recording is taken to begin on the
// screen.
void CapturedFrame::replay(SDL_Renderer* r) const {
    const SDL_Rect* clip = nullptr;
    bool onScreen = true;
    for (const Op& op : ops) {
        switch (op.kind) {
            case Kind::Target:
                SDL_SetRenderTarget(r, op.texture);
                onScreen = !op.texture;
                break;
            case Kind::Clip:
                clip = op.rect.w > 0 ? &op.rect : nullptr;
                SDL_RenderSetClipRect(r, clip);
                break;
            case Kind::Clear:
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
                // SDL's clear ignores the clip: on the screen a clipped clear fills the clip.
                if (clip && onScreen)
                    SDL_RenderFillRect(r, clip);
                else
                    SDL_RenderClear(r);
                break;
            case Kind::Copy:
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
                SDL_SetTextureAlphaMod(op.texture, op.colour.a);
                SDL_RenderCopy(r, op.texture, op.rect.w > 0 ? &op.rect : nullptr, op.to.w > 0 ? &op.to : nullptr);
                // Undoes the tint just as copy does, so the textures are left as they were after
                // the live drawing.
                SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.texture, 255);
                break;
            case Kind::Geometry:
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_RenderGeometry(r, op.texture, vertices.data() + op.firstVertex, op.vertexCount,
                                   indices.data() + op.firstIndex, op.indexCount);
                break;
        }
    }
}

void SdlRenderBackend::flush() { SDL_RenderFlush(sdl_); }

// Reads from the current target, starting at its top-left corner. out is replaced before the read,
// so its former picture is gone even when this returns false.
bool SdlRenderBackend::readPixels(Image& out, int w, int h) {
    out = Image(w, h);
    SDL_RenderFlush(sdl_);
    SDL_Rect area{0, 0, w, h};
    if (SDL_RenderReadPixels(sdl_, &area, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    return true;
}

void SdlRenderBackend::present() {
    SDL_RenderPresent(sdl_);
    // The count goes up before trimming, so ages are measured from the frame about to begin.
    ++frames_;
    trimStretches();
}

void SdlRenderBackend::presentAreas(const Rect* areas, int count) {
    if (!window_ || !software_) {
        present();
        return;
    }
    // What SDL's own present does for its software renderer, limited to the areas: the drawing
    // finished, then those parts of the window's memory copied to the window.
    SDL_RenderFlush(sdl_);
    ++frames_;
    trimStretches();
    if (count <= 0) return;  // nothing changed: the window already shows this frame
    std::vector<SDL_Rect> rects;
    rects.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rects.push_back(
            SDL_Rect{int(areas[i].minX()), int(areas[i].minY()), int(areas[i].size.width), int(areas[i].size.height)});
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), count) != 0) SDL_RenderPresent(sdl_);
}

// Null when the renderer draws through another kind of backend, so callers have to check;
// sdlRendererOf passes that null on.
SdlRenderBackend* sdlBackend(Renderer& r) { return dynamic_cast<SdlRenderBackend*>(r.backend()); }

SDL_Renderer* sdlRendererOf(Renderer& r) {
    SdlRenderBackend* b = sdlBackend(r);
    return b ? b->sdl() : nullptr;
}

}  // namespace engine
