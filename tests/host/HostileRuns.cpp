// The real program against hostile input and odd machines: screenshots that cannot be written
// whole, scripts that would expand to hours or gigabytes, a FIFO for a script, a shared data
// folder that is not ours. Each run ends with a clear line and its exit status; nothing is left
// half written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Files.hpp"
#include "engine/PngCheck.hpp"
#include "host/Options.hpp"
#include "host/Script.hpp"
#include "tests/support/Harness.hpp"

// Starts the built program as a child process with chosen arguments and environment, waits for it,
// and judges it by exit status, captured output and the files it leaves. The fixture gives each
// test a folder of its own for the script, the saved data and both output files; play makes the
// usual run there, and runProgram is called directly where arguments or environment must differ.
// Hostile conditions such as FIFOs, folder modes and file size limits have to be in place before
// the child starts. One test skips the child and calls the script reader directly.
extern char** environ;
namespace fs = std::filesystem;

namespace {

// Adds no line end of its own, so the caller's line must bring one.
std::string repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
}

// The status stays -1 if the program could not be started, which no real exit can give.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// The program with these arguments and environment, its output kept in `dir`.
Outcome runProgram(const fs::path& dir, std::vector<std::string> args, std::vector<std::string> env) {
    // The argument and environment lists hold bare pointers into the by-value vectors, which
    // therefore must not change until the spawn is done. Both lists end in a null pointer, as
    // posix_spawn requires.
    std::vector<char*> argv{const_cast<char*>(POMELUNE_EXE)};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    // Output goes to files, not pipes, so a child that prints a lot cannot block while the parent
    // sits in waitpid. O_TRUNC makes a second run in the same folder start from empty files.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Outcome r;
    pid_t pid = 0;
    // The child gets only the variables in env, nothing from the test's own environment, so a HOME
    // set on the machine does not reach it.
    if (posix_spawn(&pid, POMELUNE_EXE, &files, nullptr, argv.data(), envp.data()) == 0) {
        int st = 0;
        waitpid(pid, &st, 0);
        // A death by signal is told apart from an exit as in a shell: signal 9 gives 128 + 9 =
        // 137.
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    posix_spawn_file_actions_destroy(&files);
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

// The dummy drivers let SDL run without a sound device or a display.
std::vector<std::string> plainEnvironment() { return {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"}; }

// Files of a folder whose names contain ".part-" or ".tmp": what an interrupted write leaves.
int leftovers(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // The whole condition counts as 0 or 1, so a name holding both marks is still one file.
        // Subfolders are not searched.
        n += name.find(".part-") != std::string::npos || name.find(".tmp") != std::string::npos;
    }
    return n;
}

class HostileRuns : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pomelune-hostile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        // The error code overloads keep cleanup from throwing. After a failure the folder stays,
        // with the script and both outputs in it.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        if (!HasFailure()) fs::remove_all(dir, ec);
    }
    // Plays a script headless with the built assets and its own data folder.
    Outcome play(const std::string& script) {
        // The unnamed stream is closed at the end of this statement, so the script is fully on
        // disk before the child opens it.
        std::ofstream(dir / "script.txt") << script;
        return runProgram(dir,
                          {"--headless", "--ads", "off", "--assets", POMELUNE_BUILT_ASSETS, "--data-dir",
                           (dir / "data").string(), "--replay", (dir / "script.txt").string()},
                          plainEnvironment());
    }
    fs::path dir;
};

// While it holds, no file this process or its children write may grow past `bytes`, as on a
// disk that fills up.
struct DiskRoom {
    rlimit old{};
    explicit DiskRoom(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_IGN);  // and a child inherits the ignoring: a failed write, no signal
        // Only the soft limit is lowered. Keeping the hard limit is what allows the destructor to
        // raise it again without special rights.
        rlimit room{bytes, old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &room);
    }
    ~DiskRoom() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_DFL);
    }
};

}  // namespace

TEST_F(HostileRuns, AShotNotWrittenWholeFailsTheRunAndLeavesTheEarlierPicture) {
    // This good run makes the picture that each case below must leave byte for byte as it was.
    ASSERT_EQ(play("wait 0.1\nshot " + (dir / "earlier.png").string() + "\n").status, 0);
    std::string earlier = readAll(dir / "earlier.png");
    ASSERT_EQ(engine::checkPngFile((dir / "earlier.png").string()), "");
    // The last case aims at earlier.png itself, so its picture must need more than 8192 bytes for
    // the write to break off. The same limit covers the script and the captured output, which have
    // to fit within it.
    struct Case {
        const char* what;
        std::string target;
        rlim_t room;  // 0: as much as the disk has
        const char* says;
    } cases[] = {
        {"/dev/full", "/dev/full", 0, "not a file"},
        {"a FIFO of that name", (dir / "fifo.png").string(), 0, "not a file"},
        {"a folder that is not there", (dir / "nowhere" / "x.png").string(), 0, "cannot make a file beside it"},
        {"a disk that fills during the write", (dir / "earlier.png").string(), 8192, "not written whole"},
    };
    // Made before any run: opening a FIFO for writing with no reader would normally block, so the
    // program has to notice what it is before that.
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0644), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome r;
        {
            // The block ends the limit as soon as the child is done, before the checks run and
            // print.
            std::unique_ptr<DiskRoom> room;
            if (c.room) room = std::make_unique<DiskRoom>(c.room);
            r = play("wait 0.1\nshot " + c.target + "\nwait 0.1\nstate\n");
        }
        // Status 1 is a run that played but failed; a script refused before play gives 2.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("line 2: the screenshot \"" + c.target + "\" was not written whole"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("whichLevel 1"), std::string::npos) << "the script plays on to its end";
        EXPECT_EQ(readAll(dir / "earlier.png"), earlier) << "the earlier picture is as it was";
        EXPECT_EQ(leftovers(dir), 0);
    }
}

