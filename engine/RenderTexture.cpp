#include "engine/RenderTexture.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/Director.hpp"
#include "engine/Files.hpp"
#include "engine/Log.hpp"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = make<RenderTexture>();
    width = std::max(1, width);
    height = std::max(1, height);
    rt->texture_ = Director::instance().textures().createTarget(width, height);
    rt->setAnchorPoint(Vec2(0.5f, 0.5f));
    rt->setContentSize(Size(float(width), float(height)));
    return rt;
}

void RenderTexture::begin() {
    if (drawing_) return;
    drawing_ = true;
    Director::instance().renderer().pushTarget(texture_.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    auto u = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    Director::instance().renderer().clear(Colour4{u(r), u(g), u(b), u(a)});
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    Director::instance().renderer().popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    bool was = drawing_;
    if (!was) begin();
    auto u = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    Director::instance().renderer().clear(Colour4{u(r), u(g), u(b), u(a)});
    if (!was) end();
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    bool was = drawing_;
    if (!was) begin();
    node->visit(Director::instance().renderer(), Affine::identity());
    if (!was) end();
}

std::vector<uint8_t> RenderTexture::readPixels() {
    std::vector<uint8_t> out;
    Renderer& r = Director::instance().renderer();
    if (!r.drawsPixels()) return out;
    r.pushTarget(texture_.get());
    SDL_Surface* s = r.readPixels(texture_->width(), texture_->height());
    r.popTarget();
    if (!s) return out;
    out.resize(size_t(s->w) * size_t(s->h) * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(s->w) * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return out;
}

bool RenderTexture::writePng(const std::string& fullPath) {
    Renderer& r = Director::instance().renderer();
    SDL_Surface* s = nullptr;
    if (r.drawsPixels()) {
        r.pushTarget(texture_.get());
        s = r.readPixels(texture_->width(), texture_->height());
        r.popTarget();
    } else {
        s = r.readPixels(texture_->width(), texture_->height());  // transparent, of the right size
    }
    if (!s) return false;
    // Encoded in memory first (room for a picture that does not compress at all), then written
    // through a temporary file: a full disk or a failed write is reported, never a half picture.
    std::string png(size_t(s->w) * size_t(s->h) * 4 + size_t(s->h) + (64u << 10), '\0');
    SDL_RWops* mem = SDL_RWFromMem(png.data(), int(png.size()));
    bool ok = mem && IMG_SavePNG_RW(s, mem, 0) == 0;
    std::string why = ok ? "" : IMG_GetError();
    if (mem) {
        png.resize(ok ? size_t(SDL_RWtell(mem)) : 0);
        SDL_RWclose(mem);
    }
    SDL_FreeSurface(s);
    if (ok && !Files::writeFileAtomically(fullPath, png)) {
        ok = false;
        why = "the file could not be written";
    }
    if (!ok) log("engine: cannot write \"%s\": %s", fullPath.c_str(), why.c_str());
    return ok;
}

void RenderTexture::saveToFile(const std::string& fileName, SaveDone done) {
    std::string path = Files::writablePath() + fileName;
    Ptr<RenderTexture> self(this);  // alive until the save has run
    Director::instance().queueAfterRender([self, path, done = std::move(done)] {
        bool ok = self->writePng(path);
        if (done) done(self.get(), path, ok);
    });
}

void RenderTexture::draw(Renderer& renderer, const Affine& world) {
    if (!texture_ || drawing_) return;
    Size s = getContentSize();
    Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({0, s.height}),
                       world.apply({s.width, s.height})};
    Colour4 c;
    c.a = getOpacity();
    renderer.drawQuad(texture_.get(), Rect(0, 0, float(texture_->width()), float(texture_->height())), corners, c,
                      blend_);
}

}  // namespace engine
