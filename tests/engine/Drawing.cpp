// What reaches the pixels: drawing order, visibility, opacity, blend modes and render textures.
#include <limits>
#include <cstring>
#include <fstream>

#include "Fixture.hpp"

namespace enginetest {
namespace {

// Writes its name when drawn.
class Recorder : public Node {
public:
    Recorder(std::vector<std::string>& out, std::string name) : out_(out), name_(std::move(name)) {}
    void draw(Renderer&, const Affine&) override { out_.push_back(name_); }

private:
    std::vector<std::string>& out_;
    std::string name_;
};

class DrawTest : public PixelTest {
protected:
    Scene* scene = nullptr;
    void SetUp() override {
        PixelTest::SetUp();
        scene = runScene();
    }
    Sprite* picture(const char* file, Vec2 at, Node* parent, int z = 0) {
        Sprite* s = Sprite::create(file);
        s->setPosition(at);
        parent->addChild(s, z);
        return s;
    }
};

void expectColour(Rgba got, Colour4 want, int tol = 2) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}

TEST_F(DrawTest, ChildrenDrawByRisingZWithNegativeZBeforeTheParent) {
    std::vector<std::string> order;
    auto rec = [&](Node* parent, const char* name, int z) {
        auto* n = new Recorder(order, name);
        n->autorelease();
        parent->addChild(n, z);
        return n;
    };
    Node* root = rec(scene, "root", 0);
    rec(root, "plus2", 2);
    rec(root, "minus1", -1);
    rec(root, "zeroA", 0);
    Node* hidden = rec(root, "hidden", 1);
    rec(hidden, "underHidden", 0);
    rec(root, "zeroB", 0);
    rec(root, "minus5", -5);
    hidden->setVisible(false);
    d.drawFrame(false);
    EXPECT_EQ(order, (std::vector<std::string>{"minus5", "minus1", "root", "zeroA", "zeroB", "plus2"}));

    order.clear();
    root->getChildren()[0]->setLocalZOrder(3);  // minus5 moves to the front
    d.drawFrame(false);
    EXPECT_EQ(order.back(), "minus5");
}

TEST_F(DrawTest, PixelsFollowZVisibilityAndOpacityWithoutCascading) {
    Sprite* parent = picture("green16.png", {100, 100}, scene);
    picture("red16.png", {8, 8}, parent, -1);  // behind the parent: hidden by it
    expectColour(screenAt({100, 100}), kGreen);
    Sprite* front = picture("blue16.png", {8, 8}, parent, 1);
    expectColour(screenAt({100, 100}), kBlue);

    // The parent fades out alone; its child still shows.
    parent->setOpacity(0);
    expectColour(screenAt({100, 100}), kBlue);
    front->setVisible(false);
    expectColour(screenAt({100, 100}), kRed);  // the child behind shows through the faded parent
    parent->setVisible(false);
    expectColour(screenAt({100, 100}), {0, 0, 0, 255});  // a hidden parent hides its whole subtree
}

TEST_F(DrawTest, APictureBlownUpFarBeyondTheScreenIsLeftOutAndTheRestStillDraws) {
    picture("green16.png", {100, 100}, scene);
    Sprite* huge = picture("red16.png", {300, 300}, scene, 1);
    for (float scale : {1000.0f, 1e30f, 3e5f, std::numeric_limits<float>::infinity()}) {
        huge->setScale(scale);
        // Would keep the software rasteriser busy for minutes if it were drawn.
        expectColour(screenAt({100, 100}), kGreen);
    }
    huge->setScale(2);
    expectColour(screenAt({300, 300}), kRed);
}

// Render textures: 64 x 64, a red picture drawn with its centre at (20, 40).
class CanvasTest : public DrawTest {
protected:
    RenderTexture* rt = nullptr;
    void SetUp() override {
        DrawTest::SetUp();
        rt = RenderTexture::create(64, 64);
        rt->retain();
        Sprite* s = Sprite::create("red16.png");
        s->setPosition(20, 40);
        rt->beginWithClear(0, 0, 0, 0);
        rt->drawNode(s);
        rt->end();
    }
    void TearDown() override {
        rt->release();
        DrawTest::TearDown();
    }
    // RGBA at a point measured from the bottom left.
    static Rgba at(const std::vector<uint8_t>& px, int x, int y) {
        size_t i = (size_t(63 - y) * 64 + size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
};

TEST_F(CanvasTest, ADrawnSpriteLandsWhereItsParentSpaceSays) {
    auto px = rt->readPixels();
    ASSERT_EQ(px.size(), 64u * 64u * 4u);
    expectColour(at(px, 20, 40), kRed);
    EXPECT_EQ(at(px, 20, 40).a, 255);
    expectColour(at(px, 13, 46), kRed);
    EXPECT_EQ(at(px, 20, 52).a, 0);  // above the picture
    EXPECT_EQ(at(px, 20, 26).a, 0);  // below it: the mirror image would be here

    // Shown as a node, the picture keeps its way up on screen.
    rt->setPosition(300, 300);  // covers 268..332
    scene->addChild(rt);
    expectColour(screenAt({288, 308}), kRed);
    expectColour(screenAt({288, 292}), {0, 0, 0, 255});
}

TEST_F(CanvasTest, AMultiplyStampDarkensWhatIsThere) {
    Sprite* stamp = Sprite::create("grey16.png");
    stamp->setBlendFunc(BlendFunc{gl::kDstColor, gl::kZero});
    stamp->setPosition(28, 40);  // over the right half of the red square and bare canvas beyond
    rt->begin();
    rt->drawNode(stamp);
    rt->end();
    auto px = rt->readPixels();
    expectColour(at(px, 24, 40), {128, 0, 0, 255});
    EXPECT_EQ(at(px, 24, 40).a, 255);
    expectColour(at(px, 16, 40), kRed);  // outside the stamp
    EXPECT_EQ(at(px, 33, 40).a, 0);      // a multiply over nothing leaves nothing
}

TEST_F(CanvasTest, SavingWritesAPngAfterTheNextFrameAndReportsThePath) {
    std::string path;
    int calls = 0;
    bool written = false;
    rt->saveToFile("shot.png", [&](RenderTexture* self, const std::string& full, bool ok) {
        EXPECT_EQ(self, rt);
        path = full;
        written = ok;
        ++calls;
    });
    rt->release();  // only the pending save holds it now
    EXPECT_EQ(calls, 0);
    frames(1);
    rt = RenderTexture::create(1, 1);  // for TearDown
    rt->retain();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(written);
    EXPECT_EQ(path, Files::writablePath() + "shot.png");
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 64);
    auto* p = static_cast<uint8_t*>(rgba->pixels) + (63 - 40) * rgba->pitch + 20 * 4;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[3], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(CanvasTest, SavingIntoAnUnwritableFolderReportsNotWritten) {
    std::ofstream(writable / "plain-file") << "x";
    Files::setWritableFolder((writable / "plain-file" / "inside").string());
    int calls = 0;
    bool written = true;
    rt->saveToFile("shot.png", [&](RenderTexture*, const std::string&, bool ok) {
        written = ok;
        ++calls;
    });
    logs.clear();
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(written);
    EXPECT_EQ(logs.size(), 1u);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// The process may end with pictures still cached and a view still set: the engine tears itself
// down in an order that frees each picture before the renderer that made it.
TEST(EngineExit, EndingWithPicturesLoadedIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            fs::path dir = freshFolder("exit");
            writePicture(dir / "red16.png", 16, 16, kRed);
            Files::setAssetFolder(dir.string());
            Director& d = Director::instance();
            View* v = View::createHeadless("t", 64, 64, true);
            d.setOpenGLView(v);
            Scene* s = Scene::create();
            s->addChild(Sprite::create("red16.png"));
            d.runWithScene(s);
            d.mainLoop(1.0 / 60);
            // SDL reports a texture freed after its renderer as an invalid one.
            SDL_LogSetPriority(SDL_LOG_CATEGORY_ERROR, SDL_LOG_PRIORITY_DEBUG);
            SDL_LogSetOutputFunction(
                [](void*, int, SDL_LogPriority, const char* message) {
                    if (std::strstr(message, "nvalid")) std::_Exit(3);
                },
                nullptr);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace enginetest
