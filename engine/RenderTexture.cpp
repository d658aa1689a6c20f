#include "engine/RenderTexture.hpp"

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
    // A second begin is ignored, not counted, so the first end closes the pass.
    if (drawing_) return;
    drawing_ = true;
    Director::instance().renderer().pushTarget(texture_.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut
    // to 255.
    auto u = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    Director::instance().renderer().clear(Colour4{u(r), u(g), u(b), u(a)});
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    // This pops whatever target is on top, so passes nested across several render textures must
    // end in reverse order.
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

Image RenderTexture::readImage() {
    Renderer& r = Director::instance().renderer();
    if (!r.drawsPixels()) return Image(texture_->width(), texture_->height());  // transparent, of the right size
    r.pushTarget(texture_.get());
    Image out = r.readPixels(texture_->width(), texture_->height());
    r.popTarget();
    return out;
}

std::vector<uint8_t> RenderTexture::readPixels() {
    if (!Director::instance().renderer().drawsPixels()) return {};
    return readImage().pixels;
}

namespace {

// Encoded in memory first, then written through a temporary file: a full disk or a failed write
// is reported, never a half picture. Any thread: it touches only the picture it is given, and
// says what went wrong rather than logging it (the log is the main thread's).
std::string writePicture(const Image& picture, const std::string& fullPath) {
    std::string png, why;
    if (!pictureCodec().encodePng(picture, png, why)) return why.empty() ? "cannot encode" : why;
    if (!Files::writeFileAtomically(fullPath, png)) return "the file could not be written";
    return {};
}

void sayNotWritten(const std::string& fullPath, const std::string& why) {
    if (!why.empty()) log("engine: cannot write \"%s\": %s", fullPath.c_str(), why.c_str());
}

// Runs `finish` on the main thread: at once when the writing was done there, else at the next
// frame's start. It is moved, never copied, so what it holds is never counted on another thread.
void onMainThread(std::function<void()> finish) {
    if (!Files::backgroundWrites()) {
        finish();
        return;
    }
    Director::instance().runOnMainThread(std::move(finish));
}

}  // namespace

bool RenderTexture::writePng(const std::string& fullPath) {
    std::string why = writePicture(readImage(), fullPath);
    sayNotWritten(fullPath, why);
    return why.empty();
}

void RenderTexture::saveToFile(const std::string& fileName, SaveDone done) {
    std::string path = Files::writablePath() + fileName;
    Ptr<RenderTexture> self(this);  // alive until the save has run
    Director::instance().queueAfterRender([self, path, done = std::move(done)]() mutable {
        auto picture = std::make_shared<Image>(self->readImage());
        // Encoding and writing take tens of milliseconds: beside the frame loop in a window.
        auto finish = std::make_shared<std::function<void(const std::string&)>>(
            [self = std::move(self), path, done = std::move(done)](const std::string& why) mutable {
                sayNotWritten(path, why);
                if (done) done(self.get(), path, why.empty());
                self = Ptr<RenderTexture>();
            });
        Files::later([picture, path, finish]() mutable {
            std::string why = writePicture(*picture, path);
            onMainThread([finish, why] { (*finish)(why); });
        });
    });
}

void RenderTexture::saveToNewFile(const std::string& folder, std::function<std::string(int)> nameFor,
                                  NewFileDone done) {
    auto picture = std::make_shared<Image>(readImage());
    Files::later([picture, folder, nameFor = std::move(nameFor), done = std::move(done)]() mutable {
        std::string png, why, path;
        if (pictureCodec().encodePng(*picture, png, why)) path = Files::writeNewFile(folder, nameFor, png, &why);
        onMainThread([done = std::move(done), folder, path, why] {
            if (path.empty()) log("engine: cannot write a picture in \"%s\": %s", folder.c_str(), why.c_str());
            if (done) done(path);
        });
    });
}

void RenderTexture::draw(Renderer& renderer, const Affine& world) {
    // While a pass is open the picture is the target, so a tree that contains this node does not
    // sample the picture it is drawing into.
    if (!texture_ || drawing_) return;
    Size s = getContentSize();
    // Bottom left, bottom right, top left, top right: the order in which drawQuad pairs corners
    // with picture coordinates.
    Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({0, s.height}),
                       world.apply({s.width, s.height})};
    Colour4 c;
    c.a = getOpacity();
    renderer.drawQuad(texture_.get(), Rect(0, 0, float(texture_->width()), float(texture_->height())), corners, c,
                      blend_);
}

}  // namespace engine
