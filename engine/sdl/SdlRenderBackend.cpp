#include "engine/sdl/SdlRenderBackend.hpp"

#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

// The engine's vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, colour) == offsetof(SDL_Vertex, color) &&
              offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {
SDL_Texture* sdlTexture(RenderBackend::TextureId t) { return reinterpret_cast<SDL_Texture*>(t); }
RenderBackend::TextureId idOf(SDL_Texture* t) { return reinterpret_cast<RenderBackend::TextureId>(t); }
}  // namespace

SDL_BlendMode toSdlBlend(BlendFunc f) {
    // A multiply: transparent parts of the picture leave the target as it was.
    if (isMultiply(f)) return SDL_BLENDMODE_MUL;
    if (f.dst == gl::kOne) return SDL_BLENDMODE_ADD;
    if (f.src == gl::kOne && f.dst == gl::kZero) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, bool software)
    : sdl_(renderer), window_(window), surface_(surface), software_(software) {
    screen_ = surface  ? surface->format->format
              : window ? SDL_GetWindowPixelFormat(window)
                       : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    format_ = preferredFormat(renderer, screen_);
}

Uint32 SdlRenderBackend::preferredFormat(SDL_Renderer* renderer, Uint32 screen) {
    // A picture in the screen's own layout (with alpha) blends through SDL's fast blitters; one in
    // another layout takes the slow path that converts every pixel.
    if (screen != SDL_PIXELFORMAT_UNKNOWN) {
        if (SDL_ISPIXELFORMAT_ALPHA(screen) && SDL_BITSPERPIXEL(screen) == 32) return screen;
        if (screen == SDL_PIXELFORMAT_RGB888) return SDL_PIXELFORMAT_ARGB8888;
        if (screen == SDL_PIXELFORMAT_BGR888) return SDL_PIXELFORMAT_ABGR8888;
    }
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            Uint32 f = info.texture_formats[i];
            if (SDL_ISPIXELFORMAT_ALPHA(f) && SDL_BITSPERPIXEL(f) == 32 && !SDL_ISPIXELFORMAT_FOURCC(f)) return f;
        }
    return SDL_PIXELFORMAT_ARGB8888;
}

SdlRenderBackend::~SdlRenderBackend() {
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlRenderBackend::outputSize(int& w, int& h) const { SDL_GetRendererOutputSize(sdl_, &w, &h); }

RenderBackend::TextureId SdlRenderBackend::createTexture(const Image& image) {
    SDL_Texture* t = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        error_ = SDL_GetError();
        return 0;
    }
    // Converted once here, so drawing never converts.
    std::vector<uint8_t> pixels(image.pixels.size());
    int pitch = image.width * 4;
    if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), pitch, format_,
                          pixels.data(), pitch) != 0 ||
        SDL_UpdateTexture(t, nullptr, pixels.data(), pitch) != 0) {
        error_ = SDL_GetError();
        SDL_DestroyTexture(t);
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return idOf(t);
}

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

void SdlRenderBackend::destroyTexture(TextureId t) { SDL_DestroyTexture(sdlTexture(t)); }

void SdlRenderBackend::setTarget(TextureId target) {
    if (capture_) {
        CapturedFrame::Op op;
        op.kind = CapturedFrame::Kind::Target;
        op.texture = sdlTexture(target);
        capture_->ops.push_back(op);
    }
    SDL_SetRenderTarget(sdl_, sdlTexture(target));
}

void SdlRenderBackend::setClip(const Rect* r) {
    clipped_ = r != nullptr;
    if (r) clip_ = SDL_Rect{int(r->minX()), int(r->minY()), int(r->size.width), int(r->size.height)};
    SDL_RenderSetClipRect(sdl_, r ? &clip_ : nullptr);
}

void SdlRenderBackend::clear(Colour4 c) {
    if (capture_) {
        CapturedFrame::Op op;
        op.kind = CapturedFrame::Kind::Clear;
        op.colour = SDL_Color{c.r, c.g, c.b, c.a};
        capture_->ops.push_back(op);
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    // SDL's clear ignores the clip: a clipped clear fills the clip instead.
    if (clipped_ && !SDL_GetRenderTarget(sdl_))
        SDL_RenderFillRect(sdl_, &clip_);
    else
        SDL_RenderClear(sdl_);
}

void SdlRenderBackend::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                     int indexCount, BlendFunc blend) {
    SDL_Texture* t = sdlTexture(texture);
    SDL_BlendMode mode = toSdlBlend(blend);
    const auto* v = reinterpret_cast<const SDL_Vertex*>(vertices);
    if (capture_) {
        CapturedFrame::Op op;
        op.texture = t;
        op.blend = mode;
        op.firstVertex = int(capture_->vertices.size());
        op.vertexCount = vertexCount;
        op.firstIndex = int(capture_->indices.size());
        op.indexCount = indexCount;
        capture_->vertices.insert(capture_->vertices.end(), v, v + vertexCount);
        capture_->indices.insert(capture_->indices.end(), indices, indices + indexCount);
        capture_->ops.push_back(op);
    }
    SDL_SetTextureBlendMode(t, mode);
    SDL_RenderGeometry(sdl_, t, v, vertexCount, indices, indexCount);
}

void SdlRenderBackend::flush() { SDL_RenderFlush(sdl_); }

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

void SdlRenderBackend::present() { SDL_RenderPresent(sdl_); }

SdlRenderBackend* sdlBackend(Renderer& r) { return dynamic_cast<SdlRenderBackend*>(r.backend()); }

SDL_Renderer* sdlRendererOf(Renderer& r) {
    SdlRenderBackend* b = sdlBackend(r);
    return b ? b->sdl() : nullptr;
}

}  // namespace engine
