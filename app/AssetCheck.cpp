#include "app/AssetCheck.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "core/Strings.hpp"
#include "engine/Files.hpp"
#include "engine/Plist.hpp"
#include "engine/PngCheck.hpp"
#include "engine/Text.hpp"

using namespace engine;

namespace {

bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t le32(const unsigned char* p) {
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

// RIFF chunks, each of the size it claims, up to and including a data chunk.
bool wavWhole(const std::string& data) {
    auto* d = reinterpret_cast<const unsigned char*>(data.data());
    if (data.size() < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return false;
    // The RIFF size leaves out the first 8 bytes, so a 44-byte file states 36. The sum is 64-bit
    // so that a huge claim cannot wrap round to a small one.
    if (uint64_t(le32(d + 4)) + 8 > data.size()) return false;
    size_t at = 12;
    bool format = false;
    while (at + 8 <= data.size()) {
        uint64_t size = le32(d + at + 4);
        if (at + 8 + size > data.size()) return false;
        if (std::memcmp(d + at, "fmt ", 4) == 0) format = true;
        if (std::memcmp(d + at, "data", 4) == 0) return format;
        // An odd-sized chunk is followed by a pad byte: size 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size_t(size) + (size & 1);
    }
    return false;
}

// MPEG audio layer III frames back to back, the last one ending where the file (or its closing
// ID3v1 tag) ends. Other layers are not judged.
// UTF-8 text with no control characters but line breaks and tabs, ending with a line break as
// every text file of the game does (a file cut short almost never ends on one).
bool textWhole(const std::string& data) {
    if (data.empty() || data.back() != '\n') return false;
    for (char32_t c : decodeUtf8(data))
        if (c == 0xfffd || (c < 0x20 && c != '\n' && c != '\r' && c != '\t')) return false;
    return true;
}

bool mp3Whole(const std::string& data) {
    static const int kRateV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRateV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int kSamples[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    auto* d = reinterpret_cast<const unsigned char*>(data.data());
    size_t at = 0, end = data.size();
    if (end >= 10 && std::memcmp(d, "ID3", 3) == 0) {
        size_t tag =
            (size_t(d[6] & 0x7f) << 21) | (size_t(d[7] & 0x7f) << 14) | (size_t(d[8] & 0x7f) << 7) | (d[9] & 0x7f);
        at = 10 + tag + ((d[5] & 0x10) ? 10 : 0);
    }
    if (end >= at + 128 && std::memcmp(d + end - 128, "TAG", 3) == 0) end -= 128;
    // An encoder's tag in the first frame ("Xing", or "Info" for a constant rate) may say how many
    // frames and bytes follow it: a file cut short on a frame's edge is caught by those.
    long taggedFrames = -1, taggedBytes = -1;
    if (at + 4 <= end && (be32(d + at) & 0xFFE00000u) == 0xFFE00000u) {
        uint32_t h = be32(d + at);
        bool mpeg1 = ((h >> 19) & 3) == 3, mono = ((h >> 6) & 3) == 3;
        size_t tag = at + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
        if (tag + 16 <= end && (std::memcmp(d + tag, "Xing", 4) == 0 || std::memcmp(d + tag, "Info", 4) == 0)) {
            uint32_t flags = be32(d + tag + 4);
            size_t field = tag + 8;
            if (flags & 1) taggedFrames = long(be32(d + field)), field += 4;
            if (flags & 2) taggedBytes = long(be32(d + field));
        }
    }
    const size_t first = at;
    int frames = 0;
    while (at + 4 <= end) {
        uint32_t h = be32(d + at);
        if ((h & 0xFFE00000u) != 0xFFE00000u) return false;
        int version = (h >> 19) & 3, layer = (h >> 17) & 3, rate = (h >> 12) & 15, sample = (h >> 10) & 3;
        int pad = (h >> 9) & 1;
        if (version == 1 || layer == 0 || sample == 3) return false;
        if (layer != 1) return true;  // not layer III: not ours to judge
        int kbps = version == 3 ? kRateV1[rate] : kRateV2[rate];
        if (kbps == 0) return false;
        size_t length = size_t((version == 3 ? 144000 : 72000) * kbps / kSamples[version][sample] + pad);
        if (length < 4 || at + length > end) return false;
        at += length;
        ++frames;
    }
    if (taggedFrames >= 0 && taggedFrames != frames - 1 && taggedFrames != frames) return false;
    if (taggedBytes >= 0 && size_t(taggedBytes) != end - first && size_t(taggedBytes) != data.size()) return false;
    return frames > 0 && at == end;
}

}  // namespace

bool assetLooksWhole(const std::string& path, std::string& why) {
    if (!Files::exists(path)) {
        why = "missing";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0) {
        why = "empty";
        return false;
    }
    if (endsWith(path, ".png")) {
        // The same look the picture gets before it is decoded: every chunk, every CRC, the size
        // against the one the game drew it at.
        PngInfo info;
        why = checkPngFile(path, &info);
        if (why.empty()) why = checkPictureSize(std::filesystem::path(path).filename().string(), info);
        return why.empty();
    }
    std::string data;
    if (!Files::readFile(path, data, 64u << 20, &why)) return false;
    if (data.empty()) {
        why = "empty";
        return false;
    }
    bool ok = true;
    if (endsWith(path, ".plist")) {
        PlistValue root;
        ok = parsePlist(data, root);
    } else if (endsWith(path, ".wav")) {
        ok = wavWhole(data);
    } else if (endsWith(path, ".mp3")) {
        ok = mp3Whole(data);
    } else if (endsWith(path, ".txt")) {
        // The words and the font's tables: text, and a font size's table whole.
        ok = textWhole(data);
        FontFace face;
        std::string ignored;
        std::string name = std::filesystem::path(path).filename().string();
        if (ok && name.rfind(std::string(kTextFont) + "_", 0) == 0) ok = FontFace::parse(data, face, ignored);
    }
    if (!ok) why = "damaged";
    return ok;
}
