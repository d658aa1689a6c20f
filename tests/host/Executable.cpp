// The real pomelune program, run as QA runs it: headless replays, their output and exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/ParentGate.hpp"
#include "common/PhotoCapture.hpp"
#include "platform/DesktopBridge.hpp"
#include "scenes/front/Charecter_Selection.hpp"
#include "scenes/front/Level_screen.hpp"
#include "scenes/front/Main_screen.hpp"
#include "tests/support/Harness.hpp"

// Drives the built program as a child process and judges it by what it leaves behind: exit status,
// standard output, standard error and files. Most tests write a short script of timed actions,
// hand it to the fixture's run, then look for lines in the captured text and compare their
// positions, since trace, log, state and dump lines share standard output. Where a tap must hit a
// button, the test first plays the same game inside its own process, reads the button's screen
// point and puts that number in the script. That only works while both plays follow the same waits
// and the same scene scale. Runs within one test share its temporary folder, so what an earlier
// run saved can reach a later one.
extern char** environ;
namespace fs = std::filesystem;

namespace {

// A final newline adds no empty entry, and empty text gives an empty list. That is why a size of 1
// on standard error can stand for exactly one message.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Where a line containing `text` first is, or -1.
int lineOf(const std::vector<std::string>& ls, const std::string& text, int from = 0) {
    // Passing a found index plus one moves the search on to the next match, which is how repeated
    // state and dump blocks are told apart.
    for (int i = from; i < int(ls.size()); ++i)
        if (ls[size_t(i)].find(text) != std::string::npos) return i;
    return -1;
}

// Gives each test its own folder and a way to start the program in it. The script and both output
// captures have fixed names there, so every run overwrites those of the run before; a test that
// needs earlier output must use the Result it got back.
class Pomelune : public ::testing::Test {
protected:
    struct Result {
        // Stays -1 when the program could not be started, a value no normal exit or signal
        // produces below.
        int status = -1;
        std::string out, err;
        std::vector<std::string> outLines() const { return lines(out); }
    };

    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name does
        // the same for tests within one process.
        dir = fs::temp_directory_path() / ("pomelune-exe-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder kept from an earlier failure may bear
        // this very name. It has to go, or old saves would leak into the run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the folder stays, with the script, both captures and the saved data to
        // look at.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs the program with these arguments; a script, if given, is played headless with a fresh
    // data folder (unless the arguments name one).
    Result run(std::vector<std::string> args, const std::string& script = "", char** env = environ) {
        // An empty script means the arguments go through untouched: no --headless, no --replay and
        // no --data-dir. Tests of the command line itself and of the windowed start rely on this.
        if (!script.empty()) {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the child opens the file.
            std::ofstream(dir / "script.txt") << script;
            args.insert(args.begin(), {"--headless", "--replay", (dir / "script.txt").string()});
            bool hasData = false;
            // Only the flag as a word of its own counts, so a test that names its folder must pass
            // the flag and the path as two arguments.
            for (auto& a : args) hasData = hasData || a == "--data-dir";
            // The folder is empty for the first run of a test only. A second run without
            // --data-dir finds the settings the first one saved.
            if (!hasData) args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        }
        // The first entry is the program's own name by convention. The cast is there because the
        // spawn call takes pointers to non-const char.
        std::vector<char*> argv{const_cast<char*>(POMELUNE_EXE)};
        // These point into the strings of args, so args must not change from here until the child
        // has been spawned.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
        // Output goes to files rather than pipes, so the child can print any amount while this
        // process simply waits; nobody has to drain a pipe. Truncating keeps a shorter second
        // output from ending in the tail of the first.
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Result r;
        // The call returns 0 on success and an error number otherwise. It takes the path as it is,
        // without a PATH search, so a changed PATH in env affects only what the child itself looks
        // up.
        if (posix_spawn(&pid, POMELUNE_EXE, &files, nullptr, argv.data(), env) == 0) {
            int st = 0;
            // There is no time limit, so each run has to come to an end by itself. The captures
            // are read only after this, when the child has finished writing them.
            waitpid(pid, &st, 0);
            // A normal exit gives its own code and a death by signal gives 128 plus the signal
            // number, as shells report it. An abort, signal 6, shows up as 134 and cannot pass for
            // status 0, 1 or 2.
            r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        }
        posix_spawn_file_actions_destroy(&files);
        r.out = readAll(out);
        r.err = readAll(err);
        return r;
    }

    fs::path dir;
};

// Checks the header only, not the pixels. A PNG starts with 8 signature bytes, then the first
// chunk's length and type in 4 bytes each, so the width sits at byte 16 and the height at byte 20.
// The 24-byte minimum keeps those reads inside the data.
bool pngOfSize(const fs::path& p, unsigned w, unsigned h) {
    std::string data = readAll(p);
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    // PNG numbers have the high byte first: 768 is stored as 0, 0, 3, 0 and comes back as 3 << 8.
    // Each char goes through uint8_t first, because a signed char of 0x80 or more would otherwise
    // fill the upper bits with ones.
    auto be32 = [&](size_t at) {
        return (unsigned(uint8_t(data[at])) << 24) | (unsigned(uint8_t(data[at + 1])) << 16) |
               (unsigned(uint8_t(data[at + 2])) << 8) | unsigned(uint8_t(data[at + 3]));
    };
    return be32(16) == w && be32(20) == h;
}

}  // namespace

TEST_F(Pomelune, LaunchTracesTheMusicTheSplashAndTheBannerAfterThreeSeconds) {
    // The two states are marks in the output at 2.9 s and 3.1 s. A traced line that falls between
    // them happened between those times.
    Result r = run({"--trace"}, "wait 2.9\nstate\nwait 0.2\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto ls = r.outLines();
    int preload = lineOf(ls, "[audio] music preload BG_sound.mp3");
    int splash = lineOf(ls, "[scene] run SplashScene scaleY=1.00");
    int firstState = lineOf(ls, "whichLevel 1");
    int banner = lineOf(ls, "[bridge] showBanner 0");
    // Both states print the same words, so the second is searched for from the line after the
    // first.
    int secondState = lineOf(ls, "whichLevel 1", firstState + 1);
    // Only the preload is checked against 0. A missing splash or first state is -1 and fails the
    // comparison with the line before it, so the chain covers them too.
    EXPECT_GE(preload, 0) << r.out;
    EXPECT_GT(splash, preload);
    EXPECT_GT(firstState, splash);
    // Not before 2.9 s, by 3.1 s.
    EXPECT_GT(banner, firstState) << r.out;
    EXPECT_LT(banner, secondState) << r.out;
    EXPECT_GT(lineOf(ls, "[scene] replace Main_screen"), firstState);
    EXPECT_EQ(r.err, "");
}

TEST_F(Pomelune, WithoutTraceOnlyTheLogIsPrinted) {
    // 3.5 s goes past the banner at 3 s, so there are bridge and audio calls that a trace would
    // have shown.
    Result r = run({}, "wait 3.5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("[bridge]"), std::string::npos);
    EXPECT_EQ(r.out.find("[audio]"), std::string::npos);
    EXPECT_NE(r.out.find("pomelune: assets from"), std::string::npos);  // the log is on standard output
}

TEST_F(Pomelune, DumpNamesTheScreenAndItsPictures) {
    Result r = run({"--ads", "off"}, "wait 4\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto ls = r.outLines();
    int scene = lineOf(ls, "scene - pos=0.00,0.00 size=768.00,1024.00 anchor=0.50,1.00 scale=1.00,1.00");
    ASSERT_GE(scene, 0) << r.out;
    // Searching backwards from position 0 can match only at the start of the line, so this tests a
    // prefix. The two leading spaces matter as well: they are the indent of a node directly under
    // the scene.
    EXPECT_EQ(ls[size_t(scene + 1)].rfind("  layer Main_screen pos=", 0), 0u) << ls[size_t(scene + 1)];
    EXPECT_NE(ls[size_t(scene + 1)].find("scale=1.00,0.85"), std::string::npos);  // the tall-screen squeeze
    EXPECT_GE(lineOf(ls, "    sprite MS_bg.png pos="), 0);
    EXPECT_GE(lineOf(ls, "    particles BG_Particle.plist"), 0);
}

TEST_F(Pomelune, SimulatedBannerSqueezesTheMenuAndAdsOffDoNot) {
    const char* script = "wait 4.5\ndump\n";
    Result sim = run({"--ads", "sim"}, script);
    ASSERT_EQ(sim.status, 0) << sim.err;
    EXPECT_GE(lineOf(sim.outLines(), "scene - pos=0.00,0.00 size=768.00,1024.00 anchor=0.50,1.00 scale=1.00,0.90"), 0)
        << sim.out;
    // The second set of flags is empty, so the default is held to the same result as an explicit
    // off.
    for (auto flags : {std::vector<std::string>{"--ads", "off"}, std::vector<std::string>{}}) {
        Result off = run(flags, script);
        ASSERT_EQ(off.status, 0) << off.err;
        EXPECT_GE(lineOf(off.outLines(), "scene - pos=0.00,0.00 size=768.00,1024.00 anchor=0.50,1.00 scale=1.00,1.00"),
                  0)
            << "no ads unless asked for: " << off.out;
    }
}

TEST_F(Pomelune, ScaleCallbacksArriveAsFromTheJavaSide) {
    // The first dump follows the call with no wait between them, so it must still show 1.00. The
    // 0.6 s before each later dump is the time the scene gets to reach its new scale. Ads are off
    // so that no banner changes the scale as well.
    Result r = run({"--ads", "off"}, "wait 4\nscale-up 0.8\ndump\nwait 0.6\ndump\nscale-down\nwait 0.6\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto ls = r.outLines();
    int first = lineOf(ls, "scene -");
    int second = lineOf(ls, "scene -", first + 1);
    int third = lineOf(ls, "scene -", second + 1);
    ASSERT_GE(third, 0) << r.out;
    // Posted: nothing changed until a frame ran.
    EXPECT_NE(ls[size_t(first)].find("scale=1.00,1.00"), std::string::npos) << ls[size_t(first)];
    EXPECT_NE(ls[size_t(second)].find("scale=1.00,0.80"), std::string::npos) << ls[size_t(second)];
    EXPECT_NE(ls[size_t(third)].find("scale=1.00,1.00"), std::string::npos) << ls[size_t(third)];
    // Read after the program has ended, so this shows that the ratio reached the disk and not just
    // the running scene.
    EXPECT_NE(readAll(dir / "data" / "settings.ini").find("adScaleRatio"), std::string::npos);
}

TEST_F(Pomelune, StateListsEveryGlobal) {
    Result r = run({}, "wait 0.1\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const char* expected[] = {"whichLevel 1",  "whichCharecter 1", "sound 1",       "isIphone5 1", "Eyeball_var 1",
                              "EyeLash_var 0", "EyeShadow_var 1",  "Blush_Var 1",   "Lips_var 1",  "Hair_var 1",
                              "Earing_var 1",  "necklash_var 1",   "Eyebrow_var 1", "Bag_var 1",   "Dress_var 1",
                              "Glass_var 1",   "Shooes_var 1",     "Hajib_var 1",   "Mask_var 1",  "Tika_var 1",
                              "Bindi_var 1",   "Mike_var 1",       "Nosering_var 1"};
    auto ls = r.outLines();
    int at = lineOf(ls, "whichLevel");
    ASSERT_GE(at, 0) << r.out;
    // Compares line after line from whichLevel on, so the order counts and nothing may be printed
    // in between. Should the output end early, at() throws instead of reading past the list.
    for (const char* e : expected) EXPECT_EQ(ls.at(size_t(at++)), e);
}

TEST_F(Pomelune, ShotWritesAPngOfTheView) {
    // Without --size the picture is 768 by 1024. The second run asks for another size, to show
    // that the picture follows the view.
    Result r = run({}, "wait 1\nshot " + (dir / "a.png").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(pngOfSize(dir / "a.png", 768, 1024));
    Result sized = run({"--size", "480x640"}, "wait 1\nshot " + (dir / "b.png").string() + "\n");
    ASSERT_EQ(sized.status, 0) << sized.err;
    EXPECT_TRUE(pngOfSize(dir / "b.png", 480, 640));
    // A picture that cannot be written is a failed run, said on stderr with its line.
    Result bad = run({}, "wait 0.1\n\nshot " + (dir / "no" / "such" / "c.png").string() + "\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("line 3"), std::string::npos) << bad.err;
}

TEST_F(Pomelune, TapsLandWhereThePictureIs) {
    // Where the menu's play button is once the menu listens, from the game itself.
    engine::Vec2 play;
    {
        // The block ends this in-process game before the child is started; only the point is
        // carried out of it. The 6 seconds here match the wait in the script, when the menu takes
        // taps.
        GameHarness game;
        game.advance(6.0);
        auto* menu = game.screen<Main_screen>();
        ASSERT_TRUE(menu && menu->playBtn);
        play = GameHarness::screenPoint(menu->playBtn);
    }
    std::ostringstream script;
    script << "wait 6\ntap " << play.x << " " << play.y << "\nwait 1.5\ndump\nstate\n";
    // With ads off no banner squeezes the scene, so the button is still at the point that was
    // measured.
    Result r = run({"--ads", "off", "--trace"}, script.str());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GE(lineOf(r.outLines(), "[scene] replace Charecter_Selection"), 0) << r.out;
    EXPECT_GE(lineOf(r.outLines(), "  layer Charecter_Selection"), 0);
}

TEST_F(Pomelune, BackKeyOnTheMenuEndsTheRunWithStatusZero) {
    Result r = run({"--ads", "off"}, "wait 6\nkey back\nwait 1\nstate\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The state command comes after the back key and would print whichLevel, so its absence shows
    // that the rest of the script was dropped.
    EXPECT_EQ(r.out.find("whichLevel"), std::string::npos) << "the script went on after the game ended";
}

TEST_F(Pomelune, StoreLinkOpensTheWebSearchWithoutAShell) {
    // An opener that notes how many arguments it got and the first one.
    fs::path opener = dir / "opener";
    // Prints the argument count and then the first argument, one per line. A link split at its
    // spaces would show a count above 1. The stream is closed by the end of the statement, so the
    // script is complete before anything runs it.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "opened.txt").string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    engine::Vec2 more;
    {
        GameHarness game;
        game.advance(6.0);
        auto* menu = game.screen<Main_screen>();
        ASSERT_TRUE(menu && menu->moreBtn);
        more = GameHarness::screenPoint(menu->moreBtn);
    }
    std::ostringstream script;
    script << "wait 6\ntap " << more.x << " " << more.y << "\nwait 0.5\n";
    // The publisher name holds an apostrophe, a semicolon and spaces, the characters a shell would
    // act on. In the link they become %27, %3B and %20 while the hyphens stay. The gate is off so
    // that one tap is enough.
    Result r = run({"--ads", "off", "--parent-gate", "off", "--trace", "--publisher", "Kid's Games; rm -rf x",
                    "--store-web", "https://store.example/search?q=pub:", "--opener", opener.string()},
                   script.str());
    ASSERT_EQ(r.status, 0) << r.err;
    auto ls = r.outLines();
    EXPECT_GE(lineOf(ls, "[url] open market://search?q=pub:Kid%27s%20Games%3B%20rm%20-rf%20x"), 0) << r.out;
    EXPECT_GE(lineOf(ls, "[url] as web search https://store.example/search?q=pub:Kid%27s%20Games%3B%20rm%20-rf%20x"),
              0);
    // The web search line starts with "[url] as", so it does not add to this count.
    EXPECT_EQ(std::count_if(ls.begin(), ls.end(), [](const std::string& l) { return l.rfind("[url] open", 0) == 0; }),
              1)
        << "one call leaves the game, so one open line";
    std::string opened;
    // The opener may still be working when the game has exited, so the file is polled for up to
    // 200 times 10 ms, about 2 s, and the loop stops at the first text it finds.
    for (int i = 0; i < 200 && (opened = readAll(dir / "opened.txt")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(opened, "1\nhttps://store.example/search?q=pub:Kid%27s%20Games%3B%20rm%20-rf%20x\n");
}

TEST_F(Pomelune, ShareOpensTheSavedPictureWithTheOpener) {
    fs::path opener = dir / "opener";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "opened.txt").string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    // The share button where the player sees it: the simulated banner has squeezed the menu by then.
    engine::Vec2 share;
    {
        GameHarness game;
        game.advance(6.0);
        auto* menu = game.screen<Main_screen>();
        ASSERT_TRUE(menu && menu->shareBtn);
        // Has to come before the point is read, because scaling the scene moves the button on the
        // screen.
        game.scene()->setScaleY(DesktopBridge::kBannerRatio);
        share = GameHarness::screenPoint(menu->shareBtn);
    }
    fs::path data = dir / "my data";  // a space in the path: still one argument
    std::ostringstream script;
    script << "wait 6\ntap " << share.x << " " << share.y << "\nwait 0.5\n";
    // Named from the folder the game starts in, the picture still goes out by its full path.
    std::string relative = fs::relative(data, fs::current_path()).string();
    ASSERT_NE(relative[0], '/');
    Result r =
        run({"--ads", "sim", "--parent-gate", "off", "--trace", "--data-dir", relative, "--opener", opener.string()},
            script.str());
    ASSERT_EQ(r.status, 0) << r.err;
    // Built from the full path, although the program was given the relative one, so both the trace
    // and the opener's argument must show the resolved name.
    std::string picture = (data / "ScreenShot.png").string();
    EXPECT_GE(lineOf(r.outLines(), "[bridge] shareImage " + picture), 0) << r.out;
    EXPECT_TRUE(pngOfSize(picture, 768, 1024));
    std::string opened;
    for (int i = 0; i < 200 && (opened = readAll(dir / "opened.txt")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(opened, "1\n" + picture + "\n");
}

// Scripted play starts no outside program unless --opener names one, even with an opener on the
// PATH; the trace still shows what would have opened.
TEST_F(Pomelune, HeadlessPlayOpensNothingUnlessAnOpenerIsNamed) {
    fs::path bin = dir / "bin";
    fs::create_directories(bin);
    fs::path opened = dir / "opened.txt";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << opened.string() << "\"\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    std::string path = "PATH=" + bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    std::vector<std::string> vars{path};
    // The old PATH is left out, since with two entries of that name it would be unclear which one
    // counts.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("PATH=", 0) != 0) vars.emplace_back(*e);
    std::vector<char*> env;
    // Pointers are taken only once vars is complete; adding to it later could move the strings and
    // leave these dangling. The list must end in a null pointer.
    for (auto& v : vars) env.push_back(v.data());
    env.push_back(nullptr);

    engine::Vec2 more, share;
    {
        GameHarness game;
        game.advance(6.0);
        auto* menu = game.screen<Main_screen>();
        ASSERT_TRUE(menu && menu->moreBtn && menu->shareBtn);
        game.scene()->setScaleY(DesktopBridge::kBannerRatio);  // the simulated banner is up by then
        more = GameHarness::screenPoint(menu->moreBtn);
        share = GameHarness::screenPoint(menu->shareBtn);
    }
    std::ostringstream script;
    script << "wait 6\ntap " << more.x << " " << more.y << "\nwait 0.5\ntap " << share.x << " " << share.y
           << "\nwait 0.5\n";
    Result r = run({"--trace", "--ads", "sim", "--parent-gate", "off"}, script.str(), env.data());
    ASSERT_EQ(r.status, 0) << r.err;
    // Both trace lines are needed for the test to mean anything: they prove that the taps hit
    // their buttons and that the missing file is not just a missed tap.
    EXPECT_GE(lineOf(r.outLines(), "[url] open market://search?q=pub:"), 0) << r.out;
    EXPECT_GE(lineOf(r.outLines(), "[bridge] shareImage "), 0) << r.out;
    // That something does not happen cannot be polled for, so this waits a fixed time before
    // looking.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time for an opener to write
    EXPECT_FALSE(fs::exists(opened)) << readAll(opened);
    // Leaving the link unopened is the intended result here, so it must not be reported as a
    // failure to open.
    EXPECT_EQ(r.err.find("could not"), std::string::npos) << r.err;
}

TEST_F(Pomelune, BadScriptLineStopsWithItsNumberAndStatusTwo) {
    Result r = run({"--trace"}, "wait 1\n# fine so far\ntap 10\nwait 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script.txt:3: wrong number of words"), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u);
    EXPECT_EQ(r.out.find("[scene]"), std::string::npos) << "nothing runs from a bad script";
    // The flags are given by hand because run would write a script file of its own if it were
    // passed a script.
    Result missing = run({"--headless", "--replay", (dir / "none.txt").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos);
}

TEST_F(Pomelune, MissingAssetFolderIsOneClearLineAndStatusOne) {
    Result r = run({"--assets", (dir / "nowhere").string()}, "wait 1\n");
    EXPECT_EQ(r.status, 1);
    auto errs = lines(r.err);
    ASSERT_EQ(errs.size(), 1u) << r.err;
    EXPECT_NE(errs[0].find((dir / "nowhere").string()), std::string::npos);
    EXPECT_NE(errs[0].find("does not exist"), std::string::npos);

    // Now the path exists but is a plain file, which has to give a different message from a path
    // that does not exist.
    std::ofstream(dir / "a-file") << "x";
    Result file = run({"--assets", (dir / "a-file").string()}, "wait 1\n");
    EXPECT_EQ(file.status, 1);
    EXPECT_NE(file.err.find("is not a folder"), std::string::npos) << file.err;
}

TEST_F(Pomelune, UnwritableDataFolderStillPlays) {
    std::ofstream(dir / "a-file") << "x";
    fs::path data = dir / "a-file" / "data";  // under a plain file: it can never be made
    Result r = run({"--data-dir", data.string()}, "wait 3.5\nstate\n");
    EXPECT_EQ(r.status, 0);
    // One warning on standard error and status 0: an unwritable folder costs the saves, not the
    // game. The failed save itself is looked for in the log on standard output.
    auto errs = lines(r.err);
    ASSERT_EQ(errs.size(), 1u) << r.err;
    EXPECT_NE(errs[0].find("cannot write to the data folder"), std::string::npos);
    EXPECT_NE(r.out.find("whichLevel 1"), std::string::npos);  // the game played on
    EXPECT_NE(r.out.find("settings"), std::string::npos) << "saving failed without a log line:\n" << r.out;
}

TEST_F(Pomelune, NoDisplayForAWindowIsOneClearLine) {
    // Without a display (and no video driver asked for by name) a window cannot show: say so
    // rather than play a game nobody sees.
    std::vector<std::string> kept;
    // The equals sign belongs to each prefix, so a variable whose name merely begins the same way
    // is kept.
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0)
            kept.push_back(v);
    }
    std::vector<char*> env;
    for (auto& v : kept) env.push_back(v.data());
    env.push_back(nullptr);
    // Should a window open after all, the script ends the game instead of leaving it running.
    std::ofstream(dir / "quit.txt") << "wait 6\nkey back\n";
    // The script argument is empty so that run adds no --headless. The replay and the data folder
    // are therefore named by hand.
    Result r = run({"--data-dir", (dir / "data").string(), "--replay", (dir / "quit.txt").string()}, "", env.data());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("pomelune: "), std::string::npos);
    EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
}

TEST_F(Pomelune, HelpVersionAndBadFlags) {
    Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--size", "--fullscreen", "--headless", "--replay", "--assets", "--data-dir", "--ads",
                             "--trace", "--publisher", "--store-web", "--version", "--pictures-dir", "--parent-gate"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("pomelune ", 0), 0u) << version.out;
    Result bad = run({"--colour", "pink"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--colour"), std::string::npos);
    // Headless play without a replay is refused as a usage error, with the same status 2 as an
    // unknown flag.
    Result lonely = run({"--headless"});
    EXPECT_EQ(lonely.status, 2);
}

// --- the desktop's own promises, played as a player does --------------------------------------

namespace {
// Writes a point as the two words a tap or down command takes, for example "384 512.5".
std::string at(engine::Vec2 p) {
    std::ostringstream s;
    s << p.x << " " << p.y;
    return s.str();
}
// Counts lines that contain the text, so two occurrences in one line count once.
int count(const std::vector<std::string>& ls, const std::string& text) {
    return int(
        std::count_if(ls.begin(), ls.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}
}  // namespace

TEST_F(Pomelune, NothingLeavesTheGameWithoutTheGrownUpsGate) {
    engine::Vec2 more, share, close, digit;
    {
        GameHarness game;
        game.advance(6.0);
        auto* menu = game.screen<Main_screen>();
        ASSERT_TRUE(menu);
        more = GameHarness::screenPoint(menu->moreBtn);
        share = GameHarness::screenPoint(menu->shareBtn);
        // This tap is here only to bring up a gate, so that its close button and a digit slot can
        // be measured.
        game.tap(menu->moreBtn);
        ParentGate* gate = shownParentGate();
        ASSERT_TRUE(gate);
        close = GameHarness::screenPoint(gate->closeButton);
        digit = GameHarness::screenPoint(gate->digits[5]);  // the pad's slots do not move, the digits do
    }
    // A grown-up reads the ask: with the same seed a run goes the same way, so a first run up to the
    // gate gives the ask (from the trace) and where its digits are (from a dump).
    std::vector<std::string> seeded{"--trace", "--opener", "/bin/true", "--seed", "2027"};
    // Takes a script that ends with a gate on the screen, plays it once with a dump added, and
    // returns the taps that answer that gate. The caller appends them to the same script. Any
    // change to the earlier steps could change the ask, so the text must be passed exactly as it
    // will be played.
    auto answer = [&](const std::string& upToGate) {
        Result r = run(seeded, upToGate + "dump\n");
        EXPECT_EQ(r.status, 0) << r.err;
        auto ls = r.outLines();
        int askLine = -1;
        // Runs to the end without stopping, so the last ask wins. The earlier ones belong to gates
        // that were already closed or passed.
        for (int i = 0; i < int(ls.size()); ++i)
            if (ls[size_t(i)].rfind("[gate] ask ", 0) == 0) askLine = i;
        // A fatal assertion cannot be used in a function that returns a value, so this one records
        // the failure and the next line returns no taps.
        EXPECT_GE(askLine, 0) << r.out;
        if (askLine < 0) return std::string();
        // 11 is the length of "[gate] ask ", which leaves just the digits separated by spaces.
        std::istringstream ask(ls[size_t(askLine)].substr(11));
        std::string taps;
        int d = 0;
        while (ask >> d) {
            std::string name = "sprite Gate_digit_" + std::to_string(d) + ".png pos=";
            // Goes backwards from the end and stops above the ask, so the position comes from the
            // closing dump. For the digit 7 it looks for "sprite Gate_digit_7.png pos=" and reads
            // the two numbers after it.
            for (int i = int(ls.size()) - 1; i > askLine; --i) {
                size_t at = ls[size_t(i)].find(name);
                if (at == std::string::npos) continue;
                float x = 0, y = 0;
                std::sscanf(ls[size_t(i)].c_str() + at + name.size(), "%f,%f", &x, &y);
                taps += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.2\n";
                break;
            }
        }
        return taps + "wait 0.5\n";
    };
    std::ostringstream child;
    child << "wait 6\n"
          // a child: a tap and a long hold on a digit, the close button, the back key
          << "tap " << at(more) << "\nwait 0.5\ntap " << at(digit) << "\nwait 0.8\n"
          << "down 1 " << at(digit) << "\nwait 2.5\nup 1 " << at(digit) << "\nwait 0.8\n"
          << "tap " << at(close) << "\nwait 0.5\n"
          << "tap " << at(share) << "\nwait 0.5\nkey back\nwait 0.5\n";
    // a grown-up: the store, then share
    std::string script = child.str() + "tap " + at(more) + "\nwait 0.5\n";
    // The second answer is worked out from a script that already contains the first, because every
    // trial run starts again from the launch and has to get through the earlier gates.
    script += answer(script);
    script += "tap " + at(share) + "\nwait 0.5\n";
    script += answer(script);
    Result r = run(seeded, script);
    ASSERT_EQ(r.status, 0) << r.err;
    auto ls = r.outLines();
    // The child opens two gates and closes both, one by the button and one by the back key. The
    // grown-up opens two and passes both. That makes 4 shown, 2 closed and 2 passed.
    EXPECT_EQ(count(ls, "gate is shown"), 4) << r.out;
    EXPECT_EQ(count(ls, "gate is closed"), 2);
    EXPECT_EQ(count(ls, "gate is passed"), 2);
    EXPECT_EQ(count(ls, "You pressed back button"), 0) << "the back key closed the gate, not the game";
    EXPECT_EQ(count(ls, "[url] open"), 1);
    EXPECT_EQ(count(ls, "[bridge] shareImage"), 1);
    // Each way out only after its gate was passed.
    int firstPass = lineOf(ls, "gate is passed");
    EXPECT_GT(lineOf(ls, "[url] open"), firstPass);
    EXPECT_GT(lineOf(ls, "[bridge] shareImage"), lineOf(ls, "gate is passed", firstPass + 1));
}

TEST_F(Pomelune, TheMusicSwitchSurvivesALaunch) {
    engine::Vec2 soundButton;
    {
        GameHarness game;
        game.advance(6.0);
        auto* menu = game.screen<Main_screen>();
        ASSERT_TRUE(menu);
        soundButton = GameHarness::screenPoint(menu->soundBtn);
    }
    const std::string flip = "wait 6\ntap " + at(soundButton) + "\nwait 0.7\nstate\ndump\n";
    const std::string look = "wait 6\nstate\ndump\n";
    // The same folder serves the next four runs; it is the only thing that carries the switch from
    // one process to another.
    std::vector<std::string> data{"--trace", "--data-dir", (dir / "kept").string()};
    Result off = run(data, flip);
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_GE(lineOf(off.outLines(), "sound 0"), 0) << off.out;
    EXPECT_NE(readAll(dir / "kept" / "settings.ini").find("soundOn=0"), std::string::npos);

    // This run touches nothing, so the silence it reports can only come from the saved setting.
    Result again = run(data, look);
    ASSERT_EQ(again.status, 0) << again.err;
    auto ls = again.outLines();
    EXPECT_GE(lineOf(ls, "sound 0"), 0) << again.out;
    EXPECT_GE(lineOf(ls, "MS_sound-off.png"), 0) << "the switch shows off at once";
    EXPECT_GE(lineOf(ls, "[audio] music volume 0"), 0);

    // The same tap starts from off this time and so turns the music back on; the untouched run
    // after it must find it on.
    Result on = run(data, flip);
    ASSERT_EQ(on.status, 0) << on.err;
    Result third = run(data, look);
    EXPECT_GE(lineOf(third.outLines(), "sound 1"), 0) << third.out;
    EXPECT_GE(lineOf(third.outLines(), "MS_sound-on.png"), 0);
    // A fresh data folder starts with the music on.
    Result fresh = run({"--data-dir", (dir / "fresh").string()}, look);
    EXPECT_GE(lineOf(fresh.outLines(), "sound 1"), 0) << fresh.out;
}

TEST_F(Pomelune, TheCameraKeepsEachLookInThePicturesFolder) {
    // The way to the make-up level and its camera, from the game itself.
    engine::Vec2 play, girl, makeup, camera;
    {
        GameHarness game;
        game.advance(6.0);
        // Each tap below opens the next screen, and its buttons can be measured only once that
        // screen is up. The waits of 6, 4, 4 and 3 seconds are repeated in the script.
        play = GameHarness::screenPoint(game.screen<Main_screen>()->playBtn);
        game.tap(play);
        game.advance(4.0);
        auto* choice = game.screen<Charecter_Selection>();
        ASSERT_TRUE(choice);
        girl = GameHarness::screenPoint(choice->Charecter[2]);
        game.tap(girl);
        game.advance(4.0);
        auto* levels = game.screen<Level_screen>();
        ASSERT_TRUE(levels);
        makeup = GameHarness::screenPoint(levels->Level[2]);
        game.tap(makeup);
        game.advance(3.0);
        ASSERT_EQ(game.screenName(), "MakeupView");
        // The camera is looked up by its label among the layer's children, as the other buttons'
        // screen members are of no use here.
        for (engine::Node* c : game.layer()->getChildren())
            if (c->label() == kCameraButton) camera = GameHarness::screenPoint(c);
    }
    std::ostringstream script;
    // Two taps 0.2 s apart must give two pictures, so file names that differ only by a coarser
    // time would not do.
    script << "wait 6\ntap " << at(play) << "\nwait 4\ntap " << at(girl) << "\nwait 4\ntap " << at(makeup)
           << "\nwait 3\ntap " << at(camera) << "\nwait 0.2\ntap " << at(camera) << "\nwait 0.5\n";
    fs::path pictures = dir / "My Pictures";
    Result r = run({"--trace", "--pictures-dir", pictures.string()}, script.str());
    ASSERT_EQ(r.status, 0) << r.err;
    auto ls = r.outLines();
    EXPECT_EQ(count(ls, "[audio] effect play Camera_shutter.mp3"), 2) << r.out;
    EXPECT_EQ(count(ls, "look saved to \"" + (pictures / "Pomelune").string() + "/Pomelune-"), 2);
    std::vector<fs::path> saved;
    for (const auto& e : fs::directory_iterator(pictures / "Pomelune")) saved.push_back(e.path());
    // The count shows that the second look did not replace the first. The folder is listed in no
    // particular order, so only the number and the size of the files are checked.
    ASSERT_EQ(saved.size(), 2u);
    for (const fs::path& p : saved) EXPECT_TRUE(pngOfSize(p, 768, 1024)) << p;
}
