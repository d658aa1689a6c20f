// The frame in which a picture is saved: the main menu's background drawn into a 768 x 1024
// render texture and saved as the shared screenshot, the save written in the frame (as headless)
// and on the writer thread (as in a window), ten saves each; prints the frame's average and
// worst time. Headless, software drawing:
//
//   build/bench/save_frame [ASSET_DIR]        (default: the build's asset folder)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Engine.hpp"

using namespace engine;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path data = fs::temp_directory_path() / ("save-frame-" + std::to_string(::getpid()));
    Files::setWritableFolder(data.string());
    Files::setAssetFolder(argc > 1 ? argv[1] : POMELUNE_BENCH_ASSETS);
    Director& d = Director::instance();
    d.setOpenGLView(View::createHeadless("bench", 768, 1024, true));
    Scene* scene = Scene::create();
    Sprite* background = Sprite::create("MS_bg.png");
    background->setPosition(384, 512);
    scene->addChild(background);
    d.runWithScene(scene);
    d.mainLoop(1.0 / 60);
    for (bool beside : {false, true}) {
        Files::setBackgroundWrites(beside);
        double worst = 0, total = 0;
        const int saves = 10;
        for (int i = 0; i < saves; ++i) {
            RenderTexture* picture = RenderTexture::create(768, 1024);
            picture->begin();
            picture->drawNode(scene);
            picture->end();
            picture->saveToFile("ScreenShot.png", nullptr);
            auto start = std::chrono::steady_clock::now();
            d.mainLoop(1.0 / 60);  // the frame that runs the save
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            total += ms;
            Files::finishWrites();
        }
        std::printf("| %-22s | %6.1f | %6.1f |\n", beside ? "on the writer thread" : "in the frame", total / saves,
                    worst);
    }
    d.reset();
    Files::setBackgroundWrites(false);
    fs::remove_all(data);
}
