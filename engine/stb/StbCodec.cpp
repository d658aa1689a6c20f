// Pictures through stb_image and stb_image_write: header-only, so they build for the browser too.
#include <cstdint>
#include <cstdio>

#include "engine/Image.hpp"
#include "engine/PictureCodecs.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

// Called by stb_image_write with encoded bytes; context is the std::string that encodePng passes
// in, and the bytes go on its end.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

class StbCodec : public PictureCodec {
public:
    const char* name() const override { return "stb"; }

    // On failure, out keeps what it held and why says what went wrong; out is replaced only once
    // the decode has succeeded.
    bool decodeBytes(const unsigned char* data, size_t size, Image& out, std::string& why) const override {
        int w = 0, h = 0, channels = 0;
        // stb takes the length as an int, so a larger size would not survive the cast below.
        if (size > size_t(INT32_MAX)) {
            why = "too large to hand over";
            return false;
        }
        // The final 4 asks for RGBA whatever the file holds, so channels, the file's own count, is
        // not needed afterwards.
        stbi_uc* px = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
        if (!px) {
            why = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
            return false;
        }
        // Copied straight from the decoder's pixels: a picture first cleared, then overwritten,
        // costs a second pass over every byte.
        out = Image();
        out.width = w;
        out.height = h;
        // Widened before multiplying, so the byte count is worked out in size_t: 640 x 480 gives
        // 1,228,800.
        out.pixels.assign(px, px + size_t(w) * size_t(h) * 4);
        stbi_image_free(px);
        return true;
    }

    bool encodePng(const Image& image, std::string& png, std::string& why) const override {
        png.clear();
        // Emptiness is tested first, so the encoder never runs without pixels. The last argument
        // is the row length in bytes: 2560 for a width of 640.
        if (image.empty() || !stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 4,
                                                     image.pixels.data(), image.width * 4)) {
            why = "the PNG encoder failed";
            png.clear();
            return false;
        }
        return true;
    }
};

}  // namespace

const PictureCodec& stbCodec() {
    // Built once, at the first call; it has no fields, so all callers can share it.
    static const StbCodec codec;
    return codec;
}

}  // namespace engine
