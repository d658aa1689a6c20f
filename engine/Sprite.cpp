/*
 * Draws a picture as one textured quad and keeps named cut-outs of sheets from which such pictures
 * can be made. Each way of giving a sprite its picture ends in setTextureRect(), which makes the
 * node's content size equal to the part shown, and draw() then builds the quad from that size. A
 * sheet has to be read into the frame cache before createWithSpriteFrameName() can find its names
 * in the Director's cache.
 */
#include "engine/Sprite.hpp"

#include <cstdio>

#include "engine/Director.hpp"
#include "engine/Files.hpp"
#include "engine/Log.hpp"
#include "engine/Plist.hpp"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    auto* s = make<Sprite>();
    s->setAnchorPoint(Vec2(0.5f, 0.5f));
    s->setTexture(file);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = make<Sprite>();
    s->setAnchorPoint(Vec2(0.5f, 0.5f));
    s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    const SpriteFrameCache::Frame* f = Director::instance().frames().find(name);
    if (!f) {
        log("engine: no sprite frame \"%s\"", name.c_str());
        return nullptr;
    }
    auto* s = make<Sprite>();
    s->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The fields are set directly because setTexture() would store the sheet's own name and show
    // the whole sheet instead of this frame.
    s->texture_ = f->texture;
    s->file_ = name;
    s->setTextureRect(f->rect);
    return s;
}

void Sprite::setTexture(const std::string& file) {
    Texture* t = Director::instance().textures().addImage(file);
    texture_ = t;
    file_ = file;
    setTextureRect(Rect(0, 0, float(t->width()), float(t->height())));
}

// Null is allowed: the name and rectangle become empty, the content size follows the empty
// rectangle, and draw() then shows nothing.
void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    file_ = texture ? texture->name() : std::string();
    setTextureRect(texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect());
}

void Sprite::setTextureRect(const Rect& r) {
    rect_ = r;
    setContentSize(r.size);
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    if (!texture_) return;
    Size s = getContentSize();
    // Corners go origin, along x, along y, then the opposite one, each taken through the world
    // transform, so rotation and scale are already in them.
    Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({0, s.height}),
                       world.apply({s.width, s.height})};
    Colour4 c = colour_;
    // The two alphas multiply as fractions of 255, rounded down: tint 128 at opacity 128 gives
    // 16384 / 255 = 64. Working in unsigned keeps the product from being cut to a byte.
    c.a = static_cast<uint8_t>((unsigned(c.a) * getOpacity()) / 255);
    renderer.drawQuad(texture_.get(), rect_, corners, c, blend_, flipX_, flipY_);
}

// --- frame cache -------------------------------------------------------------------------------
namespace {
// "{{x,y},{w,h}}" or "{x,y}" into numbers.
int readNumbers(const std::string& s, float* out, int max) {
    // Braces, commas and spaces are stepped over one at a time, so "{{2,4},{30,40}}" gives 2, 4,
    // 30, 40 and returns 4. Reading stops at max, which keeps out within its bounds.
    int n = 0;
    const char* p = s.c_str();
    while (*p && n < max) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out[n++] = std::strtof(p, &end);
            // With no number after a sign or dot strtof does not advance, and the loop would stand
            // still here.
            if (end == p) break;
            p = end;
        } else {
            ++p;
        }
    }
    return n;
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& imageFile) {
    std::string text;
    // The list is read before the picture is loaded, so an unreadable list costs no texture.
    if (!Files::readFile(Files::assetPath(plistFile), text)) {
        if (!Files::assetFolderMissing()) log("engine: cannot read frame list \"%s\"", plistFile.c_str());
        return false;
    }
    Texture* t = Director::instance().textures().addImage(imageFile);
    if (!addSpriteFramesFromText(text, t)) {
        log("engine: frame list \"%s\" is not a readable list of frames", plistFile.c_str());
        return false;
    }
    return true;
}

// False means the text has no dictionary of frames. A single unusable entry is only skipped, so
// true can still mean that nothing was added.
bool SpriteFrameCache::addSpriteFramesFromText(const std::string& text, Texture* texture) {
    PlistValue root;
    if (!parsePlist(text, root) || !root.isDict()) return false;
    const PlistValue* frames = root.get("frames");
    if (!frames || !frames->isDict()) return false;
    for (const auto& [name, f] : frames->dict) {
        if (!f.isDict()) continue;
        Rect r;
        float v[4];
        // The rectangle is sought in three layouts: a "frame" string, a "textureRect" string, then
        // separate number fields. A string counts only if it yields four numbers; otherwise the
        // next layout is tried.
        if (const PlistValue* fr = f.get("frame"); fr && readNumbers(fr->str, v, 4) == 4) {
            r = Rect(v[0], v[1], v[2], v[3]);
        } else if (const PlistValue* tr = f.get("textureRect"); tr && readNumbers(tr->str, v, 4) == 4) {
            r = Rect(v[0], v[1], v[2], v[3]);
        } else if (f.get("x") && f.get("width")) {
            r = Rect(float(f.number("x")), float(f.number("y")), float(f.number("width")), float(f.number("height")));
        } else {
            continue;
        }
        bool rotated = f.boolean("rotated") || f.boolean("textureRotated");
        if (rotated) {
            log("engine: frame \"%s\" is stored rotated, which is not supported; skipped", name.c_str());
            continue;
        }
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        // A name already in the cache is overwritten, so with two sheets sharing a name the later
        // one wins.
        frames_[name] = Frame{texture, r};
    }
    return true;
}

// The pointer leads into the map. Adding other names leaves it valid, adding the same name changes
// what it shows, and clear() ends it.
const SpriteFrameCache::Frame* SpriteFrameCache::find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

}  // namespace engine
