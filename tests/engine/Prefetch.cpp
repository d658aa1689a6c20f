// Pictures decoded ahead on the engine's worker: the same pixels as decoding them on the spot, the
// same log line and placeholder for a bad file, nothing kept past the scene change they were for,
// and a worker that stops with the director.
#include <fstream>

#include "tests/engine/Fixture.hpp"

namespace enginetest {
namespace {

class PrefetchTest : public PixelTest {
protected:
    TextureCache& cache() { return d.textures(); }
    void prefetchAndWait(const std::vector<std::string>& files) {
        cache().prefetch(files);
        cache().prefetcher().waitIdle();
    }
    // A picture whose every pixel differs: a shifted or swapped channel shows.
    void writeGradient(const fs::path& file, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                px[0] = uint8_t(x * 7), px[1] = uint8_t(y * 11), px[2] = uint8_t(x + y), px[3] = uint8_t(255 - x);
            }
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    int logsWith(const std::string& text) const {
        int n = 0;
        for (const std::string& l : logs) n += l.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(PrefetchTest, GivesThePicturesADirectDecodeGivesAndLeavesOnlyTheUploadToTheMainThread) {
    writeGradient(assets / "gradient.png", 37, 23);
    writeGradient(assets / "wide.png", 300, 2);
    const std::vector<std::string> files = {"gradient.png", "wide.png", "red16.png", "white8.png"};
    prefetchAndWait(files);
    EXPECT_EQ(cache().prefetcher().pending(), files.size());
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        Image direct, ahead;
        std::string why;
        ASSERT_TRUE(pictureCodec().decode(Files::assetPath(f), direct, why)) << why;
        ASSERT_EQ(cache().prefetcher().take(f, ahead, why), PicturePrefetch::Taken::Picture);
        EXPECT_EQ(ahead.width, direct.width);
        EXPECT_EQ(ahead.height, direct.height);
        EXPECT_TRUE(ahead.pixels == direct.pixels);
    }
    EXPECT_EQ(cache().prefetcher().bytesHeld(), 0u) << "what is taken is no longer held";

    // Through the cache: the texture is made from the picture decoded ahead.
    prefetchAndWait({"blue16.png", "gradient.png"});
    size_t before = cache().decodedHere();
    Texture* t = cache().addImage("gradient.png");
    Sprite* blue = Sprite::create("blue16.png");
    EXPECT_EQ(cache().decodedHere(), before);
    EXPECT_EQ(t->width(), 37);
    EXPECT_EQ(t->height(), 23);
    EXPECT_FALSE(t->isPlaceholder());
    Scene* s = runScene();
    blue->setPosition(384, 512);
    blue->setScale(8);
    s->addChild(blue);
    Rgba px = screenAt({384, 512});
    EXPECT_EQ(px.b, 255);
    EXPECT_EQ(px.r, 0);

    // Held already, or not a picture: nothing to do ahead.
    cache().prefetch({"gradient.png", "sound.mp3"});
    EXPECT_EQ(cache().prefetcher().pending(), 0u);
    // Not asked for ahead: decoded here, as before.
    cache().addImage("green16.png");
    EXPECT_EQ(cache().decodedHere(), before + 1);
}

TEST_F(PrefetchTest, ABadPictureDecodedAheadGivesOneLogLineAndThePlaceholder) {
    {
        std::ofstream broken(assets / "broken.png", std::ios::binary);
        broken << "\x89PNG\r\n\x1a\n this is no picture";
    }
    // A picture damaged on the way, and one that is not there at all.
    std::string red;
    ASSERT_TRUE(Files::readFile((assets / "red16.png").string(), red));
    red[40] = char(red[40] ^ 0x55);  // a damaged chunk: its CRC no longer matches
    std::ofstream(assets / "damaged.png", std::ios::binary) << red;
    const char* bad[] = {"broken.png", "damaged.png", "missing.png"};
    prefetchAndWait({bad[0], bad[1], bad[2]});
    size_t before = cache().decodedHere(), failed = cache().failures().size();
    for (const char* f : bad) {
        SCOPED_TRACE(f);
        Texture* t = cache().addImage(f);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->width(), 64);
        cache().addImage(f);  // asked again: the placeholder is cached, no second line
        EXPECT_EQ(logsWith(std::string("cannot load picture \"") + f + "\""), 1);
    }
    EXPECT_EQ(logsWith("no such file"), 1);
    EXPECT_EQ(cache().failures().size(), failed + 3);
    EXPECT_EQ(cache().decodedHere(), before) << "the worker looked at them already";
}

TEST_F(PrefetchTest, AParticleDefinitionStandsForThePictureItNames) {
    std::ofstream(assets / "fx.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>10</real>
<key>textureFileName</key><string>white8.png</string>
</dict></plist>)";
    prefetchAndWait({"fx.plist"});
    size_t before = cache().decodedHere();
    ParticleSystem* p = ParticleSystem::create("fx.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_NE(cache().find("white8.png"), nullptr);
    EXPECT_EQ(cache().decodedHere(), before);
}

TEST_F(PrefetchTest, WhatTheNextSceneDoesNotUseIsFreedAtTheChangeAndTheLimitHolds) {
    d.runWithScene(Scene::create());
    frames(1);
    prefetchAndWait({"red16.png", "grey16.png", "green16.png"});
    EXPECT_EQ(cache().prefetcher().bytesHeld(), size_t(3 * 16 * 16 * 4));
    Scene* next = Scene::create();
    next->addChild(Sprite::create("red16.png"));
    d.replaceScene(next);
    EXPECT_EQ(cache().prefetcher().bytesHeld(), size_t(2 * 16 * 16 * 4)) << "red is the cache's now";
    frames(1);
    EXPECT_EQ(cache().prefetcher().bytesHeld(), 0u);
    EXPECT_EQ(cache().prefetcher().pending(), 0u);
    EXPECT_EQ(cache().find("grey16.png"), nullptr);

    // Over the limit, a picture is left for the main thread to decode when it is asked for.
    cache().prefetcher().setLimit(16 * 16 * 4);
    prefetchAndWait({"grey16.png", "green16.png"});
    EXPECT_EQ(cache().prefetcher().bytesHeld(), size_t(16 * 16 * 4));
    EXPECT_EQ(cache().prefetcher().pending(), 1u);
    size_t before = cache().decodedHere();
    cache().addImage("grey16.png");
    cache().addImage("green16.png");
    EXPECT_EQ(cache().decodedHere(), before + 1);
    EXPECT_FALSE(cache().find("grey16.png")->isPlaceholder());
    EXPECT_FALSE(cache().find("green16.png")->isPlaceholder());
}

TEST_F(PrefetchTest, TheWorkerStopsWithTheDirectorAndComesBackForTheNextRequest) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) {
        std::string name = "big" + std::to_string(i) + ".png";
        writeGradient(assets / name, 256, 256);
        many.push_back(name);
    }
    // Reset in the middle of the work: the worker is joined, nothing is held.
    cache().prefetch(many);
    d.reset();
    EXPECT_EQ(cache().prefetcher().pending(), 0u);
    EXPECT_EQ(cache().prefetcher().bytesHeld(), 0u);

