// A node that shows a picture, from a file or from a named frame of a sheet.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/Node.hpp"
#include "engine/Renderer.hpp"

namespace engine {

class Sprite : public Node {
public:
    // From a picture file (decoded once through the texture cache).
    static Sprite* create(const std::string& file);
    // From a frame of a sheet loaded into the frame cache; null if there is no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frame);
    // Showing the whole of a texture.
    static Sprite* createWithTexture(Texture* texture);

    // Swaps the picture by file name; the sprite takes the new picture's size.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The file (or frame) name the sprite shows.
    const std::string& getFileName() const { return file_; }
    // The part of the texture shown, in texture pixels (origin top left).
    void setTextureRect(const Rect& r);
    const Rect& getTextureRect() const { return rect_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    // Blend function as GL factors; straight alpha by default.
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    // Tint multiplied into the picture.
    void setColour(Colour4 c) { colour_ = c; }

    void draw(Renderer& renderer, const Affine& world) override;
    const char* kind() const override { return "sprite"; }
    std::string label() const override { return file_.empty() ? "-" : file_; }

private:
    Ptr<Texture> texture_;
    std::string file_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_;
    Colour4 colour_;
};

// Frames of sprite sheets by name.
class SpriteFrameCache {
public:
    struct Frame {
        Ptr<Texture> texture;
        Rect rect;
    };
    // Reads a frame list (.plist) and cuts its frames from imageFile. False if unreadable.
    bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& imageFile);
    // Frames from plist text already read (the reader of the file above).
    bool addSpriteFramesFromText(const std::string& plistText, Texture* texture);
    const Frame* find(const std::string& name) const;
    size_t count() const { return frames_.size(); }
    void clear() { frames_.clear(); }

private:
    std::unordered_map<std::string, Frame> frames_;
};

}  // namespace engine
