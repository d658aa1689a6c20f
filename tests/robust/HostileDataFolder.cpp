// What another user or an earlier crash can leave in the data folder and the asset folder: links
// planted at the names the game writes, temporaries of runs that were killed, FIFOs by the names
// the game reads. Nothing is written through a link, leftovers go at launch, and a FIFO is one
// log line, never a wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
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

// Back-dates a file (a link itself, not what it names), as if an earlier run left it.
void age(const fs::path& p, int seconds) {
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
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
    for (const auto& e : fs::directory_iterator(data)) age(e.path(), 120);
    // Another copy of the game in a sandbox of its own may be writing this one right now.
    std::ofstream(data / ("ScreenShot.png.part-" + deadPid(2) + "-youngOne")) << "half";
    kept.push_back("ScreenShot.png.part-" + deadPid(2) + "-youngOne");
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

TEST(HostileDataFolder, ALookSaveKilledBeforeItsNameLeavesNoPhotoAndItsTemporaryGoesLater) {
    fs::path pictures = scratch("pictures");
    std::string folder = lookFolder(pictures.string());
    ASSERT_FALSE(folder.empty());
    std::time_t when = 1766570400;
    // A game killed between writing the picture and giving it its name.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Files::setBeforeNamingHook([](const std::string&) { ::raise(SIGKILL); });
        Files::writeNewFile(
            folder, [when](int n) { return lookName(when, n); }, "a whole picture");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(isLookName(left[0])) << "nothing under a photo's name";
    EXPECT_EQ(left[0].rfind(lookName(when, 1) + ".part-" + std::to_string(child) + "-", 0), 0u) << left[0];

    // What an earlier version left (an empty look), a look and somebody else's files beside it.
    fs::path dir(folder);
    std::ofstream(dir / lookName(when, 2));
    std::ofstream(dir / lookName(when, 3)) << "a look";
    std::ofstream(dir / "holiday.png");
    std::ofstream(dir / "Pomelune-notes.png");
    std::ofstream(dir / ("holiday.png.tmp" + deadPid(3))) << "another program's";
    std::ofstream(dir / ("holiday.png.part-" + deadPid(4) + "-abcdefgh")) << "another program's";
    for (const auto& e : fs::directory_iterator(dir)) age(e.path(), 120);
    std::ofstream(dir / lookName(when, 4));  // young: another game may be about to fill it
    EXPECT_EQ(tidyLookFolder(pictures.string()), 2);
    std::set<std::string> now;
    for (const auto& e : fs::directory_iterator(dir)) now.insert(e.path().filename().string());
    EXPECT_EQ(now,
              (std::set<std::string>{lookName(when, 3), "holiday.png", "Pomelune-notes.png", lookName(when, 4),
                                     "holiday.png.tmp" + deadPid(3), "holiday.png.part-" + deadPid(4) + "-abcdefgh"}));
    fs::remove_all(pictures);
}
