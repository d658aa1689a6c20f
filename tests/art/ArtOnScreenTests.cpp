// The built pictures as a child sees them on the screens: round buttons look round under the
// screens' squeezes, every item stands out on every skin, the hair items show the girl playing,
// the dress-up's earrings hang from ears that show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/GameApp.hpp"
#include "common/CommonLook.hpp"
#include "common/ParentGate.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "engine/Image.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/dressup/DressupLook.hpp"
#include "scenes/front/FrontLook.hpp"
#include "scenes/front/Main_screen.hpp"
#include "scenes/gallery/Gallery.hpp"
#include "scenes/makeup/MakeupLook.hpp"
#include "scenes/makeup/MakeupView.hpp"
#include "scenes/spa/SpaLook.hpp"
#include "tests/support/Harness.hpp"
#include "tools/artgen/svg_source.hpp"
#include "tools/artgen/ui_draw.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A built picture, decoded.
Image builtPicture(const std::string& name) {
    Image image;
    std::string why;
    EXPECT_TRUE(pictureCodec().decode((fs::path(POMELUNE_TEST_ASSET_DIR) / name).string(), image, why))
        << name << ": " << why;
    return image;
}

// The box of a picture's ink (alpha at least half), in pixels.
struct Ink {
    int w = 0, h = 0;
};
Ink inkOf(const Image& image) {
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y)[3] >= 128) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    return x1 < 0 ? Ink{} : Ink{x1 - x0 + 1, y1 - y0 + 1};
}

// Every sprite a child sees that shows a round button or keeps its shape, with the scale the
// screen shows it at along each of its own axes.
struct Shown {
    Sprite* sprite;
    std::string picture;
    float scaleX, scaleY;
};
void roundSprites(Node* node, std::vector<Shown>& out) {
    if (node->getLocalZOrder() < 0 || !node->isVisible()) return;  // the spa's hidden boxes behind its background
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->getTexture() && sprite->getOpacity() > 0) {
        const std::string name = fs::path(sprite->getTexture()->name()).filename().string();
        if (art::roundOnScreen(name) || sprite->getKeepShape() > 0) {
            const Affine t = sprite->nodeToWorldTransform();
            const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
            if (sx > 0 && sy > 0) out.push_back({sprite, name, sx, sy});
        }
    }
    for (Node* child : node->getChildren()) roundSprites(child, out);
}

// The dress-up's category buttons are rounded tiles, a little wider than tall as laid out: they are
// narrowed for the squeeze as the round buttons are, and show as laid out, not round.
bool isCategoryTile(const std::string& picture) {
    for (int c = 0; c < dressup::kCategoryCount; ++c)
        for (int g = 1; g <= look::kGirls; ++g)
            if (picture == dressup::buttonPicture(c, g)) return true;
    return false;
}

