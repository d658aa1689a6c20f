// artgen [--art DIR] OUTDIR: draws every picture into OUTDIR. Exits 1 if any picture could not be written.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include "art.hpp"

namespace art {
extern std::filesystem::path g_outDir;
extern std::atomic<int> g_failures;
extern std::atomic<int> g_saved;
extern std::filesystem::path g_recordDir;
extern std::filesystem::path g_artDir;
}  // namespace art

int main(int argc, char** argv) {
    // --art DIR reads the SVG sources from DIR instead of the source tree's art/.
    if (argc >= 3 && std::string_view(argv[1]) == "--art") {
        art::g_artDir = argv[2];
        argc -= 2;
        argv += 2;
    }
    // artgen --record DIR writes what the drawing code draws as cairo's own SVG (and the names of its
    // parts) instead of PNGs: the raw material a drawn picture's SVG source is cleaned from.
    if (argc == 3 && std::string_view(argv[1]) == "--record") {
        art::g_recordDir = argv[2];
        ++argv;
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: artgen [--art DIR] OUTDIR | artgen --record DIR\n");
        return 2;
    }
    art::g_outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(art::g_outDir, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // The groups are independent; draw them side by side.
    std::vector<std::thread> workers;
    for (auto fn : {art::drawUi, art::drawCloseups, art::drawDressupGirl, art::drawDesktop, art::drawSources})
        workers.emplace_back(fn);
    for (auto& t : workers) t.join();
    std::printf("artgen: %d pictures written to %s\n", art::g_saved.load(), argv[1]);
    return art::g_failures.load() == 0 ? 0 : 1;
}
