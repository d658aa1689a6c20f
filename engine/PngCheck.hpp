// A look at a PNG file's structure before any decoder sees it: the decoder below us trusts what a
// chunk says about itself and can loop for ever on a chunk that claims more bytes than the file
// holds, or allocate gigabytes for a picture that claims to be huge. Only what passes here is
// handed on.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// The largest picture side we decode: 8192 x 8192 RGBA is 256 MiB already.
constexpr int kMaxPictureSide = 8192;
// The largest picture file we read.
constexpr size_t kMaxPictureBytes = 32u << 20;

struct PngInfo {
    int width = 0, height = 0;
};

// Checks a whole PNG in memory: the signature, every chunk's length against what is left of the
// file, every chunk's CRC and type letters, an IHDR first (13 bytes, a side from 1 to
// kMaxPictureSide, a valid depth and colour type), at least one IDAT, IEND last and nothing after
// it. Returns what is wrong, or an empty string for a sound file (then `info` holds its size).
std::string checkPng(const unsigned char* data, size_t size, PngInfo* info = nullptr);

// Reads the file (a regular file only, opened without blocking) and checks it as above. A missing
// file says "no such file". On success the file's bytes are left in `bytes` if given.
std::string checkPngFile(const std::string& path, PngInfo* info = nullptr, std::string* bytes = nullptr);

}  // namespace engine

namespace engine {

// How big the game's pictures may be once decoded. A picture within kMaxPictureSide can still
// be 8192 x 8192 in a few KB of file: each is held to the size the game made it, and a screen to
// a total, so a swapped asset folder cannot take the memory or the time a screen has.
struct PictureBudget {
    // Each picture's size as built, by file name (empty: no list, every picture is "unlisted").
    std::unordered_map<std::string, PngInfo> expected;
    // How many times its built width and height a picture may be: another screen density's set
    // of the same pictures fits, an attack's does not.
    int margin = 2;
    // The largest side of a picture the list does not name.
    int unlistedSide = kMaxPictureSide;
    // Bytes of pictures decoded for one screen, from its start to the next scene change.
    size_t perScene = size_t(256) << 20;
};
// Sets the budget (the game does at launch; any thread may be checking meanwhile).
void setPictureBudget(PictureBudget budget);
// The budget in force (the defaults above until one is set).
std::shared_ptr<const PictureBudget> pictureBudget();
// Whether a picture of this size may be decoded under this name: empty, or why not.
std::string checkPictureSize(const std::string& name, const PngInfo& info);
// What a picture of this size takes decoded (8-bit RGBA).
inline size_t decodedBytes(const PngInfo& info) { return size_t(info.width) * size_t(info.height) * 4; }

}  // namespace engine