// Kept looks for the photo wall, in a pictures folder of its own.
struct WallFolder {
    fs::path root = fs::temp_directory_path() / ("pomelune-round-" + std::to_string(::getpid()));
    WallFolder() {
        fs::create_directories(root / "pictures/Pomelune");
        Image look(60, 80);
        for (size_t i = 0; i < look.pixels.size(); ++i) look.pixels[i] = i % 4 == 3 ? 255 : 120;
        std::string png, why;
        EXPECT_TRUE(pictureCodec().encodePng(look, png, why)) << why;
        // more than a page of them, so the wall shows its page arrows
        for (int minute = 0; minute < 12; ++minute)
            std::ofstream(root / ("pictures/Pomelune/Pomelune-20260101-09" + std::to_string(10 + minute) + "00.png"),
                          std::ios::binary)
                << png;
        gameConfig().picturesFolder = (root / "pictures").string();
    }
    ~WallFolder() {
        gameConfig().picturesFolder.clear();
        galleryForGrownUps = false;
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

}  // namespace

// On every screen, without the banner, halfway through its squeeze and under it, each round button's
// ink is as tall as it is wide, and a fingertip big to touch.
TEST(ArtOnScreen, RoundButtonsLookRoundOnEveryScreenWithAndWithoutTheBanner) {
    constexpr double kTolerance = 0.05;
    WallFolder wall;
    struct Screen {
        const char* name;
        Scene* (*make)();
        void (*ready)(GameHarness&);  // what shows the rest of the screen's buttons
    } screens[] = {
        {"menu", makeMainMenuScene, nullptr},
        {"menu, the sound off,", makeMainMenuScene,
         [](GameHarness& game) {
             game.tap(game.screen<Main_screen>()->soundBtn);
             game.advance(0.7);
         }},
        {"girls", makeCharacterChoiceScene, nullptr},
        {"levels", makeLevelChoiceScene, nullptr},
        {"spa", makeSpaScene, nullptr},
        {"make-up", makeMakeupScene, nullptr},
        {"dress-up", makeDressupScene, nullptr},
        // the hair's button shows the girl playing
        {"dress-up, the second girl,",
         []() -> Scene* {
             whichCharecter = 2;
             return makeDressupScene();
         },
         [](GameHarness&) { whichCharecter = 1; }},
        {"dress-up, the third girl,",
         []() -> Scene* {
             whichCharecter = 3;
             return makeDressupScene();
         },
         [](GameHarness&) { whichCharecter = 1; }},
        {"grown-ups' corner", makeGrownUpsScene, nullptr},
        {"grown-ups' gate", makeMainMenuScene,
         [](GameHarness& game) {
             askGrownUp([] {});
             game.advance(0.5);
         }},
        {"grown-ups' photo wall, a look shown large,",
         []() -> Scene* {
             galleryForGrownUps = true;  // the wall a grown-up opens shows its delete too
             return makeGalleryScene();
         },
         [](GameHarness& game) {
             game.screen<Gallery>()->showLarge(0);
             for (int i = 0; i < 3; ++i) {
                 Director::instance().textures().prefetcher().waitIdle();
                 game.frame();
             }
             game.advance(1.0);
         }},
    };
    struct Banner {
        const char* name;
        bool shown;
        double after;  // seconds after it was asked for
    } banners[] = {{"without the banner", false, 0},
                   {"halfway through the banner's squeeze", true, 0.25},
                   {"under the banner", true, 1.5}};
    std::map<std::string, Ink> inks;
    std::set<std::string> seen;
    double worst = 0;
    std::string worstButton;
    for (const Banner& banner : banners)
        for (const Screen& screen : screens) {
            GameHarness game(GameHarness::Options{});
            game.show(screen.make());
            game.advance(3.0);  // the buttons grown into view
            if (screen.ready) screen.ready(game);
            if (banner.shown) {
                scaleUpView(nullptr, nullptr, float(look::kBannerSqueeze));
                game.advance(banner.after);
            }
            std::vector<Shown> shown;
            roundSprites(game.scene(), shown);
            for (const Shown& s : shown) {
                if (!inks.count(s.picture)) inks[s.picture] = inkOf(builtPicture(s.picture));
                const Ink ink = inks[s.picture];
                ASSERT_GT(ink.w, 0) << s.picture;
                const double w = ink.w * s.scaleX, h = ink.h * s.scaleY;
                const double laidOut = isCategoryTile(s.picture) ? ink.h * look::kRoundWidth / ink.w : 1.0;
                if (std::abs(h / w / laidOut - 1) > worst)
                    worst = std::abs(h / w / laidOut - 1),
                    worstButton = s.picture + " on the " + screen.name + " screen";
                EXPECT_NEAR(h / w / laidOut, 1.0, kTolerance)
                    << s.picture << " on the " << screen.name << " screen " << banner.name << ": " << w << " x " << h;
                const Image& picture = builtPicture(s.picture);
                EXPECT_GE(std::min(picture.width * s.scaleX, picture.height * s.scaleY), 99.5)
                    << s.picture << " on the " << screen.name << " screen " << banner.name
                    << " is no longer a fingertip to touch";
                seen.insert(s.picture);
            }
        }
    for (const std::string& name : art::roundPictures()) EXPECT_TRUE(seen.count(name)) << name << " is on no screen";
    EXPECT_TRUE(seen.count(look::kGateClose)) << "the gate's close button is not measured";
    std::printf("%zu round pictures measured; the least round: %s, %.1f %% off\n", seen.size(), worstButton.c_str(),
                worst * 100);
}

namespace {

// CIE Lab of an sRGB colour (D65).
struct Lab {
    double l, a, b;
};
Lab labOf(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double R = lin(r), G = lin(g), B = lin(b);
    const double x = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 0.95047;
    const double y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
    const double z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double deltaE(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// A girl's skin: the colour most of her close-up face between the eyes and the mouth is painted in.
std::array<int, 3> skinOf(int girl) {
    const Image body = builtPicture(art::ui::numbered(look::kCloseupBodyFormat, girl));
    const look::Place at = makeup::kBodyAt;  // where the picture's middle stands
    std::map<uint32_t, int> count;
    for (int y = int(body.height / 2 - (540 - at.y)); y < int(body.height / 2 - (460 - at.y)); ++y)
        for (int x = int(body.width / 2 + (300 - at.x)); x < int(body.width / 2 + (480 - at.x)); ++x)
            if (const uint8_t* p = body.at(x, y); p[3] == 255) ++count[uint32_t(p[0]) << 16 | p[1] << 8 | p[2]];
    uint32_t best = 0;
    int most = 0;
    for (auto [c, n] : count)
        if (n > most) best = c, most = n;
    return {int(best >> 16), int(best >> 8 & 255), int(best & 255)};
}

// The share of an item's pixels (those at least half opaque) that lie, as seen over her skin, within
// a colour difference of 15 of it.
double nearSkin(const Image& item, std::array<int, 3> skin) {
    const Lab s = labOf(skin[0] / 255.0, skin[1] / 255.0, skin[2] / 255.0);
    long all = 0, near = 0;
    for (int y = 0; y < item.height; ++y)
        for (int x = 0; x < item.width; ++x) {
            const uint8_t* p = item.at(x, y);
            if (p[3] < 128) continue;
            const double a = p[3] / 255.0;
            auto over = [&](int c, int k) { return (c * a + skin[k] * (1 - a)) / 255.0; };
            ++all;
            if (deltaE(labOf(over(p[0], 0), over(p[1], 1), over(p[2], 2)), s) < 15) ++near;
        }
    return all ? double(near) / all : 0;
}

}  // namespace

// Every wardrobe item and make-up colour, and the spa's dirt and spots, stand out on every girl's skin: at most 40 % of
// what it draws is near her skin's colour, counted pixel by pixel (a patterned dress may average near it).
TEST(ArtOnScreen, EveryItemStandsOutOnEveryGirlsSkin) {
    struct Family {
        const char* format;
        int first, last;
    } families[] = {
        {dressup::kDressLayer.picture, 1, dressup::kItemCount},
        {dressup::kGlassesLayer.picture, 1, dressup::kItemCount},
        {dressup::kBagLayer.picture, 1, dressup::kItemCount},
        {dressup::kShoesLayer.picture, 1, dressup::kItemCount},
        {makeup::kFamilyLook[makeup::kHair].layerFormat, 1, makeup::kItemsPerFamily},
        {makeup::kFamilyLook[makeup::kEyeShadow].layerFormat, 0, makeup::kItemsPerFamily - 1},
        {makeup::kFamilyLook[makeup::kBlush].layerFormat, 0, makeup::kItemsPerFamily - 1},
        {makeup::kFamilyLook[makeup::kLipstick].layerFormat, 0, makeup::kItemsPerFamily - 1},
        {makeup::kFamilyLook[makeup::kEarrings].layerFormat, 1, makeup::kItemsPerFamily - 1},
        {makeup::kFamilyLook[makeup::kNecklace].layerFormat, 1, makeup::kItemsPerFamily - 1},
        // and what the spa's tools take off her face
        {spa::kDirt.picture, 0, 0},
        {spa::kPimplePicture, 0, 0},
    };
    double worst = 0;
    std::string worstItem;
    for (int girl = 1; girl <= look::kGirls; ++girl) {
        const auto skin = skinOf(girl);
        for (const Family& f : families)
            for (int n = f.first; n <= f.last; ++n) {
                const std::string item = art::ui::numbered(f.format, n);
                const double share = nearSkin(builtPicture(item), skin);
                EXPECT_LE(share, 0.40) << item << " on girl " << girl << ": " << int(share * 100)
                                       << " % of it near her skin";
                if (share > worst) worst = share, worstItem = item + " on girl " + std::to_string(girl);
            }
    }
    std::printf("the item nearest a skin: %s, %.0f %% of it\n", worstItem.c_str(), worst * 100);
}

// The hair items of the make-up's and the dress-up's panels and the dress-up's hair button show
// the girl playing, her own face under each hair and her own hair in the first: each girl's item k
// is her own picture, and it looks unlike every other girl's.
TEST(ArtOnScreen, HairThumbnailsShowTheGirlPlaying) {
    struct Panel {
        const char* name;
        Scene* (*make)();
        int items;
        std::function<Sprite*(GameHarness&, int)> item;  // item k, 1 to items
    } panels[] = {
        {"make-up", makeMakeupScene, makeup::kItemsPerFamily,
         [](GameHarness& game, int k) { return game.screen<MakeupView>()->hairItems[k]; }},
        {"dress-up", makeDressupScene, dressup::kItemCount,
         [](GameHarness& game, int k) { return game.screen<Dressup>()->hairItems[k - 1]; }},
        // the hair category's button is one more hair item on her face
        {"dress-up button", makeDressupScene, 1,
         [](GameHarness& game, int) { return game.screen<Dressup>()->categoryThumbs[0]; }},
    };
    for (const Panel& panel : panels) {
        std::vector<std::vector<std::string>> shown(look::kGirls + 1);
        for (int g = 1; g <= look::kGirls; ++g) {
            GameHarness game(GameHarness::Options{});
            whichCharecter = g;
            game.show(panel.make());
            for (int k = 1; k <= panel.items; ++k)
                shown[g].push_back(fs::path(panel.item(game, k)->getTexture()->name()).filename().string());
        }
        for (int k = 1; k <= panel.items; ++k)
            for (int g = 1; g <= look::kGirls; ++g)
                for (int h = g + 1; h <= look::kGirls; ++h) {
                    const std::string& a = shown[g][size_t(k - 1)];
                    const std::string& b = shown[h][size_t(k - 1)];
                    ASSERT_NE(a, b) << panel.name << " hair item " << k << " is one picture for girls " << g << " and "
                                    << h;
                    const Image pa = builtPicture(a), pb = builtPicture(b);
                    ASSERT_EQ(pa.width, pb.width);
                    ASSERT_EQ(pa.height, pb.height);
                    long differ = 0;
                    for (int y = 0; y < pa.height; ++y)
                        for (int x = 0; x < pa.width; ++x) {
                            const uint8_t *p = pa.at(x, y), *q = pb.at(x, y);
                            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++differ;
                        }
                    EXPECT_GT(double(differ) / (pa.width * pa.height), 0.05)
                        << a << " and " << b << " look alike: the same face for two girls";
                }
    }
}

namespace {

// The alpha of the sprite's picture at a point of its parent's space (0 outside the picture).
int alphaAt(Sprite* sprite, Vec2 at) {
    const Image picture = builtPicture(fs::path(sprite->getTexture()->name()).filename().string());
    const Vec2 p = sprite->getPosition();
    const int x = int(std::floor(at.x - (p.x - picture.width / 2.0f)));
    const int y = int(std::floor((p.y + picture.height / 2.0f) - at.y));
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
    return picture.at(x, y)[3];
}

// Where a pair of earrings hangs: the top of its ink on each side of the picture, in its parent's
// space.
std::vector<Vec2> hooksOf(Sprite* earrings) {
    const Image picture = builtPicture(fs::path(earrings->getTexture()->name()).filename().string());
    const Vec2 p = earrings->getPosition();
    std::vector<Vec2> hooks;
    for (int side = 0; side < 2; ++side) {
        const int x0 = side ? picture.width / 2 : 0, x1 = side ? picture.width : picture.width / 2;
        for (int y = 0; y < picture.height && int(hooks.size()) == side; ++y)
            for (int x = x0; x < x1; ++x)
                if (picture.at(x, y)[3] >= 128) {
                    hooks.push_back({p.x - picture.width / 2.0f + x + 0.5f, p.y + picture.height / 2.0f - y - 0.5f});
                    break;
                }
    }
    return hooks;
}

}  // namespace

// In the dress-up the earrings hang from her ears: whichever hair she wears, her own or any of the
// salon's, where each earring's hook meets her the body shows skin (the ear's lobe) and the hair
// leaves it free.
TEST(ArtOnScreen, TheDressupEarringsHangFromEarsThatShowUnderEveryHair) {
    for (int girl = 1; girl <= look::kGirls; ++girl)
        for (int hair = 1; hair <= dressup::kItemCount; ++hair) {
            GameHarness game(GameHarness::Options{});
            resetLookForCharacterChoice();
            whichCharecter = girl;
            Hair_var = hair;
            Earing_var = 2;
            game.show(makeDressupScene());
            Dressup* d = game.screen<Dressup>();
            ASSERT_TRUE(d->earrings->isVisible());
            const std::vector<Vec2> hooks = hooksOf(d->earrings);
            ASSERT_EQ(hooks.size(), 2u);
            for (Vec2 hook : hooks) {
                // just below the hook's top, where it passes through the lobe
                const Vec2 lobe{hook.x, hook.y - 1.5f};
                EXPECT_EQ(alphaAt(d->characterBody, lobe), 255)
                    << "girl " << girl << ": no ear where the earring hangs at " << lobe.x << ", " << lobe.y;
                EXPECT_LT(alphaAt(d->hair, lobe), 128) << "girl " << girl << ", hair item " << hair << " ("
                                                       << fs::path(d->hair->getTexture()->name()).filename().string()
                                                       << ") covers the ear the earring hangs from";
            }
        }
}
