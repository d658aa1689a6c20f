/*
 * Picks at compile time which codec decodes pictures and encodes PNGs.
 */
#include "engine/Image.hpp"

#include "engine/PictureCodecs.hpp"

namespace engine {

const PictureCodec& pictureCodec() {
#if POMELUNE_PICTURES_STB
    return stbCodec();
#else
    return sdlImageCodec();
#endif
}

}  // namespace engine
