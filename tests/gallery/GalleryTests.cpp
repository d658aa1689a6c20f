// The photo wall: the looks the camera kept, read back from the pictures folder without ever
// leaving it, newest first, their small copies kept in the data folder; the wall's pages, the large
// view and the way back; and the trash a grown-up's delete puts a look into.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "common/ParentGate.hpp"
#include "common/PhotoCapture.hpp"
#include "common/PhotoWall.hpp"
#include "common/Trash.hpp"
#include "common/WallLook.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "core/Strings.hpp"
#include "scenes/front/GrownUps.hpp"
#include "scenes/front/Main_screen.hpp"
#include "scenes/gallery/Gallery.hpp"
#include "scenes/makeup/MakeupView.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A small picture of one colour, as PNG bytes.
std::string pngOf(int w, int h, uint8_t shade) {
    Image img(w, h);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = shade;
        img.pixels[i + 1] = uint8_t(255 - shade);
        img.pixels[i + 2] = 128;
        img.pixels[i + 3] = 255;
    }
    std::string png, why;
    EXPECT_TRUE(pictureCodec().encodePng(img, png, why)) << why;
    return png;
}

void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

struct Folder {
    fs::path root;
    Folder() {
        char tmpl[] = "/tmp/pomelune-wall-XXXXXX";
        root = ::mkdtemp(tmpl);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path looks() const {
        fs::create_directories(root / "pictures/Pomelune");
        return root / "pictures/Pomelune";
    }
};

int linesWith(const std::vector<std::string>& logs, const std::string& text) {
    int n = 0;
    for (const std::string& l : logs) n += l.find(text) != std::string::npos;
    return n;
}

// The picture worker's jobs done and what they handed back taken in.
void settle(GameHarness& game) {
    for (int i = 0; i < 3; ++i) {
        Director::instance().textures().prefetcher().waitIdle();
        game.frame();
    }
}

// The looks on the page shown, by the names of their pictures, in the order of the places.
std::vector<std::string> pageShown(Gallery* wall) {
    std::vector<std::string> out;
    for (Sprite* p : wall->pictures)
        if (p) out.push_back(p->getTexture()->name());
    return out;
}

Gallery* openWall(GameHarness& game) {
    game.show(makeGalleryScene());
    settle(game);
    return on<Gallery>(game);
}

}  // namespace

TEST(PhotoWallNames, OnlyTheCamerasNames) {
    struct Case {
        const char* name;
        bool ours;
    } cases[] = {
        {"Pomelune-20270101-093000.png", true},
        {"Pomelune-20270101-093000-2.png", true},
        {"Pomelune-20270101-093000-17.png", true},
        {"Pomelune-20270101-093000-1.png", false},
        {"Pomelune-20270101-093000-02.png", false},
        {"Pomelune-20270101-093000.PNG", false},
        {"Pomelune-2027011-093000.png", false},
        {"pomelune-20270101-093000.png", false},
        {"Pomelune-20270101-093000.png.part-12-abcdefgh", false},
        {"ScreenShot.png", false},
        {"Pomelune-20270101-093000-.png", false},
        {"Pomelune-20270101-0930x0.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wall::isLookName(c.name), c.ours) << c.name;
}

// Everything in the folder that is not a look the camera kept stays off the wall, each with one
// line; the looks come newest first, a "-N" copy of a second before the copies taken earlier in it.
TEST(PhotoWallReading, KeepsOnlyTheCamerasLooksNewestFirst) {
    Folder f;
    fs::path looks = f.looks();
    std::vector<std::string> logs;
    setLogSink([&](const std::string& l) { logs.push_back(l); });
    write(looks / "Pomelune-20270101-090000.png", pngOf(6, 8, 10));
    write(looks / "Pomelune-20270102-090000.png", pngOf(6, 8, 20));
    write(looks / "Pomelune-20270102-090000-2.png", pngOf(6, 8, 30));
    write(looks / "Pomelune-20270102-090000-10.png", pngOf(6, 8, 40));
    write(looks / "Pomelune-20261231-235959.png", pngOf(6, 8, 50));
    // what is not a look
    write(looks / "Pomelune-20270103-090000.png", "");  // empty
    write(looks / "holiday.png", pngOf(6, 8, 60));      // another name
    write(f.root / "outside.png", pngOf(6, 8, 70));
    fs::create_symlink(f.root / "outside.png", looks / "Pomelune-20270104-090000.png");  // a link out
    fs::create_directory(looks / "Pomelune-20270105-090000.png");                        // a folder
    ASSERT_EQ(::mkfifo((looks / "Pomelune-20270106-090000.png").c_str(), 0600), 0);      // a FIFO
    std::vector<wall::Photo> photos = wall::listPhotos(looks.string());
    setLogSink(nullptr);

    std::vector<std::string> names;
    for (const auto& p : photos) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Pomelune-20270102-090000-10.png", "Pomelune-20270102-090000-2.png",
                                               "Pomelune-20270102-090000.png", "Pomelune-20270101-090000.png",
                                               "Pomelune-20261231-235959.png"}));
    for (const char* skipped : {"Pomelune-20270103-090000.png\" (an empty file)", "holiday.png\" (not a name",
                                "Pomelune-20270104-090000.png\" (a link)", "Pomelune-20270105-090000.png\" (a folder)",
                                "Pomelune-20270106-090000.png\" (a FIFO)"})
        EXPECT_EQ(linesWith(logs, skipped), 1) << skipped;
    EXPECT_EQ(linesWith(logs, "photo wall"), 5);
}

