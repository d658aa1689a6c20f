#include "engine/Renderer.hpp"

#include <SDL_image.h>

#include <cstdio>
#include <fstream>

#include "engine/Files.hpp"
#include "engine/Log.hpp"
#include "engine/PngCheck.hpp"

namespace engine {

SDL_BlendMode toSdlBlend(BlendFunc f) {
    using namespace gl;
    if ((f.src == kDstColor && f.dst == kZero) || (f.src == kZero && f.dst == kSrcColor) ||
        (f.src == kDstColor && f.dst == kOneMinusSrcAlpha))
        // A multiply: transparent parts of the picture leave the target as it was.
        return SDL_BLENDMODE_MUL;
    if (f.dst == kOne) return SDL_BLENDMODE_ADD;
    if (f.src == kOne && f.dst == kZero) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

Texture::~Texture() {
    if (sdl_) SDL_DestroyTexture(sdl_);
}

Renderer::Renderer(SDL_Renderer* sdl, int w, int h) : sdl_(sdl), outW_(w), outH_(h) {}

void Renderer::setOutputSize(int w, int h) {
    outW_ = w;
    outH_ = h;
}

void Renderer::recordTarget(SDL_Texture* t) {
    CapturedFrame::Op op;
    op.kind = CapturedFrame::Kind::Target;
    op.texture = t;
    capture_->ops.push_back(op);
}

void Renderer::recordClear(Colour4 c) {
    CapturedFrame::Op op;
    op.kind = CapturedFrame::Kind::Clear;
    op.colour = SDL_Color{c.r, c.g, c.b, c.a};
    capture_->ops.push_back(op);
}

void Renderer::recordGeometry(SDL_Texture* t, SDL_BlendMode b, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    CapturedFrame::Op op;
    op.texture = t;
    op.blend = b;
    op.firstVertex = int(capture_->vertices.size());
    op.vertexCount = nv;
    op.firstIndex = int(capture_->indices.size());
    op.indexCount = ni;
    capture_->vertices.insert(capture_->vertices.end(), v, v + nv);
    capture_->indices.insert(capture_->indices.end(), idx, idx + ni);
    capture_->ops.push_back(op);
}

void Renderer::beginScreen() {
    targets_.clear();
    drawCalls_ = 0;
    if (!sdl_) return;
    if (capture_) {
        recordTarget(nullptr);
        recordClear(Colour4{0, 0, 0, 255});
    }
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    if (letterboxed()) {
        // The bars, then the design area black as a full screen would be (a clear ignores the
        // clip, so the design area is filled instead).
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, bars_.r, bars_.g, bars_.b, 255);
        SDL_RenderClear(sdl_);
        clipToViewport();
        SDL_Rect area{int(viewport_.minX()), int(viewport_.minY()), int(viewport_.size.width),
                      int(viewport_.size.height)};
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderFillRect(sdl_, &area);
        return;
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
}

bool Renderer::letterboxed() const {
    return !viewport_.empty() && (viewport_.minX() > 0 || viewport_.minY() > 0 || viewport_.size.width < float(outW_) ||
                                  viewport_.size.height < float(outH_));
}

void Renderer::clipToViewport() {
    // Nothing of the scene spills onto the bars; a clear fills only the design area.
    SDL_Rect clip{int(viewport_.minX()), int(viewport_.minY()), int(viewport_.size.width), int(viewport_.size.height)};
    SDL_RenderSetClipRect(sdl_, letterboxed() ? &clip : nullptr);
}

void Renderer::present() {
    if (sdl_) SDL_RenderPresent(sdl_);
}

void Renderer::pushTarget(Texture* target) {
    if (!target) return;
    targets_.push_back({target, target->width_, target->height_});
    if (sdl_ && target->sdl_) {
        if (capture_) recordTarget(target->sdl_);
        SDL_SetRenderTarget(sdl_, target->sdl_);
    }
}

void Renderer::popTarget() {
    if (targets_.empty()) return;
    targets_.pop_back();
    if (!sdl_) return;
    SDL_Texture* t = targets_.empty() ? nullptr : targets_.back().tex->sdl_;
    if (capture_) recordTarget(t);
    SDL_SetRenderTarget(sdl_, t);
    if (!t) clipToViewport();
}

void Renderer::clear(Colour4 c) {
    if (!sdl_) return;
    if (capture_) recordClear(c);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
}

void Renderer::flush() {
    if (sdl_) SDL_RenderFlush(sdl_);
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

bool Renderer::drawable(const SDL_Vertex* v, size_t n) {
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
    ++drawCalls_;
    if (!sdl_ || !tex || !tex->sdl_ || colour.a == 0) return;
    float tw = float(tex->width_), th = float(tex->height_);
    float u0 = uv.minX() / tw, u1 = uv.maxX() / tw;
    // Texture rows run downwards, design y upwards: the top of the picture is v0.
    float vTop = uv.minY() / th, vBottom = uv.maxY() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    SDL_Color c{colour.r, colour.g, colour.b, colour.a};
    SDL_Vertex v[4];
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(corners[i]);
        v[i].position = {p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = {us[i], vs[i]};
    }
    if (!drawable(v, 4)) return;
    static const int idx[6] = {0, 1, 2, 1, 3, 2};
    SDL_BlendMode mode = toSdlBlend(blend);
    if (capture_) recordGeometry(tex->sdl_, mode, v, 4, idx, 6);
    SDL_SetTextureBlendMode(tex->sdl_, mode);
    SDL_RenderGeometry(sdl_, tex->sdl_, v, 4, idx, 6);
}

void Renderer::drawGeometry(Texture* tex, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                            BlendFunc blend) {
    ++drawCalls_;
    if (!sdl_ || !tex || !tex->sdl_ || vertices.empty()) return;
    if (!drawable(vertices.data(), vertices.size())) return;
    SDL_BlendMode mode = toSdlBlend(blend);
    if (capture_)
        recordGeometry(tex->sdl_, mode, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
    SDL_SetTextureBlendMode(tex->sdl_, mode);
    SDL_RenderGeometry(sdl_, tex->sdl_, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

SDL_Surface* Renderer::readPixels(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (sdl_) {
        SDL_RenderFlush(sdl_);
        if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
            log("engine: cannot read pixels: %s", SDL_GetError());
    } else {
        SDL_memset(s->pixels, 0, size_t(s->pitch) * size_t(h));
    }
    return s;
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
    if (renderer_ && renderer_->sdl()) {
        // A loud magenta checker, so a missing picture is seen at once.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    bool on = ((x / 8) + (y / 8)) % 2 == 0;
                    auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                    px[0] = on ? 255 : 40;
                    px[1] = 0;
                    px[2] = on ? 255 : 40;
                    px[3] = 255;
                }
            t->sdl_ = SDL_CreateTextureFromSurface(renderer_->sdl(), s);
            SDL_FreeSurface(s);
        }
    }
    return t;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* t = find(file)) return t;
    std::string path = Files::assetPath(file);
    Texture* t = nullptr;
    // Looked at before the decoder: a damaged or huge picture is refused here.
    std::string why = checkPngFile(path);
    if (!why.empty()) {
        // the placeholder below
    } else if (renderer_ && renderer_->sdl()) {
        SDL_Surface* s = IMG_Load(path.c_str());
        if (s) {
            SDL_Texture* st = SDL_CreateTextureFromSurface(renderer_->sdl(), s);
            if (st) {
                t = new Texture;
                t->sdl_ = st;
                t->width_ = s->w;
                t->height_ = s->h;
            } else {
                why = SDL_GetError();
            }
            SDL_FreeSurface(s);
        } else {
            why = IMG_GetError();
        }
    } else {
        int w = 0, h = 0;
        if (pngSize(path, w, h)) {
            t = new Texture;
            t->width_ = w;
            t->height_ = h;
        } else {
            why = Files::exists(path) ? "not a PNG picture" : "no such file";
        }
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

Texture* TextureCache::createTarget(int w, int h) {
    auto* t = new Texture;
    t->width_ = w;
    t->height_ = h;
    t->name_ = "-";
    if (renderer_ && renderer_->sdl()) {
        t->sdl_ = SDL_CreateTexture(renderer_->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t->sdl_)
            log("engine: cannot make a %dx%d drawing target: %s", w, h, SDL_GetError());
        else {
            SDL_SetTextureBlendMode(t->sdl_, SDL_BLENDMODE_BLEND);
            SDL_Texture* old = SDL_GetRenderTarget(renderer_->sdl());
            SDL_SetRenderTarget(renderer_->sdl(), t->sdl_);
            SDL_SetRenderDrawBlendMode(renderer_->sdl(), SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_->sdl(), 0, 0, 0, 0);
            SDL_RenderClear(renderer_->sdl());
            SDL_SetRenderTarget(renderer_->sdl(), old);
        }
    }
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

size_t TextureCache::trim() {
    if (bytes() <= budget_) return 0;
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
