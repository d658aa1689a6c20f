/*
 * Loads a PNG by checking the file and then decoding the very bytes the check read, with the one
 * codec that a build-time switch picks.
 */
#include "engine/Image.hpp"

#include "engine/PictureCodecs.hpp"
#include "engine/PngCheck.hpp"

namespace engine {

bool PictureCodec::decode(const std::string& path, Image& out, std::string& why) const {
    std::string bytes;
    why = checkPngFile(path, nullptr, &bytes);
    if (!why.empty()) return false;
    return decodeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out, why);
}

const PictureCodec& pictureCodec() {
#if POMELUNE_PICTURES_STB
    return stbCodec();
#else
    return sdlImageCodec();
#endif
}

}  // namespace engine