TEST(PhotoWallReading, AMissingFolderOrALinkedOneIsAnEmptyWall) {
    Folder f;
    EXPECT_TRUE(wall::listPhotos((f.root / "nowhere/Pomelune").string()).empty());
    EXPECT_TRUE(wall::listPhotos("").empty());
    // A pictures folder whose Pomelune is a link elsewhere: the wall does not follow it.
    fs::create_directories(f.root / "elsewhere");
    write(f.root / "elsewhere/Pomelune-20270101-090000.png", pngOf(6, 8, 10));
    fs::create_directories(f.root / "pictures");
    fs::create_directory_symlink(f.root / "elsewhere", f.root / "pictures/Pomelune");
    EXPECT_TRUE(wall::listPhotos((f.root / "pictures/Pomelune").string()).empty());
}

// A look is read only as what the wall listed: a file swapped for a link, a damaged picture or one
// that changed size since are refused with what is wrong.
TEST(PhotoWallReading, ReadsOnlyWhatItListed) {
    Folder f;
    fs::path looks = f.looks();
    write(looks / "Pomelune-20270101-090000.png", pngOf(30, 40, 10));
    write(looks / "Pomelune-20270102-090000.png", pngOf(30, 40, 10).substr(0, 60));  // cut short
    std::vector<wall::Photo> photos = wall::listPhotos(looks.string());
    ASSERT_EQ(photos.size(), 2u);
    Image img;
    std::string why;
    EXPECT_TRUE(wall::readPhoto(looks.string(), photos[1], img, why)) << why;
    EXPECT_EQ(img.width, 30);
    EXPECT_FALSE(wall::readPhoto(looks.string(), photos[0], img, why));
    EXPECT_EQ(why.rfind("damaged", 0), 0u) << why;

    write(f.root / "outside.png", pngOf(30, 40, 10));
    fs::remove(looks / "Pomelune-20270101-090000.png");
    fs::create_symlink(f.root / "outside.png", looks / "Pomelune-20270101-090000.png");
    EXPECT_FALSE(wall::readPhoto(looks.string(), photos[1], img, why));
    EXPECT_EQ(why, "a link");
}

TEST(PhotoWallThumbnails, ShrinkKeepsTheShapeAndTheColour) {
    Image big(300, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) {
            uint8_t* p = big.at(x, y);
            p[0] = x < 150 ? 255 : 0;  // red on the left, blue on the right
            p[2] = x < 150 ? 0 : 255;
            p[3] = 255;
        }
    Image small = wall::shrink(big, 156, 208);
    EXPECT_EQ(small.width, 156);
    EXPECT_EQ(small.height, 208);
    EXPECT_EQ(small.at(10, 100)[0], 255);
    EXPECT_EQ(small.at(145, 100)[2], 255);
    EXPECT_EQ(small.at(145, 100)[3], 255);
    Image wide = wall::shrink(Image(400, 300), 156, 208);
    EXPECT_EQ(wide.width, 156);
    EXPECT_EQ(wide.height, 117);
    Image tiny = wall::shrink(Image(20, 30), 156, 208);
    EXPECT_EQ(tiny.width, 20);  // never made larger
}

// The small copy is made once and read back after that; a damaged entry or a look that changed
// is made again.
TEST(PhotoWallThumbnails, CachedByNameSizeAndTimeAndMadeAgainWhenDamaged) {
    Folder f;
    fs::path looks = f.looks(), cache = f.root / "data/wall";
    fs::create_directories(f.root / "data");
    Files::setWritableFolder((f.root / "data").string());
    write(looks / "Pomelune-20270101-090000.png", pngOf(300, 400, 10));
    wall::Photo photo = wall::listPhotos(looks.string()).at(0);
    Image out;
    std::string why;
    bool fromCache = true;
    ASSERT_TRUE(wall::thumbnail(looks.string(), cache.string(), photo, 156, 208, out, why, &fromCache)) << why;
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(out.width, 156);
    fs::path entry = cache / wall::thumbnailName(photo);
    ASSERT_TRUE(fs::exists(entry));
    ASSERT_TRUE(wall::thumbnail(looks.string(), cache.string(), photo, 156, 208, out, why, &fromCache));
    EXPECT_TRUE(fromCache);

    std::string bytes = readAll(entry);
    bytes[bytes.size() / 2] ^= 0x5a;  // a CRC that no longer fits
    write(entry, bytes);
    std::string note;
    ASSERT_TRUE(wall::thumbnail(looks.string(), cache.string(), photo, 156, 208, out, why, &fromCache, &note));
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(note.rfind("the photo wall makes the small copy of \"Pomelune-20270101-090000.png\" again (damaged", 0),
              0u)
        << note;
    note.clear();
    ASSERT_TRUE(wall::thumbnail(looks.string(), cache.string(), photo, 156, 208, out, why, &fromCache, &note));
    EXPECT_TRUE(fromCache);
    EXPECT_TRUE(note.empty());

    // The look written again (another size): a new entry, the old one gone.
    write(looks / "Pomelune-20270101-090000.png", pngOf(30, 40, 99));
    wall::Photo changed = wall::listPhotos(looks.string()).at(0);
    ASSERT_TRUE(wall::thumbnail(looks.string(), cache.string(), changed, 156, 208, out, why, &fromCache));
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(out.width, 30);
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(cache / wall::thumbnailName(changed)));
}

