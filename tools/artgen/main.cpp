// artgen OUTDIR: draws every picture into OUTDIR. Exits 1 if any picture could not be written.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "art.hpp"

namespace art {
extern std::filesystem::path g_outDir;
extern std::atomic<int> g_failures;
extern std::atomic<int> g_saved;
}  // namespace art

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTDIR\n");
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
    for (auto fn :
         {art::drawUi, art::drawCloseups, art::drawDressupGirl, art::drawFx, art::drawDesktop, art::drawGallery})
        workers.emplace_back(fn);
    for (auto& t : workers) t.join();
    std::printf("artgen: %d pictures written to %s\n", art::g_saved.load(), argv[1]);
    return art::g_failures.load() == 0 ? 0 : 1;
}
