// What another user or an earlier crash can leave in the data folder and the asset folder: links
// planted at the names the game writes, temporaries of runs that were killed, FIFOs by the names
// the game reads. Nothing is written through a link, leftovers go at launch, and a FIFO is one
// log line, never a wait.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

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
    fs::create_directories(p);
    return p;
}

// A process id no process can have.
std::string deadPid(int i) {
    std::ifstream in("/proc/sys/kernel/pid_max");
    long max = 4194304;
    in >> max;
    return std::to_string(max + 1 + i);
}

// The launch, a squeeze and a capture on the menu: every file the game writes, written.
void writeEverything(GameHarness& game) {
    game.toMainMenu();
    scaleUpView(nullptr, nullptr, 0.8f);
    game.frame();
    TakePhotoForSharing();
    game.frame();
    game.frame();
}

}  // namespace

TEST(HostileDataFolder, ALinkPlantedAtAWrittenNameIsNeverWrittenThrough) {
    std::string pid = std::to_string(::getpid());
    struct Case {
        const char* what;
        std::vector<std::string> links;  // names in the data folder, each a link to the victim
    } cases[] = {
        {"at the old temporary names", {"settings.ini.tmp" + pid, "ScreenShot.png.tmp" + pid}},
        {"at the files themselves", {"settings.ini", "ScreenShot.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path data = scratch("planted"), victim = data.parent_path() / (data.filename().string() + "-victim");
        std::ofstream(victim) << "somebody else's file\n";
        for (const std::string& name : c.links) fs::create_symlink(victim, data / name);
        {
            GameHarness::Options o;
            o.pixels = true;
            o.dataDir = data.string();
            GameHarness game(o);
            writeEverything(game);
            EXPECT_EQ(game.bridgeCalls().count("shareImage"), 1);
        }
        EXPECT_EQ(readAll(victim), "somebody else's file\n");
        EXPECT_FALSE(fs::is_symlink(data / "settings.ini"));
        EXPECT_NE(readAll(data / "settings.ini").find("adScaleRatio=0.8"), std::string::npos);
        EXPECT_FALSE(fs::is_symlink(data / "ScreenShot.png"));
        EXPECT_EQ(readAll(data / "ScreenShot.png").compare(1, 3, "PNG"), 0);
        fs::remove_all(data);
        fs::remove(victim);
    }
}

TEST(HostileDataFolder, LeftoversOfKilledRunsGoAtLaunchAndNothingElseDoes) {
    fs::path data = scratch("leftovers");
    std::vector<std::string> stale, kept = {"notes.txt", "settings.ini.tmp", "settings.ini.tmp12ab",
                                            "settings.ini.part-1-abcdefgh" /* a live process */};
    for (int i = 0; i < 169; ++i) stale.push_back("settings.ini.tmp" + deadPid(i));
    stale.push_back("ScreenShot.png.part-" + deadPid(0) + "-Zx81Qa0b");
    stale.push_back("settings.ini.part-" + deadPid(1) + "-aaaaaaaa");
    for (const std::string& name : stale) std::ofstream(data / name) << "half";
    fs::create_symlink("/etc/hostname", data / ("settings.ini.tmp" + deadPid(500)));  // removed as the link
    stale.push_back("settings.ini.tmp" + deadPid(500));
    for (const std::string& name : kept) std::ofstream(data / name) << "keep";
    fs::create_directory(data / ("folder.tmp" + deadPid(7)));  // not a file: not ours
    kept.push_back("folder.tmp" + deadPid(7));
    {
        GameHarness::Options o;
        o.dataDir = data.string();
        GameHarness game(o);
        game.frame();
    }
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(data / name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::exists("/etc/hostname"));
    fs::remove_all(data);
}

TEST(HostileDataFolder, AFifoByANameTheGameReadsIsOneLineAndNoWait) {
    struct Case {
        const char* what;
        bool inAssets;  // else in the data folder
        const char* name;
        const char* says;
        std::function<void(GameHarness&)> play;
    } cases[] = {
        {"the settings file", false, "settings.ini", "settings file", [](GameHarness& game) { game.advance(0.1); }},
        {"a particle file", true, "BG_Particle.plist", "cannot read particle effect \"BG_Particle.plist\"",
         [](GameHarness& game) {
             game.show(makeMainMenuScene());
             game.advance(0.2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path data = scratch("fifo-data"), assets = scratch("fifo-assets");
        for (const auto& e : fs::directory_iterator(POMELUNE_TEST_ASSET_DIR))
            if (!(c.inAssets && e.path().filename() == c.name))
                fs::create_symlink(fs::absolute(e.path()), assets / e.path().filename());
        ASSERT_EQ(::mkfifo(((c.inAssets ? assets : data) / c.name).c_str(), 0644), 0);
        {
            GameHarness::Options o;
            o.assets = assets.string();
            o.dataDir = data.string();
            GameHarness game(o);
            c.play(game);
            EXPECT_EQ(game.logCount(c.says), 1);
            EXPECT_EQ(game.logCount("not a regular file (a FIFO)"), 1) << "named once";
        }
        if (!c.inAssets) {
            EXPECT_TRUE(fs::is_regular_file(data / c.name)) << "the launch's save put a file there";
        }
        fs::remove_all(data);
        fs::remove_all(assets);
    }
}