class GalleryScreen : public ::testing::Test {
protected:
    Folder f;
    fs::path looks = f.looks();
    void SetUp() override { gameConfig().picturesFolder = (f.root / "pictures").string(); }
    void TearDown() override { gameConfig().picturesFolder.clear(); }
    // Looks taken a minute apart, the first one the oldest.
    void keep(int count) {
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Pomelune-20260101-%02d%02d00.png", 9 + i / 60, i % 60);
            write(looks / name, pngOf(60, 80, uint8_t(i * 7)));
        }
    }
    static std::string nameOf(int i) {
        char name[64];
        std::snprintf(name, sizeof name, "Gallery_photo_Pomelune-20260101-%02d%02d00.png", 9 + i / 60, i % 60);
        return name;
    }
};

// The menu's button opens the wall, and the looks are still there after a relaunch, newest first,
// their small copies read from the data folder then.
TEST_F(GalleryScreen, KeptLooksAppearAfterARelaunchNewestFirst) {
    keep(4);
    fs::path data = f.root / "data";
    {
        GameHarness::Options o;
        o.dataDir = data.string();
        GameHarness game(o);
        game.toMainMenu();
        game.advance(2.1);
        auto* menu = on<Main_screen>(game);
        ASSERT_NE(menu->galleryBtn, nullptr);
        Rect box = menu->galleryBtn->getBoundingBox();
        EXPECT_GE(std::min(box.size.width, box.size.height * menu->getScaleY()), 100);
        game.tap(menu->galleryBtn);
        game.advance(0.6);
        ASSERT_EQ(game.screenName(), "Gallery");
        settle(game);
        auto* wall = on<Gallery>(game);
        EXPECT_EQ(pageShown(wall), (std::vector<std::string>{nameOf(3), nameOf(2), nameOf(1), nameOf(0)}));
        EXPECT_FALSE(wall->emptyWall->isVisible());
    }
    size_t entries = std::distance(fs::directory_iterator(data / "wall"), fs::directory_iterator());
    EXPECT_EQ(entries, 4u);
    // One kept copy damaged meanwhile: made again, with one line.
    fs::path damaged = *fs::directory_iterator(data / "wall");
    write(damaged, readAll(damaged).substr(0, 100));
    GameHarness::Options o;
    o.dataDir = data.string();
    GameHarness game(o);
    game.toMainMenu();
    Gallery* wall = openWall(game);
    EXPECT_EQ(pageShown(wall), (std::vector<std::string>{nameOf(3), nameOf(2), nameOf(1), nameOf(0)}));
    EXPECT_EQ(game.logCount("small copy"), 1);
    EXPECT_EQ(game.logCount("makes the small copy of \"" + damaged.filename().string().substr(0, 24) + ".png\" again"),
              1);
}

TEST_F(GalleryScreen, AMissingPicturesFolderIsTheEmptyWall) {
    gameConfig().picturesFolder = (f.root / "no-such-folder").string();
    GameHarness game;
    game.toMainMenu();
    Gallery* wall = openWall(game);
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->emptyWall->isVisible());
    for (Sprite* card : wall->cards) EXPECT_EQ(card->getBoundingBox().size.width, 0);
    EXPECT_EQ(wall->nextBtn->getScaleX(), 0);
    EXPECT_EQ(wall->prevBtn->getScaleX(), 0);
    game.key();
    game.frame();
    EXPECT_EQ(game.screenName(), "Main_screen");
}

// A look that cannot be read leaves the wall with one line, and the others close up.
TEST_F(GalleryScreen, ADamagedLookLeavesTheWallWithOneLine) {
    keep(3);
    std::string bytes = readAll(looks / "Pomelune-20260101-090100.png");
    bytes[bytes.size() - 6] ^= 0x33;  // IEND's CRC broken
    write(looks / "Pomelune-20260101-090100.png", bytes);
    GameHarness game;
    game.toMainMenu();
    Gallery* wall = openWall(game);
    EXPECT_EQ(pageShown(wall), (std::vector<std::string>{nameOf(2), nameOf(0)}));
    EXPECT_EQ(wall->photos.size(), 2u);
    EXPECT_EQ(game.logCount("the photo wall skips \"Pomelune-20260101-090100.png\" (damaged"), 1);
}

