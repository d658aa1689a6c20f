// The writable folder: one that cannot be written, a disk that is full, and a settings file that
// is noise or far too large. The game goes on; what could not be saved is said in the log, and no
// picture that was never written goes to the share sheet.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include "common/Helpers.hpp"
#include "common/PhotoCapture.hpp"
#include "core/SceneFactories.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path scratch(const std::string& what) {
    static int n = 0;
    fs::path p =
        fs::temp_directory_path() / ("pomelune-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    fs::remove_all(p);
    return p;
}

// A folder the game cannot write into. Permissions do not bind root, so there it is a folder
// below a plain file, which no one can create.
struct UnwritableFolder {
    fs::path base, dir;
    UnwritableFolder() {
        base = scratch("readonly");
        fs::create_directories(base);
        fs::permissions(base, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        dir = base;
        if (std::ofstream(base / "probe")) {  // written anyway: we are root
            fs::remove(base / "probe");
            fs::permissions(base, fs::perms::owner_all);
            std::ofstream(base / "plain-file") << "x";
            dir = base / "plain-file" / "data";
        }
    }
    ~UnwritableFolder() {
        std::error_code ec;
        fs::permissions(base, fs::perms::owner_all, ec);
        fs::remove_all(base, ec);
    }
};

// Every screen in turn for a moment, then the squeeze callbacks: nothing there needs the folder.
void walkEveryScreen(GameHarness& game) {
    Scene* (*screens[])() = {makeMainMenuScene, makeCharacterChoiceScene, makeLevelChoiceScene,
                             makeSpaScene,      makeMakeupScene,          makeDressupScene};
    for (auto make : screens) {
        replace(make());
        game.advance(0.2);
    }
    EXPECT_EQ(game.screenName(), "Dressup");
    scaleUpView(nullptr, nullptr, 0.9f);
    game.advance(0.6);
    EXPECT_NEAR(game.scene()->getScaleY(), 0.9f, 1e-4) << "the squeeze works without a file to keep it in";
    replace(makeMainMenuScene());
    game.frame();
    EXPECT_NEAR(game.scene()->getScaleY(), 0.9f, 1e-4) << "and later scenes still get it";
}

// A capture on the main menu, with the render pass that writes it.
void captureOnTheMenu(GameHarness& game) {
    game.toMainMenu();
    ASSERT_EQ(game.screenName(), "Main_screen");
    TakePhotoForSharing();
    game.frame();
    game.frame();
}

}  // namespace

TEST(DataFolder, AnUnwritableFolderFailsTheSavesWithALogLineAndNothingElse) {
    UnwritableFolder folder;
    GameHarness::Options o;
    o.pixels = true;
    o.dataDir = folder.dir.string();
    GameHarness game(o);
    game.advance(0.1);  // the splash shows
    EXPECT_EQ(game.logCount("cannot write settings file"), 1) << "the launch's store of the ratio";
    captureOnTheMenu(game);
    EXPECT_EQ(game.logCount("the screenshot could not be saved"), 1);
    EXPECT_EQ(game.bridgeCalls().count("shareImage"), 0) << "no share sheet for a picture that is not there";
    walkEveryScreen(game);
    EXPECT_EQ(game.logCount("cannot write settings file"), 2) << "and the squeeze's";
}

TEST(DataFolder, AFullDiskFailsTheSavesWithALogLine) {
    fs::path dir = scratch("full");
    fs::create_directories(dir);
    // No room at all: while it holds, any byte this process writes into a file fails, as on a
    // full disk.
    struct NoRoom {
        rlimit old{};
        NoRoom() {
            ::getrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit none{0, old.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        ~NoRoom() {
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, SIG_DFL);
        }
    };
    {
        GameHarness::Options o;
        o.pixels = true;
        o.dataDir = dir.string();
        NoRoom full;
        GameHarness game(o);
        game.advance(0.1);  // the splash shows
        EXPECT_EQ(game.logCount("cannot write settings file"), 1);
        EXPECT_FALSE(fs::exists(dir / "settings.ini")) << "a failed save leaves no half file behind";
        captureOnTheMenu(game);
        EXPECT_EQ(game.logCount("the screenshot could not be saved"), 1);
        EXPECT_EQ(game.bridgeCalls().count("shareImage"), 0) << "the disk was full: nothing was written";
        EXPECT_FALSE(fs::exists(dir / "ScreenShot.png"));
        walkEveryScreen(game);
    }
    EXPECT_TRUE(fs::is_empty(dir)) << "and no temporary file stays";
    fs::remove_all(dir);
}

TEST(DataFolder, ABadSettingsFileReadsAsEmptyWithOneWarningAndLaunchStillStoresOne) {
    std::mt19937 rng(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = char(rng());
    std::string huge = "# pomelune settings 1\n";
    while (huge.size() < (3u << 20)) huge += "adScaleRatio=0.5\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"noise", noise},
        {"nul bytes", std::string(100, '\0')},
        {"our header, then a broken line", "# pomelune settings 1\nadScaleRatio\n"},
        {"a number out of range", "# pomelune settings 1\nadScaleRatio=1e300\n"},
        {"three megabytes of good lines", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = scratch("settings");
        fs::create_directories(dir);
        std::ofstream(dir / "settings.ini", std::ios::binary) << c.text;
        {
            GameHarness::Options o;
            o.launch = false;
            o.dataDir = dir.string();
            GameHarness game(o);
            EXPECT_FALSE(Director::instance().settings().has("adScaleRatio"));
            EXPECT_EQ(game.logCount("settings file"), 1);
            game.launch();
            game.toMainMenu();
            EXPECT_EQ(game.logCount("settings file"), 1) << "one warning, and the launch's save works";
            Settings reread;
            reread.load((dir / "settings.ini").string());
            EXPECT_FLOAT_EQ(reread.getFloat("adScaleRatio", 0), 1.0f);
            EXPECT_FLOAT_EQ(game.scene()->getScaleY(), 1.0f);
        }
        fs::remove_all(dir);
    }
}
