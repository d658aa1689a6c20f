// Every asset the game can ask for is in the built folder and can be read; a missing one is named
// in one log line at launch and the game goes on.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/Harness.hpp"

using namespace engine;

namespace {
// The size test comes first because the subtraction is unsigned and would wrap for a name shorter
// than the tail. For "a.png" and ".png" the compare starts at 5 - 4 = 1 and covers four
// characters.
bool endsWith(const std::string& s, const char* tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}
}  // namespace

TEST(Assets, EveryNameTheGameCanBuildExistsAndReads) {
    GameHarness::Options o;
    o.launch = false;
    GameHarness game(o);
    std::vector<std::string> names = allGameAssetNames();
    ASSERT_GT(names.size(), 300u) << "the screens list what they load";
    for (const std::string& name : names) {
        std::string path = Files::assetPath(name);
        ASSERT_TRUE(Files::exists(path)) << name;
        if (endsWith(name, ".png")) {
            SDL_Surface* s = IMG_Load(path.c_str());
            EXPECT_NE(s, nullptr) << name << ": " << IMG_GetError();
            if (s) SDL_FreeSurface(s);
        } else if (endsWith(name, ".plist")) {
            std::string text;
            PlistValue root;
            ParticleConfig cfg;
            ASSERT_TRUE(Files::readFile(path, text)) << name;
            ASSERT_TRUE(parsePlist(text, root)) << name;
            ASSERT_TRUE(readParticleConfig(root, cfg)) << name;
            EXPECT_TRUE(Files::exists(Files::assetPath(cfg.textureFileName)))
                << name << " needs " << cfg.textureFileName;
        } else if (endsWith(name, ".txt")) {
            EXPECT_GT(std::filesystem::file_size(path), 5u) << name << " is empty";
        } else {
            // The shortest, a click of a fifth of a second, is under a kilobyte at a tablet's rate.
            EXPECT_GT(std::filesystem::file_size(path), 400u) << name << " is too short to be a sound";
        }
    }
}

TEST(Assets, AMissingPictureIsNamedOnceAtLaunchAndTheGameGoesOn) {
    std::string dir = (std::filesystem::temp_directory_path() / "pomelune-missing-assets").string();
    // A folder left by an interrupted run would make the copy throw, since by default it refuses
    // to replace existing files.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(POMELUNE_TEST_ASSET_DIR, dir);
    std::filesystem::remove(dir + "/Default.png");
    {
        // The inner scope ends the game before its asset folder is deleted.
        GameHarness::Options o;
        o.assets = dir;
        GameHarness game(o);
        // The check runs once the splash is on screen.
        game.frame();
        EXPECT_EQ(game.logCount("asset(s) missing or unreadable"), 0);
        game.frame();
        EXPECT_EQ(game.logCount("asset(s) missing or unreadable"), 1);
        EXPECT_EQ(game.logCount("\"Default.png\""), 2) << "the launch check and the splash's placeholder";
        game.advance(3.2);
        EXPECT_EQ(game.screenName(), "Main_screen");
    }
    std::filesystem::remove_all(dir);
}
