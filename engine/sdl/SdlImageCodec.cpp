// Pictures through SDL_image: any format it reads, PNGs written through its encoder.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/Image.hpp"
#include "engine/PictureCodecs.hpp"

namespace engine {
namespace {

// One picture at a time: SDL keeps its pixel formats in a shared list behind a lock of its own,
// which the thread checker cannot see, so the picture worker, the writer thread and the main
// thread take turns here (a picture decoded on the spot waits at most for the one in hand).
std::mutex& oneAtATime() {
    static std::mutex lock;
    return lock;
}

class SdlImageCodec : public PictureCodec {
public:
    const char* name() const override { return "SDL_image"; }

    bool decodeBytes(const unsigned char* data, size_t size, Image& out, std::string& why) const override {
        std::lock_guard<std::mutex> lock(oneAtATime());
        SDL_RWops* mem = size <= size_t(INT32_MAX) ? SDL_RWFromConstMem(data, int(size)) : nullptr;
        if (!mem) {
            why = "too large to hand over";
            return false;
        }
        // Only the PNG reader: the bytes were checked as a PNG.
        SDL_Surface* loaded = IMG_LoadTyped_RW(mem, 1, "PNG");
        if (!loaded) {
            why = IMG_GetError();
            return false;
        }
        SDL_Surface* s = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                             ? loaded
                             : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!s) {
            why = SDL_GetError();
            SDL_FreeSurface(loaded);
            return false;
        }
        out = Image(s->w, s->h);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(out.at(0, y), static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                        size_t(s->w) * 4);
        if (s != loaded) SDL_FreeSurface(s);
        SDL_FreeSurface(loaded);
        return true;
    }

    bool encodePng(const Image& image, std::string& png, std::string& why) const override {
        std::lock_guard<std::mutex> lock(oneAtATime());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            why = SDL_GetError();
            return false;
        }
        // Room for a picture that does not compress at all.
        png.assign(size_t(image.width) * size_t(image.height) * 4 + size_t(image.height) + (64u << 10), '\0');
        SDL_RWops* mem = SDL_RWFromMem(png.data(), int(png.size()));
        bool ok = mem && IMG_SavePNG_RW(s, mem, 0) == 0;
        if (!ok) why = IMG_GetError();
        png.resize(ok ? size_t(SDL_RWtell(mem)) : 0);
        if (mem) SDL_RWclose(mem);
        SDL_FreeSurface(s);
        return ok;
    }
};

}  // namespace

const PictureCodec& sdlImageCodec() {
    static const SdlImageCodec codec;
    return codec;
}

}  // namespace engine
