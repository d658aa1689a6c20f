// A screen's total of decoded pictures: past it, a picture is refused with one line and drawn
// as the placeholder; the next screen starts its own count.
#include "engine/PngCheck.hpp"
#include "tests/engine/Fixture.hpp"

namespace enginetest {
namespace {

class SceneBudget : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        PictureBudget budget;
        budget.perScene = 3 * 16 * 16 * 4;  // three of the small pictures
        setPictureBudget(budget);
    }
    void TearDown() override {
        setPictureBudget(PictureBudget{});
        PixelTest::TearDown();
    }
    bool placeholder(const char* f) { return d.textures().addImage(f)->isPlaceholder(); }
    int lines(const std::string& part) {
        int n = 0;
        for (const std::string& l : logs) n += l.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(SceneBudget, APictureOverTheScreensTotalIsRefusedAndTheNextScreenCountsAfresh) {
    runScene();
    frames(1);
    EXPECT_FALSE(placeholder("red16.png"));
    EXPECT_FALSE(placeholder("grey16.png"));
    EXPECT_FALSE(placeholder("red16.png")) << "held: not decoded, not counted again";
    EXPECT_FALSE(placeholder("green16.png"));
    EXPECT_TRUE(placeholder("blue16.png"));
    EXPECT_EQ(lines("cannot load picture \"blue16.png\" (over the screen's budget"), 1);
    EXPECT_EQ(d.textures().decodedThisScene(), size_t(3 * 16 * 16 * 4));
    d.textures().removeAll();
    d.replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(d.textures().decodedThisScene(), 0u);
    EXPECT_FALSE(placeholder("blue16.png"));
}

}  // namespace
}  // namespace enginetest
