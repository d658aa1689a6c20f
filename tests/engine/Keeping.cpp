// What the drawing keeps and what it lets go: a screen where nothing moves is neither drawn nor
// shown again, a scene's pictures go when it leaves, and the copies kept for drawing stay within
// the screen's budget.
#include <SDL.h>

#include "Fixture.hpp"
#include "engine/sdl/SdlRenderBackend.hpp"

namespace enginetest {
namespace {

// The software screen in memory, recording what each present shows.
class RecordingBackend : public SdlRenderBackend {
public:
    static std::shared_ptr<RecordingBackend> make(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
        return r ? std::make_shared<RecordingBackend>(r, s) : nullptr;
    }
    RecordingBackend(SDL_Renderer* r, SDL_Surface* s) : SdlRenderBackend(r, nullptr, s, true) {}
    void present() override {
        ++wholes;
        SdlRenderBackend::present();
    }
    void presentAreas(const Rect* areas, int count) override {
        shown.assign(areas, areas + count);
        ++partials;
        SdlRenderBackend::present();  // in memory there is no window to show parts of
    }
    int wholes = 0, partials = 0;
    std::vector<Rect> shown;  // the areas of the last partial present
};

class KeepingTest : public EngineTest {
protected:
    std::shared_ptr<RecordingBackend> backend;
    Scene* scene = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        backend = RecordingBackend::make(384, 512);
        ASSERT_NE(backend, nullptr) << SDL_GetError();
        View* v = View::createWithBackend("t", View::Kind::HeadlessPixels, backend, 384, 512);
        d.setOpenGLView(v);
        v->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        d.renderer().setRedraws(Renderer::Redraws::Changed);
        scene = runScene();
    }
    Sprite* picture(const char* file, Vec2 at, float scale = 1, float turn = 0) {
        Sprite* s = Sprite::create(file);
        s->setPosition(at);
        s->setScale(scale);
        s->setRotation(turn);
        scene->addChild(s);
        return s;
    }
};

TEST_F(KeepingTest, AScreenWhereNothingMovesDrawsAndShowsNothing) {
    picture("red16.png", {384, 512}, 60);       // the whole screen, stretched
    picture("green16.png", {200, 300}, 4, 30);  // turned: the engine's rasteriser
    Sprite* mover = picture("blue16.png", {500, 700}, 3);
    frames(3);  // the first frames are drawn whole and shown whole
    int wholes = backend->wholes;
    for (int f = 0; f < 5; ++f) {
        frames(1);
        EXPECT_EQ(d.renderer().drawCalls(), 0) << "frame " << f;
        EXPECT_EQ(d.renderer().pixelsTouched(), 0u) << "frame " << f;
        EXPECT_TRUE(backend->shown.empty()) << "frame " << f;
    }
    EXPECT_EQ(backend->wholes, wholes);

    // One picture moves: only the area around where it was and where it is is drawn and shown.
    // (The first move takes it out of the kept picture of the screen, which is made again.)
    mover->setPosition(520, 700);
    frames(1);
    mover->setPosition(540, 700);
    frames(1);
    EXPECT_GT(d.renderer().drawCalls(), 0);
    ASSERT_FALSE(backend->shown.empty());
    float area = 0;
    for (const Rect& r : backend->shown) area += r.size.width * r.size.height;
    EXPECT_LT(area, 0.05f * 384 * 512);
    frames(1);
    EXPECT_TRUE(backend->shown.empty()) << "still again";
}

TEST_F(KeepingTest, AScenesPicturesGoWhenItLeavesButThoseTheNextOneShows) {
    // Pictures bigger than the small screen's budget together: the default budget frees them.
    const int side = 256;  // 256 KiB each; the 384 x 512 screen's budget is a few screens of 768 KiB
    for (const char* f : {"big1.png", "big2.png", "big3.png", "big4.png", "big5.png", "big6.png", "big7.png",
                          "big8.png", "big9.png", "big10.png"})
        writePicture(assets / f, side, side, kGrey);
    ASSERT_LT(d.textures().budget(), size_t(10) * side * side * 4);
    Scene* first = Scene::create();
    for (const char* f :
         {"big1.png", "big2.png", "big3.png", "big4.png", "big5.png", "big6.png", "big7.png", "big8.png", "big9.png"})
        first->addChild(Sprite::create(f));
    d.replaceScene(first);
    frames(2);
    Scene* next = Scene::create();
    next->addChild(Sprite::create("big9.png"));
    next->addChild(Sprite::create("big10.png"));
    d.replaceScene(next);
    frames(2);
    for (const char* f : {"big1.png", "big5.png", "big8.png"})
        EXPECT_EQ(d.textures().find(f), nullptr) << f << " only the scene that left showed it";
    EXPECT_NE(d.textures().find("big9.png"), nullptr) << "both scenes show it";
    EXPECT_NE(d.textures().find("big10.png"), nullptr);
    EXPECT_EQ(d.textures().bytes(), size_t(2) * side * side * 4);
}

TEST_F(KeepingTest, PicturesKeptForAReturnGoWhenTheNextScreenIsAskedForUnlessItShowsThem) {
    // Small enough that the budget would keep them all; the running scene shows one of them.
    for (const char* f : {"kept1.png", "kept2.png", "kept3.png"}) writePicture(assets / f, 16, 16, kGrey);
    TextureCache& cache = d.textures();
    for (const char* f : {"kept1.png", "kept2.png"}) cache.addImage(f);  // its screen left
    scene->addChild(Sprite::create("kept3.png"));
    ASSERT_NE(cache.find("kept1.png"), nullptr);
    cache.prefetch({"kept2.png", "other.png"});
    cache.prefetcher().waitIdle();
    EXPECT_EQ(cache.find("kept1.png"), nullptr) << "neither shown nor named by the next screen";
    EXPECT_NE(cache.find("kept2.png"), nullptr) << "the next screen shows it";
    EXPECT_NE(cache.find("kept3.png"), nullptr) << "the running screen shows it";
}

TEST_F(KeepingTest, StretchedCopiesStayWithinTheScreensBudget) {
    // A different picture drawn larger each frame: the copy stretched for it is kept a few frames
    // in case it is drawn so again, but the copies together stay within the screen's budget.
    const char* tiles[] = {"tile1.png", "tile2.png", "tile3.png", "tile4.png", "tile5.png"};
    for (const char* f : tiles) writePicture(assets / f, 64, 64, kBlue);
    const size_t copy = size_t(448) * 448 * 4;  // each tile drawn 7 times its size on this screen
    ASSERT_GT(4 * copy, keptBytes(384, 512)) << "four frames' copies would not fit";
    for (int f = 0; f < 10; ++f) {
        scene->removeAllChildren();
        picture(tiles[f % 5], {384, 512}, 7);
        frames(1);
        EXPECT_GE(backend->stretchedKept(), 1u) << "frame " << f;
        EXPECT_LE(backend->stretchedBytes(), keptBytes(384, 512)) << "frame " << f;
    }
}

TEST_F(KeepingTest, APictureIsDecodedOnceWhenTheNextScreenNamesMoreThanTheWorkerMayHold) {
    // Ten pictures of 512 KiB ahead of a screen whose allowance holds fewer: those that do not fit
    // are decoded when asked for, never by the worker as well.
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back("ahead" + std::to_string(i) + ".png");
        writePicture(assets / files.back(), 512, 256, kGreen);
    }
    ASSERT_LT(aheadBytes(384, 512), files.size() * 512 * 256 * 4);
    TextureCache& cache = d.textures();
    size_t worked = cache.prefetcher().worked(), here = cache.decodedHere();
    cache.prefetch(files);
    cache.prefetcher().waitIdle();
    EXPECT_GT(cache.prefetcher().bytesHeld(), 0u);
    EXPECT_LE(cache.prefetcher().bytesHeld(), aheadBytes(384, 512));
    for (const std::string& f : files) EXPECT_FALSE(cache.addImage(f)->isPlaceholder()) << f;
    EXPECT_EQ(cache.prefetcher().worked() - worked + cache.decodedHere() - here, files.size());
    EXPECT_GT(cache.decodedHere() - here, 0u) << "some were left for the main thread";
}

