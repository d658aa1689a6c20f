/*
 * Walks a PNG held in memory chunk by chunk, testing lengths and CRCs without inflating any
 * pixels, and reports the first thing wrong as text, an empty string meaning it passed.
 * checkPngFile puts a file read in front of that walk. The width and height it yields then go to
 * checkPictureSize, which holds them against the current budget, so the structure check has to run
 * first. The budget is a shared pointer to a const object, swapped and copied under one mutex.
 */
#include "engine/PngCheck.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/Files.hpp"

namespace engine {
namespace {

// Eight tables, so the CRC takes eight bytes a step: every picture is read through it before it
// is decoded, so it has to keep up with the decoder.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;
const CrcTables& crcTables() {
    // Filled on the first call; C++ makes the initialisation of a local static thread-safe, so two
    // threads may arrive here together.
    static const CrcTables tables = [] {
        CrcTables t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // The CRC-32 polynomial with its bits reversed, to match a register that shifts right,
            // lowest bit first.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        // t[k][n] is what byte n contributes once k zero bytes have followed it, so each table is
        // the one before pushed through one more zero byte. t[0] must be complete first.
        for (int k = 1; k < 8; ++k)
            for (uint32_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
        return t;
    }();
    return tables;
}

uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The CRC-32 a PNG chunk carries, over its type and data.
uint32_t crc32(const unsigned char* p, size_t n) {
    const CrcTables& t = crcTables();
    uint32_t c = 0xFFFFFFFFu;
    for (; n >= 8; p += 8, n -= 8) {
        // The running CRC mixes into the first four bytes only. Byte 0 has seven more bytes after
        // it in this step and so uses t[7]; byte 7 has none and uses t[0].
        uint32_t one = le32(p) ^ c, two = le32(p + 4);
        c = t[7][one & 0xFF] ^ t[6][(one >> 8) & 0xFF] ^ t[5][(one >> 16) & 0xFF] ^ t[4][one >> 24] ^ t[3][two & 0xFF] ^
            t[2][(two >> 8) & 0xFF] ^ t[1][(two >> 16) & 0xFF] ^ t[0][two >> 24];
    }
    for (; n > 0; ++p, --n) c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The bit depths each colour type allows.
bool depthFits(unsigned colour, unsigned depth) {
    switch (colour) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        // Palette indices: a palette has at most 256 entries, so 16 bits is not allowed.
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

std::string chunkName(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

}  // namespace

std::string checkPng(const unsigned char* data, size_t size, PngInfo* info) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return "not a PNG picture";
    size_t at = 8;
    bool header = false, pixels = false;
    int w = 0, h = 0;
    char buf[160];
    while (true) {
        // Twelve bytes is a chunk with no data: length, type and CRC. `at` never passes `size`, so
        // the subtraction cannot wrap.
        if (size - at < 12) return "cut short: the file ends before its IEND chunk";
        const unsigned char* chunk = data + at;
        uint32_t length = be32(chunk);
        const unsigned char* type = chunk + 4;
        if (!isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) || !isLetter(type[3]))
            return "damaged: a chunk type at byte " + std::to_string(at + 4) + " is not four letters";
        std::string name = chunkName(type);
        // Length, type, data, CRC: the data must fit in what is left.
        if (uint64_t(length) > uint64_t(size - at - 12)) {
            std::snprintf(buf, sizeof buf, "damaged: chunk %s at byte %zu claims %u bytes, the file has %zu left",
                          name.c_str(), at, length, size - at - 12);
            return buf;
        }
        // Reading this far relies on the length test above. For a 13-byte IHDR the CRC covers 17
        // bytes and is stored 21 bytes into the chunk.
        if (crc32(type, size_t(length) + 4) != be32(type + 4 + length)) {
            std::snprintf(buf, sizeof buf, "damaged: chunk %s at byte %zu fails its CRC", name.c_str(), at);
            return buf;
        }
        const unsigned char* body = type + 4;
        if (!header) {
            // The length test also guards the reads up to body[12] below.
            if (name != "IHDR" || length != 13) return "damaged: the first chunk is not a 13-byte IHDR";
            uint32_t W = be32(body), H = be32(body + 4);
            unsigned depth = body[8], colour = body[9];
            if (W == 0 || H == 0) return "damaged: the picture claims a side of 0";
            // Compared while still unsigned: a side of 0x80000000 or more would not fit the int it
            // is converted to below.
            if (W > uint32_t(kMaxPictureSide) || H > uint32_t(kMaxPictureSide)) {
                std::snprintf(buf, sizeof buf, "too large: %u x %u, the limit is %d on a side", W, H, kMaxPictureSide);
                return buf;
            }
            // Bytes 10 and 11 are the compression and filter methods, where PNG defines only 0;
            // byte 12 is interlacing, 0 or 1.
            if (!depthFits(colour, depth) || body[10] != 0 || body[11] != 0 || body[12] > 1)
                return "damaged: the IHDR names no valid pixel format";
            w = int(W);
            h = int(H);
            header = true;
        } else if (name == "IHDR") {
            return "damaged: a second IHDR";
        } else if (name == "IDAT") {
            pixels = true;
        } else if (name == "IEND") {
            if (!pixels) return "damaged: no IDAT before the IEND";
            if (at + 12 + length != size) return "damaged: bytes after the IEND chunk";
            // Written only on success, so a refused picture leaves the caller's `info` as it was.
            if (info) *info = PngInfo{w, h};
            return {};
        }
        // Chunk types not named above also end up here, with only their letters, length and CRC
        // checked. After a 13-byte IHDR, `at` goes from 8 to 33.
        at += 12 + size_t(length);
    }
}

std::string checkPngFile(const std::string& path, PngInfo* info, std::string* bytes) {
    std::string data, why;
    if (!Files::readFile(path, data, kMaxPictureBytes, &why)) return why;
    std::string wrong = checkPng(reinterpret_cast<const unsigned char*>(data.data()), data.size(), info);
    if (wrong.empty() && bytes) *bytes = std::move(data);
    return wrong;
}

}  // namespace engine

namespace engine {
namespace {
// Guards the pointer alone; the budget behind it is const once published and is read without the
// lock.
std::mutex g_budgetLock;
std::shared_ptr<const PictureBudget> g_budget = std::make_shared<const PictureBudget>();
}  // namespace

void setPictureBudget(PictureBudget budget) {
    auto made = std::make_shared<const PictureBudget>(std::move(budget));
    std::lock_guard<std::mutex> hold(g_budgetLock);
    g_budget = std::move(made);
}

std::shared_ptr<const PictureBudget> pictureBudget() {
    std::lock_guard<std::mutex> hold(g_budgetLock);
    return g_budget;
}

std::string checkPictureSize(const std::string& name, const PngInfo& info) {
    // One snapshot for the whole check: a budget set meanwhile cannot mix its limits with these,
    // and `made` below stays valid.
    auto budget = pictureBudget();
    char buf[200];
    auto it = budget->expected.find(name);
    if (it == budget->expected.end()) {
        if (info.width <= budget->unlistedSide && info.height <= budget->unlistedSide) return {};
        std::snprintf(buf, sizeof buf, "too large: %d x %d, a picture the game does not list is at most %d on a side",
                      info.width, info.height, budget->unlistedSide);
        return buf;
    }
    const PngInfo& made = it->second;
    // Each side is tested on its own. With a margin of 2, a picture made 100 x 50 passes at 200 x
    // 100 and is refused at 201 x 100.
    const long most = long(budget->margin);
    if (long(info.width) <= most * made.width && long(info.height) <= most * made.height) return {};
    std::snprintf(buf, sizeof buf, "too large: %d x %d where the game made it %d x %d (at most %ld x %ld)", info.width,
                  info.height, made.width, made.height, most * made.width, most * made.height);
    return buf;
}

}  // namespace engine