// Nine looks a page: a swipe or the arrows turn it, only the page shown and its neighbours hold
// their small copies; a tap shows one look large, a swipe goes on to the next; Back goes to the
// wall, then to the menu.
TEST_F(GalleryScreen, PagesLargeViewAndBack) {
    keep(40);  // five pages
    GameHarness game;
    game.toMainMenu();
    Gallery* wall = openWall(game);
    EXPECT_EQ(wall->pages(), 5);
    EXPECT_EQ(wall->thumbnailsHeld.size(), 18u);  // this page and the next
    EXPECT_EQ(wall->prevBtn->getScaleX(), 0);
    EXPECT_EQ(pageShown(wall).front(), nameOf(39));

    game.drag({600, 500}, {200, 500});
    settle(game);
    game.tap(wall->nextBtn);
    settle(game);
    EXPECT_EQ(wall->page, 2);
    EXPECT_EQ(pageShown(wall).front(), nameOf(39 - 18));
    EXPECT_EQ(wall->thumbnailsHeld.size(), 27u);
    EXPECT_FALSE(wall->thumbnailsHeld.count("Pomelune-20260101-093900.png"));  // page 0 let go
    EXPECT_FALSE(Director::instance().textures().find(nameOf(39)));

    game.drag({200, 500}, {600, 500});  // back a page
    settle(game);
    EXPECT_EQ(wall->page, 1);

    game.tap(wall->cards[4]);
    settle(game);
    ASSERT_EQ(wall->shown, 9 + 4);
    ASSERT_NE(wall->large, nullptr);
    EXPECT_EQ(wall->large->getTexture()->name(), Gallery::largeTexture("Pomelune-20260101-092600.png"));
    EXPECT_TRUE(wall->shade->isVisible());
    EXPECT_EQ(wall->largeHeld.size(), 3u);
    game.drag({600, 500}, {200, 500});
    settle(game);
    EXPECT_EQ(wall->shown, 14);
    EXPECT_EQ(wall->large->getTexture()->name(), Gallery::largeTexture("Pomelune-20260101-092500.png"));
    // A tap on the wall behind the shade does nothing.
    game.tap(Vec2(384, 520));
    EXPECT_EQ(wall->shown, 14);

    game.key();
    EXPECT_EQ(wall->shown, -1);
    EXPECT_EQ(wall->large, nullptr);
    EXPECT_TRUE(wall->largeHeld.empty());
    EXPECT_EQ(wall->page, 1);
    // The arrow tapped to the last page leaves reach, its press's pulse notwithstanding.
    for (int p = 1; p < 4; ++p) game.tap(wall->nextBtn);
    game.advance(0.5);
    EXPECT_EQ(wall->page, 4);
    EXPECT_EQ(wall->nextBtn->getBoundingBox().size.width, 0);
    wall->showPage(1);
    game.tap(wall->backBtn);
    game.frame();
    EXPECT_EQ(game.screenName(), "Main_screen");
}

