// The picture worker under ThreadSanitizer: the main thread asks for pictures ahead, takes them
// while they are still being decoded, changes scenes (dropping what is left), and resets the
// director in the middle of the work, over and over, with jobs of the game's among the pictures
// (each decodes a picture and hands it back through the main-thread queue). Any unguarded access
// is a report; the program itself checks that every picture taken ahead, or handed back by a job,
// has the pixels of a direct decode.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

bool writeGradient(const fs::path& file, int w, int h, int seed) {
    Image im(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = im.at(x, y);
            px[0] = uint8_t(x * 3 + seed), px[1] = uint8_t(y * 5), px[2] = uint8_t(x ^ y), px[3] = uint8_t(200 + seed);
        }
    std::string png, why;
    if (!pictureCodec().encodePng(im, png, why)) return false;
    std::ofstream(file, std::ios::binary) << png;
    return true;
}

void startView(Director& d) {
    d.setOpenGLView(View::createHeadless("tsan", 768, 1024, true));
    d.runWithScene(Scene::create());
}

}  // namespace

int main() {
    fs::path folder = fs::temp_directory_path() / ("prefetch-tsan-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::string> files;
    for (int i = 0; i < 24; ++i) {
        std::string name = "p" + std::to_string(i) + ".png";
        if (!writeGradient(folder / name, 64 + 13 * i, 48 + 7 * i, i)) return 1;
        files.push_back(name);
    }
    std::ofstream(folder / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    files.push_back("broken.png");
    Files::setAssetFolder(folder.string());

    // What a direct decode gives, to compare with.
    std::vector<Image> direct(files.size());
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        std::string why;
        if (!pictureCodec().decode(Files::assetPath(files[i]), direct[i], why)) return 1;
    }

    long logLines = 0;  // the broken picture's, one each time it is asked for afresh
    setLogSink([&logLines](const std::string&) { ++logLines; });
    Director& d = Director::instance();
    startView(d);
    int rounds = 0, compared = 0, mismatched = 0, placeholders = 0, wrongSize = 0, handed = 0;
    for (int round = 0; round < 300; ++round, ++rounds) {
        TextureCache& cache = d.textures();
        cache.prefetch(files);
        for (size_t i = size_t(round) % 4; i + 1 < files.size(); i += 9) {
            std::string path = Files::assetPath(files[i]);
            const Image* want = &direct[i];
            cache.prefetcher().post([path, want, &d, &handed, &mismatched] {
                auto got = std::make_shared<Image>();
                std::string why;
                pictureCodec().decode(path, *got, why);
                d.runOnMainThread([got, want, &handed, &mismatched] {
                    ++handed;
                    if (got->pixels != want->pixels) ++mismatched;
                });
            });
        }
        // Sometimes at once, sometimes after the worker has had a moment.
        if (round % 3 == 1) std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 7)));
        if (round % 8 == 4) cache.prefetcher().waitIdle();
        if (round % 4 == 0) {
            // Straight from the worker: the same pixels as a direct decode.
            for (size_t i = size_t(round) % 5; i + 1 < files.size(); i += 5) {
                Image ahead;
                std::string why;
                if (cache.prefetcher().take(files[i], ahead, why) != PicturePrefetch::Taken::Picture) continue;
                ++compared;
                if (ahead.width != direct[i].width || ahead.height != direct[i].height ||
                    ahead.pixels != direct[i].pixels)
                    ++mismatched;
            }
        }
        // A scene showing some of them, taken while the worker still runs.
        Scene* next = Scene::create();
        for (size_t i = size_t(round) % 3; i < files.size(); i += 2) {
            Sprite* s = Sprite::create(files[i]);
            next->addChild(s);
            Texture* t = s->getTexture();
            bool broken = i + 1 == files.size();
            if (broken != t->isPlaceholder()) ++placeholders;
            if (!broken && (t->width() != direct[i].width || t->height() != direct[i].height)) ++wrongSize;
        }
        d.replaceScene(next);
        d.mainLoop(1.0 / 60.0);
        cache.setBudget(0);  // so that the next round decodes again
        d.mainLoop(1.0 / 60.0);
        if (round % 10 == 9) {
            // The director reset with work still queued: the worker is joined.
            cache.prefetch(files);
            d.reset();
            startView(d);
        }
    }
    d.reset();
    setLogSink(nullptr);
    fs::remove_all(folder);
    bool ok = mismatched == 0 && placeholders == 0 && wrongSize == 0 && compared > 0 && handed > 0 && logLines > 0;
    std::printf(
        "picture worker: %d rounds, %d pictures compared with a direct decode, %d handed back by jobs, %d differ, %d "
        "wrong placeholders, %d wrong sizes: %s\n",
        rounds, compared, handed, mismatched, placeholders, wrongSize, ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
