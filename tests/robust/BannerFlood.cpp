// Floods of what comes from outside: squeeze callbacks by the hundred thousand, and taps on the
// buttons that start another program. The settings file is written once a frame, the callbacks
// are taken together, and an opener still busy with the last request is not started again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/Helpers.hpp"
#include "platform/DesktopBridge.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
fs::path scratch(const std::string& what) {
    fs::path p = fs::temp_directory_path() / ("pomelune-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}
float storedRatio() { return Director::instance().settings().getFloat(kAdScaleKey, -1.0f); }
}  // namespace

TEST(BannerFlood, TheSettingsFileIsWrittenOnceAFrameHoweverManyCallbacksCome) {
    // Every write fails here (a folder below a plain file), so each one is a log line to count.
    fs::path base = scratch("flood");
    std::ofstream(base / "plain-file") << "x";
    GameHarness::Options o;
    o.dataDir = (base / "plain-file" / "data").string();
    GameHarness game(o);
    game.toMainMenu();
    int before = game.logCount("cannot write settings file");
    for (int i = 0; i < 20000; ++i) scaleUpView(nullptr, nullptr, 0.5f + float(i % 100) / 400.0f);
    game.frame();
    EXPECT_EQ(game.logCount("cannot write settings file"), before + 1);
    EXPECT_FLOAT_EQ(storedRatio(), 0.5f + 99.0f / 400.0f);
    game.advance(0.6);
    EXPECT_EQ(game.logCount("cannot write settings file"), before + 1) << "no change, no write";
    EXPECT_NEAR(game.scene()->getScaleY(), 0.5f + 99.0f / 400.0f, 1e-4);
    fs::remove_all(base);
}

TEST(BannerFlood, CallbacksFromOtherThreadsAreTakenTogetherAsTheirSequenceWouldLeaveThings) {
    GameHarness game;
    game.toMainMenu();
    struct Case {
        const char* what;
        std::function<void()> post;
        float stored, scene;
    } cases[] = {
        {"squeezes, then a restore", [] { postScaleUpView(0.8f), postScaleUpView(0.7f), postScaleDownView(); }, 0.7f,
         1.0f},
        {"a restore, then a squeeze", [] { postScaleDownView(), postScaleUpView(0.6f); }, 0.6f, 0.6f},
        {"a ratio that is not a number among them", [] { postScaleUpView(0.75f), postScaleUpView(std::nanf("")); },
         0.75f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.clearLogs();
        std::thread java(c.post);
        java.join();
        EXPECT_EQ(Director::instance().pendingMainThreadCalls(), 1u);
        game.advance(0.7);
        EXPECT_FLOAT_EQ(storedRatio(), c.stored);
        EXPECT_NEAR(game.scene()->getScaleY(), c.scene, 1e-4);
    }
    EXPECT_EQ(game.logCount("ignored"), 1) << "the odd ratio is said once";

    // Eight threads, twenty thousand calls each: one hand-over a frame, no queue that grows.
    std::atomic<bool> go{false};
    std::vector<std::thread> adLayer;
    for (int t = 0; t < 8; ++t)
        adLayer.emplace_back([&go, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < 20000; ++i) (i + t) % 2 ? postScaleDownView() : postScaleUpView(0.9f);
            postScaleUpView(0.9f);
        });
    go.store(true);
    for (auto& t : adLayer) t.join();
    EXPECT_EQ(Director::instance().pendingMainThreadCalls(), 1u);
    game.clearLogs();
    game.advance(0.7);
    EXPECT_EQ(game.logCount("banner shown"), 1);
    EXPECT_FLOAT_EQ(storedRatio(), 0.9f);
    EXPECT_NEAR(game.scene()->getScaleY(), 0.9f, 1e-4);
}

TEST(BannerFlood, ThirtyQuickRequestsStartOneOpenerUntilItIsDone) {
    fs::path dir = scratch("busy-opener");
    // An opener that takes a moment, writing down each start.
    fs::path opener = dir / "opener";
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> \"$0.starts\"\nsleep 0.4\n";
    fs::permissions(opener, fs::perms::owner_all);
    auto starts = [&] {
        std::ifstream in(opener.string() + ".starts");
        int n = 0;
        for (std::string l; std::getline(in, l);) ++n;
        return n;
    };
    GameHarness game;
    UrlOpener open = oneAtATimeOpener(opener.string());
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(open("/data/ScreenShot.png"));
    EXPECT_EQ(game.logCount("is still busy with the last request"), 29);
    for (int i = 0; i < 300 && starts() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // the opener is done
    EXPECT_TRUE(open("/data/ScreenShot.png"));
    for (int i = 0; i < 300 && starts() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(starts(), 2) << "one for the thirty, one for the request after it was done";
    EXPECT_EQ(game.logCount("is still busy with the last request"), 29);
    fs::remove_all(dir);
}
