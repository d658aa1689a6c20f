// A look at a PNG file's structure before any decoder sees it: the decoder below us trusts what a
// chunk says about itself and can loop for ever on a chunk that claims more bytes than the file
// holds, or allocate gigabytes for a picture that claims to be huge. Only what passes here is
// handed on.
#pragma once
#include <cstddef>
#include <string>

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
