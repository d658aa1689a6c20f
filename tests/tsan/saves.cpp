// Pictures written on the writer thread under ThreadSanitizer: the main thread draws into render
// textures and saves them (the shared screenshot over and over, looks under fresh names) while
// frames go on, then the game ends with saves still on their way. Any unguarded access is a
// report; the program checks that every save's completion came, on the main thread, with a
// whole file.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Engine.hpp"
#include "engine/PngCheck.hpp"

using namespace engine;
namespace fs = std::filesystem;

int main() {
    fs::path folder = fs::temp_directory_path() / ("saves-tsan-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "looks");
    Files::setWritableFolder(folder.string());
    Director& d = Director::instance();
    d.setOpenGLView(View::createHeadless("tsan", 768, 1024, true));
    d.runWithScene(Scene::create());
    Files::setBackgroundWrites(true);
    const std::thread::id mainThread = std::this_thread::get_id();
    int shots = 0, looks = 0, wrong = 0;
    for (int round = 0; round < 40; ++round) {
        RenderTexture* canvas = RenderTexture::create(96, 64);
        canvas->beginWithClear(float(round) / 40, 0.5f, 0.2f, 1);
        canvas->end();
        canvas->saveToFile("ScreenShot.png", [&](RenderTexture*, const std::string& path, bool ok) {
            wrong += !ok || std::this_thread::get_id() != mainThread || checkPngFile(path) != "";
            ++shots;
        });
        canvas->saveToNewFile(
            (folder / "looks").string(),
            [round](int n) { return "look-" + std::to_string(round % 3) + "-" + std::to_string(n) + ".png"; },
            [&](const std::string& path) {
                wrong += path.empty() || std::this_thread::get_id() != mainThread || checkPngFile(path) != "";
                ++looks;
            });
        d.mainLoop(1.0 / 60);
    }
    // The end, as the host ends: what is on its way is written, then its completions run.
    Files::finishWrites();
    d.runMainThreadCalls();
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder / "looks")) files += checkPngFile(e.path().string()).empty();
    d.reset();
    Files::setBackgroundWrites(false);
    fs::remove_all(folder);
    if (shots != 40 || looks != 40 || files != 40 || wrong != 0) {
        std::fprintf(stderr, "saves_tsan: %d screenshots, %d looks, %d look files, %d wrong\n", shots, looks, files,
                     wrong);
        return 1;
    }
    std::puts("saves_tsan: 40 screenshots and 40 looks written beside the frames");
    return 0;
}