TEST_F(KeepingTest, APictureThatChangesNowAndThenIsNotTakenIntoTheKeptScreenOverAndOver) {
    // The ground, a picture that blinks every 50 frames, two still ones, and a mover on top: the
    // kept picture of the screen takes in what stays the same for a while, and each time the
    // blinking one breaks it, it waits longer before taking it in again.
    picture("red16.png", {384, 512}, 60);
    Sprite* blink = picture("green16.png", {200, 300}, 4);
    picture("blue16.png", {500, 700}, 3);
    picture("green16.png", {100, 900}, 2);
    Sprite* mover = picture("blue16.png", {600, 200}, 2);
    int remade = 0;
    size_t was = d.renderer().keptDraws();
    for (int f = 0; f < 1500; ++f) {
        mover->setPosition(600 + float(f % 40), 200);
        if (f % 50 == 49) blink->setOpacity(blink->getOpacity() == 255 ? 200 : 255);
        frames(1);
        size_t now = d.renderer().keptDraws();
        remade += now != was;
        was = now;
    }
    // Taken in and broken again every 50 frames would remake it about 60 times.
    EXPECT_LE(remade, 16);
    EXPECT_GE(d.renderer().keptDraws(), 1u) << "the ground stays kept";
}

TEST_F(KeepingTest, ADrawThatGoesAmongOthersRedrawsOnlyWhereItWas) {
    // The ground, a few drops that slide, a big picture over most of the screen, and a small one
    // on top that changes every frame: when a drop goes, only where the drops were and are (and
    // the small one) is drawn again, not everything from the drops up.
    picture("red16.png", {384, 512}, 60);
    std::vector<Sprite*> drops;
    for (int i = 0; i < 4; ++i) drops.push_back(picture("blue16.png", {100 + 150 * float(i), 150}, 1));
    picture("green16.png", {384, 600}, 40);
    Sprite* top = picture("blue16.png", {700, 980}, 1);
    for (int f = 0; f < 12; ++f) {
        for (Sprite* d : drops) d->setPositionY(150 + float(f));
        top->setOpacity(uint8_t(200 + f));
        if (f == 10) {
            drops[2]->removeFromParent();  // its last hold on it
            drops.erase(drops.begin() + 2);
        }
        frames(1);
        if (f < 8) continue;  // the first frames are drawn whole and the ground kept
        ASSERT_FALSE(backend->shown.empty()) << "frame " << f;
        float area = 0;
        for (const Rect& r : backend->shown) area += r.size.width * r.size.height;
        EXPECT_LT(area, 0.02f * 384 * 512) << "frame " << f;
    }
}
}  // namespace
}  // namespace enginetest
