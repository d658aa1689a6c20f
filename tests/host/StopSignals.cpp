// The real program told to stop (a logout's SIGTERM, a Ctrl+C) while the camera saves look after
// look: it ends with status 0 and one line, each look in the pictures folder is whole or not there
// at all, nothing half-written is left, and the settings are on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/PhotoCapture.hpp"
#include "engine/PngCheck.hpp"
#include "scenes/front/Charecter_Selection.hpp"
#include "scenes/front/Level_screen.hpp"
#include "scenes/front/Main_screen.hpp"
#include "tests/support/Harness.hpp"

// Finds the buttons by playing the route inside this process, turns their positions into a replay
// script, and runs the built program on that script once per case. The script goes in through the
// case's folder, and the log, pictures and settings come out there. The log is polled while the
// child runs, to time the signal, and read again after it has ended, to be compared with the
// pictures on disk.
extern char** environ;
namespace fs = std::filesystem;

namespace {

std::string at(engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The way to the make-up level, then the camera tapped every few frames for a long while.
std::string cameraScript() {
    // Each screen is reached by tapping through the one before, so positions are read as the visit
    // goes on. The times advanced here (6, 4, 4, 3) must match the wait lines written below, or
    // the replay could tap before a screen is ready.
    GameHarness game;
    game.advance(6.0);
    engine::Vec2 play = GameHarness::screenPoint(game.screen<Main_screen>()->playBtn);
    game.tap(play);
    game.advance(4.0);
    engine::Vec2 girl = GameHarness::screenPoint(game.screen<Charecter_Selection>()->Charecter[1]);
    game.tap(girl);
    game.advance(4.0);
    engine::Vec2 makeup = GameHarness::screenPoint(game.screen<Level_screen>()->Level[2]);
    game.tap(makeup);
    game.advance(3.0);
    engine::Vec2 camera;
    for (engine::Node* c : game.layer()->getChildren())
        if (c->label() == kCameraButton) camera = GameHarness::screenPoint(c);
    std::ostringstream s;
    s << "wait 6\ntap " << at(play) << "\nwait 4\ntap " << at(girl) << "\nwait 4\ntap " << at(makeup) << "\nwait 3\n";
    // 2000 waits of 0.05 add up to 100 seconds of script, so that taps are still to come when the
    // signal is sent.
    for (int i = 0; i < 2000; ++i) s << "tap " << at(camera) << "\nwait 0.05\n";
    return s.str();
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(StopSignals, AStopWhileLooksAreSavedEndsWithStatusZeroAndLeavesOnlyWholeLooks) {
    const std::string script = cameraScript();
    struct Case {
        const char* what;
        bool window;
        int signal;
        int afterLooks;  // looks saved before the signal
    } cases[] = {
        {"headless, SIGTERM", false, SIGTERM, 1},
        {"headless, SIGINT", false, SIGINT, 3},
        {"a window, SIGTERM", true, SIGTERM, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = fs::temp_directory_path() / ("pomelune-stop-" + std::to_string(::getpid()));
        // The folder name is the same for each case, so old files must go first, or their pictures
        // would be counted again.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args = {POMELUNE_EXE,
                                         "--ads",
                                         "off",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--pictures-dir",
                                         (dir / "pictures").string(),
                                         "--replay",
                                         (dir / "script.txt").string()};
        if (!c.window) args.push_back("--headless");
        std::vector<char*> argv;
        // argv points into the strings of args, so args must be complete by now: a later push_back
        // could move them.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // This replaces the child's whole environment. The dummy drivers let the window case run
        // without a display or sound device, and HOME points into the case's folder.
        std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy", "HOME=" + dir.string()};
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        std::string out = (dir / "out.txt").string();
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, POMELUNE_EXE, &files, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&files);
        // Stopped in the middle of the saving: a few looks are whole by then, the next on its way.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Running into the deadline is no failure by itself: the signal is still sent and the
        // checks below decide.
        while (count(readAll(out), "look saved to") < c.afterLooks && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The delay differs by case (17, 51 and 34 ms), so the signals come at different moments
        // after the last counted look.
        std::this_thread::sleep_for(std::chrono::milliseconds(17 * c.afterLooks));
        ::kill(pid, c.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        std::string log = readAll(out);
        // A child killed by the signal itself has not exited in this sense and fails here;
        // WEXITSTATUS means something only after this check.
        ASSERT_TRUE(WIFEXITED(status)) << log;
        EXPECT_EQ(WEXITSTATUS(status), 0) << log;
        EXPECT_EQ(
            count(log, std::string("pomelune: ") + (c.signal == SIGINT ? "SIGINT" : "SIGTERM") + ": the game ends"), 1)
            << log;
        int looks = 0;
        for (const auto& e : fs::directory_iterator(dir / "pictures" / "Pomelune")) {
            std::string name = e.path().filename().string();
            EXPECT_TRUE(isLookName(name)) << name << " left behind";
            engine::PngInfo info;
            EXPECT_EQ(engine::checkPngFile(e.path().string(), &info), "") << name;
            EXPECT_EQ(info.width, 768);
            ++looks;
        }
        // More looks may be finished between the last poll and the end, so this is a lower bound;
        // the exact number comes from the log.
        EXPECT_GE(looks, c.afterLooks);
        EXPECT_EQ(looks, count(log, "look saved to")) << "each look said is there, and no other";
        EXPECT_NE(readAll(dir / "data" / "settings.ini").find("adScaleRatio"), std::string::npos);
        if (!HasFailure()) fs::remove_all(dir);
    }
}
