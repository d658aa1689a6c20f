// An off-screen RGBA picture that nodes can be drawn into; also a node that shows it.
#pragma once
#include <functional>
#include <string>

#include "engine/Node.hpp"
#include "engine/Renderer.hpp"

namespace engine {

class RenderTexture : public Node {
public:
    // The completion of a save: the render texture, the full path, and whether the file was written.
    using SaveDone = std::function<void(RenderTexture*, const std::string& fullPath, bool written)>;

    // width x height pixels, 8 bits per channel with alpha; starts transparent.
    static RenderTexture* create(int width, int height);

    // Starts drawing into the picture (keeping what it holds) until end().
    void begin();
    // Starts drawing after clearing to a colour (0..1 each).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears to a colour at once.
    void clear(float r, float g, float b, float a);
    // Draws a node (and its children) into the picture with the node's own parent-relative
    // transform: a point (x, y) of the node's parent lands on pixel (x, y) from the bottom left.
    // Call between begin() and end().
    void drawNode(Node* node);
    // Queues a PNG save into the writable folder for the next render pass, then calls done with the
    // full path. The render texture keeps itself alive until then.
    void saveToFile(const std::string& fileName, SaveDone done);
    // Writes the PNG now; returns whether it was written.
    bool writePng(const std::string& fullPath);
    // Saves the picture as it is now as a PNG under the first free name nameFor(1), nameFor(2)...
    // in `folder` (Files::writeNewFile: never over a file, never a partial one), then calls done
    // on the main thread with the full path (empty if it could not be written).
    using NewFileDone = std::function<void(const std::string& fullPath)>;
    void saveToNewFile(const std::string& folder, std::function<std::string(int)> nameFor, NewFileDone done);
    // The picture's pixels as RGBA rows from the top (empty when nothing is drawn).
    std::vector<uint8_t> readPixels();
    // The same as a picture (transparent when nothing is drawn).
    Image readImage();

    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    void draw(Renderer& renderer, const Affine& world) override;
    const char* kind() const override { return "canvas"; }

private:
    Ptr<Texture> texture_;
    BlendFunc blend_;
    bool drawing_ = false;
};

}  // namespace engine
