// The game's own picture decoder (stb_image, as the browser build has it) on the files named: one
// line each, "PATH<tab>WIDTH HEIGHT SUMS" with two 32-bit sums of the RGBA pixels (FNV-1a, and one
// weighted by each byte's place), or
// "PATH<tab>refused". The page's worker decoder is checked against these.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int w = 0, h = 0, n = 0;
        stbi_uc* px =
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n, 4);
        if (!px) {
            std::printf("%s\trefused\n", argv[i]);
            continue;
        }
        uint32_t fnv = 0x811c9dc5u, placed = 0;
        for (size_t k = 0; k < size_t(w) * size_t(h) * 4; ++k) {
            fnv = (fnv ^ px[k]) * 0x01000193u;
            placed += (uint32_t(px[k]) + 1) * uint32_t(k % 65521 + 1);
        }
        std::printf("%s\t%d %d %08x%08x\n", argv[i], w, h, fnv, placed);
        stbi_image_free(px);
    }
    return 0;
}