TEST_F(HostileRuns, AScriptThatAddsUpToTooMuchIsRefusedAtTheLineThatCrosses) {
    fs::create_directories(dir / "fifo");
    // The FIFO has a subfolder of its own because play writes a regular script.txt in dir.
    ASSERT_EQ(::mkfifo((dir / "fifo" / "script.txt").c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::string script;
        std::string says;
    } cases[] = {
        {"400 drags of 10,000 steps", repeat("drag 1 1 700 1000 10000\n", 400),
         "script.txt:10: the script adds up to more than 100000 touch events"},
        {"six waits of an hour", "tap 1 1\n" + repeat("wait 3600\n", 6),
         "script.txt:6: the script adds up to more than 1080000 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome r = play(c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing started";
    }
    // A FIFO by the script's name is refused, not waited on.
    Outcome r = runProgram(dir, {"--headless", "--replay", (dir / "fifo" / "script.txt").string()}, plainEnvironment());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("not a regular file (a FIFO)"), std::string::npos) << r.err;
}

TEST(ScriptBounds, EveryShippedScriptStaysFarUnderThem) {
    for (const auto& e : fs::directory_iterator(fs::path(POMELUNE_SOURCE_DIR) / "scripts" / "replays")) {
        SCOPED_TRACE(e.path().filename().string());
        // The added line end keeps the last line of one copy from joining the first line of the
        // next.
        std::string text = readAll(e.path());
        // Fifty times over still reads: the bounds are far away.
        host::ScriptResult r = host::readScript(repeat(text + "\n", 50));
        EXPECT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    }
}

// Each case prepares the folder "pomelune" under a TMPDIR of its own, then plays without a home or
// --data-dir, which leaves the shared folder as the place to save.
TEST_F(HostileRuns, TheSharedDataFolderIsUsedOnlyWhenItIsOursAlone) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;  // nullptr: used
    } cases[] = {
        {"not there yet", [](const fs::path&) {}, nullptr},
        {"ours, 0700", [](const fs::path& p) { fs::create_directory(p), fs::permissions(p, fs::perms::owner_all); },
         nullptr},
        {"open to all", [](const fs::path& p) { fs::create_directory(p), fs::permissions(p, fs::perms::all); },
         "is not private (mode 0777, not 0700)"},
        {"a link to a private folder",
         [](const fs::path& p) {
             // The target is ours and private, so being a link is the only ground for refusal.
             fs::create_directory(p.string() + "-real");
             fs::permissions(p.string() + "-real", fs::perms::owner_all);
             fs::create_directory_symlink(p.string() + "-real", p);
         },
         "is a link"},
        {"a plain file", [](const fs::path& p) { std::ofstream(p) << "x"; }, "is not a folder"},
        {"another user's",
         [](const fs::path& p) {
             fs::create_directory(p);
             fs::permissions(p, fs::perms::owner_all);
             // Changing the owner needs root. For other users the folder stays their own with mode
             // 0700, so the case then expects it to be used.
             if (::geteuid() == 0) (void)!::chown(p.c_str(), 65534, 65534);
         },
         ::geteuid() == 0 ? "belongs to another user" : nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path tmp = dir / ("tmp" + std::to_string(++n));
        fs::create_directories(tmp);
        fs::path shared = tmp / "pomelune";
        c.make(shared);
        // The scale-up changes a setting, which gives the program something to save.
        std::ofstream(dir / "script.txt") << "wait 0.1\nscale-up 0.8\nwait 0.1\n";
        std::vector<std::string> env = plainEnvironment();
        env.push_back("TMPDIR=" + tmp.string());  // neither HOME nor XDG_DATA_HOME
        Outcome r = runProgram(
            dir, {"--headless", "--assets", POMELUNE_BUILT_ASSETS, "--replay", (dir / "script.txt").string()}, env);
        // A refused folder does not fail the run: the game still plays, without saving.
        EXPECT_EQ(r.status, 0) << r.err;
        fs::path settings = shared / "settings.ini";
        if (!c.says) {
            EXPECT_EQ(r.err, "");
            EXPECT_NE(readAll(settings).find("adScaleRatio=0.8"), std::string::npos);
            // For the folder that was not there yet, this shows that the program itself creates it
            // with mode 0700.
            EXPECT_EQ(fs::status(shared).permissions() & fs::perms::all, fs::perms::owner_all);
        } else {
            EXPECT_NE(r.err.find("the shared data folder"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("nothing it saves is kept"), std::string::npos);
            // Searches again from one character past the first hit; finding nothing means the
            // message came once.
            EXPECT_EQ(r.err.find("the shared data folder", r.err.find("the shared data folder") + 1), std::string::npos)
                << "said once";
            std::error_code ec;
            // The path is followed through the link, so this also shows that nothing was written
            // to the folder behind it.
            EXPECT_FALSE(fs::exists(settings, ec)) << "nothing written there";
            EXPECT_EQ(r.out.find("cannot write"), std::string::npos) << "and no line for each save";
        }
    }
    // With a home the shared folder is not asked about at all.
    EXPECT_EQ(host::sharedDataFolderProblem("/nonexistent/pomelune", nullptr, "/root"), "");
}