    // A new view, a new request: a new worker.
    startView(768, 1024, true);
    prefetchAndWait({many[0]});
    EXPECT_EQ(cache().prefetcher().pending(), 1u);
    cache().prefetch({many[1], many[2]});
    d.end();
    EXPECT_EQ(cache().prefetcher().pending(), 0u);
}

// A host with one thread has its pictures decoded elsewhere (a page's worker): they are handed
// out after the same looks, and back decoded; one the scene asks for while it is out is decoded
// here once, and what comes back for it later is dropped.
TEST_F(PrefetchTest, PicturesHandedOutAreTakenBackDecodedOrLeftToTheMainThread) {
    struct Elsewhere {
        PicturePrefetch& p;
        ~Elsewhere() { p.decodeElsewhere(false); }
    } elsewhere{cache().prefetcher()};
    PicturePrefetch& ahead = cache().prefetcher();
    ahead.decodeElsewhere(true);
    writeGradient(assets / "gradient.png", 37, 23);
    std::ofstream(assets / "fx.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>maxParticles</key><real>10</real>
<key>textureFileName</key><string>white8.png</string></dict></plist>)";
    std::ofstream(assets / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n this is no picture";
    cache().prefetch({"broken.png", "gradient.png", "fx.plist", "red16.png"});

    // Out in the order asked, the broken one refused on the way, the definition's picture after it.
    std::vector<PicturePrefetch::Handout> out;
    for (PicturePrefetch::Handout h; ahead.handOut(h); h = {}) out.push_back(h);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].name, "gradient.png");
    EXPECT_EQ(out[1].name, "red16.png");
    EXPECT_EQ(out[2].name, "white8.png");
    std::string file;
    ASSERT_TRUE(Files::readFile(Files::assetPath("gradient.png"), file));
    EXPECT_EQ(out[0].bytes, file);

    auto decoded = [](const PicturePrefetch::Handout& h) {
        Image picture;
        std::string why;
        EXPECT_TRUE(pictureCodec().decodeBytes(reinterpret_cast<const unsigned char*>(h.bytes.data()), h.bytes.size(),
                                               picture, why))
            << why;
        return picture;
    };
    size_t before = cache().decodedHere();
    ahead.handBack(out[0].ticket, decoded(out[0]), "");
    Texture* t = cache().addImage("gradient.png");
    EXPECT_EQ(t->width(), 37);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(cache().decodedHere(), before) << "came back decoded";

    // Asked for while out: decoded here; the late answer is not kept.
    EXPECT_FALSE(cache().addImage("red16.png")->isPlaceholder());
    EXPECT_EQ(cache().decodedHere(), before + 1);
    ahead.handBack(out[1].ticket, decoded(out[1]), "");
    EXPECT_EQ(ahead.bytesHeld(), 0u);

    // Dropped at a scene change while out: nothing is held when it comes back.
    ahead.dropAll();
    ahead.handBack(out[2].ticket, decoded(out[2]), "");
    EXPECT_EQ(ahead.bytesHeld(), 0u);
    EXPECT_EQ(ahead.pending(), 0u);

    // The refused one: the placeholder and its one line, without a decode here.
    EXPECT_TRUE(cache().addImage("broken.png")->isPlaceholder());
    EXPECT_EQ(logsWith("cannot load picture \"broken.png\""), 1);
    EXPECT_EQ(cache().decodedHere(), before + 1);
}

// Without drawing the cache only reads picture sizes: there is nothing to decode ahead.
TEST_F(EngineTest, NothingIsDecodedAheadWhenNothingIsDrawn) {
    d.textures().prefetch({"red16.png", "white8.png"});
    EXPECT_EQ(d.textures().prefetcher().pending(), 0u);
    EXPECT_EQ(d.textures().addImage("red16.png")->width(), 16);
}

}  // namespace
}  // namespace enginetest
