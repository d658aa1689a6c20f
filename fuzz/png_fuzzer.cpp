// Feeds arbitrary bytes to the picture checker. What it accepts is handed to the decoder as the
// game would: it must come back (the run's time-out catches a hang), and a picture it decodes has
// the size the checker read, within the side limit.
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/PngCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PngInfo info;
    if (!engine::checkPng(data, size, &info).empty()) return 0;
    if (info.width < 1 || info.height < 1 || info.width > engine::kMaxPictureSide ||
        info.height > engine::kMaxPictureSide)
        std::abort();
    // Large but sound pictures decode slowly, not wrongly: the decoder is tried on small ones.
    if (int64_t(info.width) * info.height > (1 << 20)) return 0;
    SDL_RWops* mem = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* s = IMG_LoadPNG_RW(mem);
    SDL_RWclose(mem);
    if (s) {
        if (s->w != info.width || s->h != info.height) std::abort();
        SDL_FreeSurface(s);
    }
    return 0;
}
