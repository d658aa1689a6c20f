// The picture codecs this build holds, by name (pictureCodec() is the one the engine uses).
#pragma once
#include "engine/Image.hpp"

namespace engine {

#if POMELUNE_HAVE_SDL_IMAGE
// SDL_image: the desktop's.
const PictureCodec& sdlImageCodec();
#endif
#if POMELUNE_HAVE_STB
// stb_image and stb_image_write: the browser's.
const PictureCodec& stbCodec();
#endif

}  // namespace engine