// What a finger aims at on screen, in design units of the whole screen (squeezes included).
Rect onScreen(const Node* n) {
    Rect box = n->getBoundingBox();
    Vec2 lo = n->getParent()->convertToWorldSpace({box.minX(), box.minY()});
    Vec2 hi = n->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Every button and card a fingertip wide on screen, none over another, on the wall and on a look
// shown large, with the banner's squeeze too.
TEST_F(GalleryScreen, TargetsAreFingerWideAndApart) {
    keep(20);
    GameHarness game;
    game.toMainMenu();
    Gallery* wall = openWall(game);
    auto apart = [](const std::vector<Node*>& group, float squeeze) {
        for (size_t i = 0; i < group.size(); ++i) {
            Rect a = onScreen(group[i]);
            EXPECT_GE(std::min(a.size.width, a.size.height), 100) << group[i]->label() << " at " << squeeze;
            for (size_t j = i + 1; j < group.size(); ++j)
                EXPECT_FALSE(a.intersectsRect(onScreen(group[j])))
                    << group[i]->label() << " and " << group[j]->label() << " at " << squeeze;
        }
    };
    for (float squeeze : {1.0f, 0.9f}) {
        game.scene()->setScaleY(squeeze);
        wall->showLarge(-1);
        wall->showPage(1);
        settle(game);
        std::vector<Node*> targets{wall->backBtn, wall->prevBtn, wall->nextBtn};
        for (Sprite* c : wall->cards)
            if (c->getScaleX() > 0) targets.push_back(c);
        ASSERT_EQ(targets.size(), 3u + 9u);
        apart(targets, squeeze);
        wall->showLarge(12);
        settle(game);
        apart({wall->backBtn, wall->prevBtn, wall->nextBtn, wall->shareBtn, wall->large}, squeeze);
    }
    // A grown-up's wall: its bin too, and the yes and no of the card that asks.
    galleryForGrownUps = true;
    wall = openWall(game);
    for (float squeeze : {1.0f, 0.9f}) {
        game.scene()->setScaleY(squeeze);
        wall->showLarge(12);
        settle(game);
        apart({wall->backBtn, wall->prevBtn, wall->nextBtn, wall->shareBtn, wall->deleteBtn, wall->large}, squeeze);
        wall->askDelete();
        apart({wall->confirm.yesBtn, wall->confirm.noBtn}, squeeze);
        wall->confirm.answer(false);
    }
}

// A look shown large can be shared, behind the grown-ups' gate; the wall itself has no share.
TEST_F(GalleryScreen, ALookShownLargeIsSharedBehindTheGate) {
    keep(2);
    GameHarness game;
    game.toMainMenu();
    Gallery* wall = openWall(game);
    EXPECT_EQ(wall->shareBtn->getBoundingBox().size.width, 0);
    game.tap(wall->cards[1]);
    settle(game);
    ASSERT_EQ(wall->shown, 1);
    game.tap(wall->shareBtn);
    EXPECT_NE(shownParentGate(), nullptr);
    EXPECT_EQ(game.bridgeCalls().count("shareImage"), 0);
    game.key();  // the back key closes the gate, the look stays large
    EXPECT_EQ(shownParentGate(), nullptr);
    EXPECT_EQ(wall->shown, 1);

    gameConfig().parentGate = false;
    game.tap(wall->shareBtn);
    gameConfig().parentGate = true;
    ASSERT_EQ(game.bridgeCalls().count("shareImage"), 1);
    EXPECT_EQ(game.bridgeCalls().calls.back().arg, (looks / "Pomelune-20260101-090000.png").string());
}

// A look the camera takes is on the wall the next time it opens, first.
TEST_F(GalleryScreen, TheCamerasNewLookIsOnTheWallAtOnce) {
    keep(2);
    GameHarness game;
    game.toMainMenu();
    game.show(makeMakeupScene());
    game.advance(0.5);
    SaveLookPicture({game.layer()});
    game.advance(0.1);
    // The new look is the one file of the folder that keep() did not write.
    std::string saved;
    for (const auto& e : fs::directory_iterator(looks))
        if (e.path().filename().string().rfind("Pomelune-2026", 0) != 0) saved = e.path().string();
    ASSERT_FALSE(saved.empty());
    Gallery* wall = openWall(game);
    ASSERT_EQ(wall->photos.size(), 3u);
    EXPECT_EQ(wall->photos[0].name, fs::path(saved).filename().string());
    EXPECT_EQ(pageShown(wall).front(), Gallery::thumbnailTexture(wall->photos[0].name));
}

// The grown-ups' delete: into the desktop's trash with its .trashinfo, never over another trashed
// file of that name, never a link or a folder.
TEST(Trash, MovesIntoTheTrashWithItsInfoAndNeverOverwrites) {
    Folder f;
    fs::path looks = f.looks(), trashDir = f.root / "Trash";
    fs::path look = looks / "Pomelune-20270101-090000.png";
    write(look, "first");
    std::time_t when = 1798765200;  // a fixed moment
    trash::Moved m = trash::moveToTrash(look.string(), trashDir.string(), when);
    ASSERT_TRUE(m.ok) << m.why;
    EXPECT_FALSE(fs::exists(look));
    EXPECT_EQ(m.trashedAs, (trashDir / "files/Pomelune-20270101-090000.png").string());
    EXPECT_EQ(readAll(m.trashedAs), "first");
    std::string info = readAll(trashDir / "info/Pomelune-20270101-090000.png.trashinfo");
    EXPECT_TRUE(std::regex_match(info, std::regex("\\[Trash Info\\]\nPath=/[^\n]*/pictures/Pomelune/"
                                                  "Pomelune-20270101-090000\\.png\nDeletionDate="
                                                  "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << info;
    EXPECT_EQ((fs::status(trashDir / "files").permissions() & fs::perms::all), fs::perms::owner_all);

    // Another look of the same name, and a trashed file of the next name without its info.
    write(look, "second");
    write(trashDir / "files/Pomelune-20270101-090000.2.png", "someone else's");
    write(look.string() + ".keep", "");
    m = trash::moveToTrash(look.string(), trashDir.string(), when);
    ASSERT_TRUE(m.ok) << m.why;
    EXPECT_EQ(m.trashedAs, (trashDir / "files/Pomelune-20270101-090000.3.png").string());
    EXPECT_EQ(readAll(trashDir / "files/Pomelune-20270101-090000.png"), "first");
    EXPECT_EQ(readAll(trashDir / "files/Pomelune-20270101-090000.2.png"), "someone else's");
    EXPECT_FALSE(fs::exists(trashDir / "info/Pomelune-20270101-090000.2.png.trashinfo"));
    EXPECT_EQ(readAll(m.trashedAs), "second");
    EXPECT_TRUE(fs::exists(trashDir / "info/Pomelune-20270101-090000.3.png.trashinfo"));

    // A link and a folder stay where they are.
    fs::create_symlink(f.root / "outside", looks / "Pomelune-20270102-090000.png");
    fs::create_directory(looks / "Pomelune-20270103-090000.png");
    for (const char* n : {"Pomelune-20270102-090000.png", "Pomelune-20270103-090000.png"}) {
        m = trash::moveToTrash((looks / n).string(), trashDir.string(), when);
        EXPECT_FALSE(m.ok) << n;
        EXPECT_TRUE(fs::exists(fs::symlink_status(looks / n))) << n;
    }
}

TEST(Trash, FindsTheHomeTrashAndEncodesThePath) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    std::string keepData = oldData ? oldData : "";
    ::setenv("XDG_DATA_HOME", "/home/kim/.data", 1);
    EXPECT_EQ(trash::homeTrash(), "/home/kim/.data/Trash");
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(trash::homeTrash(), std::string(home) + "/.local/share/Trash");
    }
    if (oldData) ::setenv("XDG_DATA_HOME", keepData.c_str(), 1);
    EXPECT_EQ(trash::encodePath("/home/kim/Bilder/Été 1.png"), "/home/kim/Bilder/%C3%89t%C3%A9%201.png");
}

// The grown-ups' deletes: the corner's "delete a photo" opens the wall as a grown-up's, where a look
// shown large has a delete; "delete all photos" asks and empties the wall. Each goes into a trash of
// the test's own (XDG_DATA_HOME), never the machine's.
class GrownUpsDelete : public GalleryScreen {
protected:
    fs::path trashHome = f.root / "xdg";
    fs::path data = f.root / "data";
    fs::path otherFs;  // a trash on another file system, made by a case
    std::string oldXdg;
    bool hadXdg = false;
    void SetUp() override {
        GalleryScreen::SetUp();
        const char* x = std::getenv("XDG_DATA_HOME");
        hadXdg = x != nullptr;
        if (x) oldXdg = x;
        setTrashHome(trashHome);
    }
    void TearDown() override {
        if (hadXdg) {
            ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        galleryForGrownUps = false;
        GalleryScreen::TearDown();
    }
    void setTrashHome(const fs::path& p) {
        fs::create_directories(p);
        ::setenv("XDG_DATA_HOME", p.c_str(), 1);
    }
    GameHarness::Options options() const {
        GameHarness::Options o;
        o.dataDir = data.string();
        return o;
    }
    GrownUps* corner(GameHarness& game) {
        game.toMainMenu();
        game.show(makeGrownUpsScene());
        game.advance(0.5);
        return on<GrownUps>(game);
    }
    // From the corner's "delete a photo" to look `index` shown large on the grown-up's wall.
    Gallery* largeOnTheGrownUpsWall(GameHarness& game, int index) {
        GrownUps* c = corner(game);
        if (!c) return nullptr;
        game.tap(c->deleteOneBtn);
        game.advance(0.1);
        settle(game);
        auto* wall = on<Gallery>(game);
        EXPECT_NE(wall, nullptr);
        if (!wall) return nullptr;
        EXPECT_TRUE(wall->grownUp);
        game.tap(wall->cards[size_t(index)]);
        settle(game);
        EXPECT_EQ(wall->shown, index);
        return wall;
    }
    size_t cacheEntriesOf(const std::string& look) const {
        size_t n = 0;
        std::string stem = look.substr(0, look.size() - 4) + ".";
        if (fs::exists(data / "wall"))
            for (const auto& e : fs::directory_iterator(data / "wall"))
                n += e.path().filename().string().rfind(stem, 0) == 0;
        return n;
    }
    static std::string lookName(int i) { return nameOf(i).substr(std::string("Gallery_photo_").size()); }
};

// A "no" (the button or the back key) keeps the look; a "yes" puts it into the trash with its
// .trashinfo, drops its small copy, and the wall shows the next look at once, then the rest.
TEST_F(GrownUpsDelete, DeleteOneOnTheGrownUpsWallAfterAYes) {
    keep(3);
    GameHarness game(options());
    Gallery* wall = largeOnTheGrownUpsWall(game, 0);
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall->deleteBtn, nullptr);
    EXPECT_GT(wall->deleteBtn->getBoundingBox().size.width, 0);
    const std::string gone = lookName(2);
    const std::string bytes = readAll(looks / gone);
    EXPECT_EQ(cacheEntriesOf(gone), 1u);

    game.tap(wall->deleteBtn);
    ASSERT_TRUE(wall->confirm.shown());
    game.tap(wall->cards[1]);  // behind the card: nothing
    EXPECT_TRUE(wall->confirm.shown());
    EXPECT_EQ(wall->shown, 0);
    game.tap(wall->confirm.noBtn);
    EXPECT_FALSE(wall->confirm.shown());
    game.tap(wall->deleteBtn);
    game.key();  // the back key is a no too, and leaves the look large
    EXPECT_FALSE(wall->confirm.shown());
    EXPECT_EQ(wall->shown, 0);
    EXPECT_EQ(wall->photos.size(), 3u);
    EXPECT_TRUE(fs::exists(looks / gone));

    game.tap(wall->deleteBtn);
    game.tap(wall->confirm.yesBtn);
    settle(game);
    EXPECT_FALSE(fs::exists(looks / gone));
    EXPECT_EQ(readAll(trashHome / "Trash/files" / gone), bytes);
    std::string info = readAll(trashHome / "Trash/info" / (gone + ".trashinfo"));
    EXPECT_NE(info.find("Path=" + trash::encodePath((looks / gone).string()) + "\n"), std::string::npos) << info;
    EXPECT_EQ(cacheEntriesOf(gone), 0u);
    EXPECT_EQ(game.logCount("the photo wall deleted \"" + gone + "\""), 1);
    // The next look takes its place; on the wall, the two that are left.
    ASSERT_EQ(wall->photos.size(), 2u);
    EXPECT_EQ(wall->shown, 0);
    EXPECT_EQ(wall->large->getTexture()->name(), Gallery::largeTexture(lookName(1)));
    game.key();
    EXPECT_EQ(pageShown(wall), (std::vector<std::string>{nameOf(1), nameOf(0)}));
    // On the wall the one bin there is stays out of reach, and its hint shows again.
    std::function<int(const Node*)> bins = [&](const Node* n) {
        int count = n->label() == look::kGalleryDelete;
        for (const Node* child : n->getChildren()) count += bins(child);
        return count;
    };
    EXPECT_EQ(bins(wall), 1);
    EXPECT_EQ(wall->deleteBtn->getBoundingBox().size.width, 0);
    EXPECT_TRUE(wall->hint->isVisible());
    EXPECT_FALSE(wall->largeHeld.count(gone));
    EXPECT_FALSE(wall->thumbnailsHeld.count(gone));
    // Back from the grown-up's wall goes to the corner, not to the child's menu.
    game.key();
    game.frame();
    EXPECT_EQ(game.screenName(), "GrownUps");

    // The last look of the wall deleted: the wall is empty.
    galleryForGrownUps = true;
    game.show(makeGalleryScene());
    settle(game);
    wall = on<Gallery>(game);
    for (int left = 2; left > 0; --left) {
        wall->showLarge(0);
        settle(game);
        game.tap(wall->deleteBtn);
        game.tap(wall->confirm.yesBtn);
        settle(game);
    }
    EXPECT_TRUE(wall->photos.empty());
    EXPECT_EQ(wall->shown, -1);
    EXPECT_TRUE(wall->emptyWall->isVisible());
    EXPECT_EQ(std::distance(fs::directory_iterator(trashHome / "Trash/files"), fs::directory_iterator()), 3);
}

// The wall the menu opens is the child's: no delete, on the wall or on a look shown large, even
// right after a grown-up's wall.
TEST_F(GrownUpsDelete, TheChildsWallHasNoDelete) {
    keep(2);
    GameHarness game(options());
    for (bool fromTheCorner : {true, false}) {
        galleryForGrownUps = fromTheCorner;
        Gallery* wall = openWall(game);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->grownUp, fromTheCorner);
        EXPECT_FALSE(galleryForGrownUps) << "the corner's word holds for one opening";
        game.tap(wall->cards[0]);
        settle(game);
        ASSERT_EQ(wall->shown, 0);
        EXPECT_EQ(wall->deleteBtn != nullptr, fromTheCorner);
        wall->askDelete();
        EXPECT_EQ(wall->confirm.shown(), fromTheCorner);
        if (fromTheCorner) {
            wall->confirm.answer(false);
        } else {
            EXPECT_FALSE(wall->deleteShown()) << "nothing on the child's wall deletes";
        }
        EXPECT_EQ(wall->photos.size(), 2u);
    }
    // From the menu's own button, after the corner.
    game.show(makeMainMenuScene());
    game.advance(2.1);
    game.tap(on<Main_screen>(game)->galleryBtn);
    game.advance(0.6);
    settle(game);
    ASSERT_EQ(game.screenName(), "Gallery");
    EXPECT_FALSE(on<Gallery>(game)->grownUp);
    game.key();
    game.frame();
    EXPECT_EQ(game.screenName(), "Main_screen");
    EXPECT_EQ(std::distance(fs::directory_iterator(looks), fs::directory_iterator()), 2);
}

// "Delete all photos": a no keeps them; a yes puts every look into the trash and says so; with no
// look left, there is nothing to ask.
TEST_F(GrownUpsDelete, DeleteAllFromTheCornerAfterAYes) {
    keep(4);
    GameHarness game(options());
    GrownUps* c = corner(game);
    ASSERT_NE(c, nullptr);
    // The row's two buttons a fingertip wide and apart, with the banner's squeeze too.
    for (float squeeze : {1.0f, 0.9f}) {
        game.scene()->setScaleY(squeeze);
        Rect one = onScreen(c->deleteOneBtn), all = onScreen(c->deleteAllBtn);
        EXPECT_GE(std::min({one.size.width, one.size.height, all.size.width, all.size.height}), 100) << squeeze;
        EXPECT_FALSE(one.intersectsRect(all)) << squeeze;
    }
    game.scene()->setScaleY(1);
    game.tap(c->deleteAllBtn);
    ASSERT_TRUE(c->confirm.shown());
    EXPECT_NE(c->confirm.words->getString().find('4'), std::string::npos) << c->confirm.words->getString();
    game.tap(c->musicSwitch);  // behind the card: nothing
    EXPECT_EQ(sound, 1);
    game.tap(c->confirm.noBtn);
    EXPECT_EQ(std::distance(fs::directory_iterator(looks), fs::directory_iterator()), 4);
    game.tap(c->deleteAllBtn);
    game.key();  // a no as well; the corner stays
    game.frame();
    EXPECT_EQ(game.screenName(), "GrownUps");
    EXPECT_EQ(std::distance(fs::directory_iterator(looks), fs::directory_iterator()), 4);

    game.tap(c->deleteAllBtn);
    game.tap(c->confirm.yesBtn);
    EXPECT_EQ(std::distance(fs::directory_iterator(looks), fs::directory_iterator()), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(fs::exists(trashHome / "Trash/files" / lookName(i))) << i;
        EXPECT_TRUE(fs::exists(trashHome / "Trash/info" / (lookName(i) + ".trashinfo"))) << i;
    }
    EXPECT_EQ(c->photosNote->getString(), text("photos.allDeleted"));
    game.tap(c->deleteAllBtn);
    EXPECT_FALSE(c->confirm.shown());
    EXPECT_EQ(c->photosNote->getString(), text("photos.none"));
}

// A look that cannot go into the trash (the trash on another file system, the look swapped for a
// link since the wall listed it, no trash folder to be made) stays where it is and on the wall, and
// the screen and one log line say why.
TEST_F(GrownUpsDelete, AFailedMoveKeepsTheLookAndSaysSo) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& look)> breakIt;
        const char* why;
        bool listed;  // whether the wall still lists it (a link is not a look)
    } cases[] = {
        {"the trash on another file system",
         [this](const fs::path&) {
             char tmpl[] = "/dev/shm/pomelune-trash-XXXXXX";
             ASSERT_NE(::mkdtemp(tmpl), nullptr);
             otherFs = tmpl;
             setTrashHome(otherFs);
         },
         "another file system", true},
        {"a link in the look's place",
         [this](const fs::path& look) {
             fs::path moved = f.root / "elsewhere.png";
             fs::rename(look, moved);
             fs::create_symlink(moved, look);
         },
         "not a regular file", false},
        {"no trash folder to be made", [this](const fs::path&) { write(trashHome / "Trash", "a file, not a folder"); },
         "cannot make the trash folder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(looks);
        fs::remove_all(trashHome);
        setTrashHome(trashHome);
        looks = f.looks();
        keep(2);
        GameHarness game(options());
        Gallery* wall = largeOnTheGrownUpsWall(game, 0);
        ASSERT_NE(wall, nullptr);
        const fs::path look = looks / lookName(1);
        c.breakIt(look);
        game.tap(wall->deleteBtn);
        game.tap(wall->confirm.yesBtn);
        settle(game);
        EXPECT_TRUE(fs::exists(fs::symlink_status(look)));
        EXPECT_EQ(wall->photos.size(), 2u);
        EXPECT_EQ(wall->shown, 0);
        EXPECT_NE(wall->note->getString().find(c.why), std::string::npos) << wall->note->getString();
        EXPECT_EQ(game.logCount("the photo wall keeps \"" + lookName(1) + "\": it cannot be deleted"), 1);
        EXPECT_EQ(game.logCount(c.why), 1);
        // The corner's delete all says how many stayed.
        game.key();
        game.key();
        game.frame();
        GrownUps* corner = on<GrownUps>(game);
        ASSERT_NE(corner, nullptr);
        game.advance(0.5);
        game.tap(corner->deleteAllBtn);
        game.tap(corner->confirm.yesBtn);
        std::string said = corner->photosNote->getString();
        if (c.listed) {
            EXPECT_NE(said.find(c.why), std::string::npos) << said;
            EXPECT_EQ(said.rfind("2 ", 0), 0u) << said;
        } else {
            EXPECT_EQ(said, text("photos.allDeleted"));
        }
        EXPECT_TRUE(fs::exists(fs::symlink_status(look)));
        if (!otherFs.empty()) {
            fs::remove_all(otherFs);
            otherFs.clear();
        }
    }
}
