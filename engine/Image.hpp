// Pictures as plain pixels, and the one way files become pixels and pixels become PNG files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: 8-bit RGBA, straight (not premultiplied) alpha, rows from the top, no padding.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    Image() = default;
    // A picture of the given size, every pixel transparent black.
    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

// Reads picture files and writes PNGs. Each build has one (SDL_image on the desktop, stb in the
// browser); the others can be asked for by name where they are built (tests compare them).
class PictureCodec {
public:
    virtual ~PictureCodec() = default;
    // The codec's name, for logs and tests.
    virtual const char* name() const = 0;
    // Decodes a picture held in memory; false with a reason. Pictures are read once, looked at
    // (checkPng), and these very bytes are decoded: no file is opened again behind the check.
    virtual bool decodeBytes(const unsigned char* data, size_t size, Image& out, std::string& why) const = 0;
    // Reads the PNG file at path as the engine reads pictures (a regular file only, checked
    // whole) and decodes its bytes; false with a reason.
    bool decode(const std::string& path, Image& out, std::string& why) const;
    // Encodes a picture as PNG bytes (alpha kept); false with a reason.
    virtual bool encodePng(const Image& image, std::string& png, std::string& why) const = 0;
};

// The build's codec.
const PictureCodec& pictureCodec();

}  // namespace engine
