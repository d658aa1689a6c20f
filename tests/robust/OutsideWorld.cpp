// What leaves the game: the opener for links and shared pictures gets each one as one whole
// argument with no shell in between, and a particle file cannot point the game at a picture
// outside its asset folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/Harness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id in the name keeps two simultaneous runs apart, and a leftover of the same name is
// removed first so the folder starts empty. The caller deletes it when done.
fs::path scratch(const std::string& what) {
    fs::path p = fs::temp_directory_path() / ("pomelune-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Polls for up to 3 s (300 waits of 10 ms), then waits 20 ms more, since the shell's redirection
// creates the file before printf has filled it. A file that never comes reads as an empty string,
// so the comparison fails instead of hanging.
std::string readWhenThere(const fs::path& file) {
    for (int i = 0; i < 300 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(OutsideWorld, TheOpenerGetsEachLinkAsOneWholeArgumentWithoutAShell) {
    fs::path dir = scratch("opener");
    // A stand-in opener that writes down how many arguments it got and the first one.
    fs::path opener = dir / "opener";
    // The shell's own process id ends the output name, so each launch writes a separate file, for
    // example opener.out.1234 beside the script.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$0.out.$$\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string links[] = {
        "https://play.google.com/store/search?q=pub:Pomelune%20Studio",
        "/tmp/a folder/with spaces; rm -rf $HOME `touch pwned` $(touch pwned) && echo 'x' | cat > pwned",
        "-h",
        "--version and more",
    };
    UrlOpener open = spawnOpener(opener.string());
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        // Clears the previous link's output; otherwise the wait below could pick it up and compare
        // the wrong launch.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("opener.out.", 0) == 0) fs::remove(e.path());
        ASSERT_TRUE(open(link));
        fs::path out;
        for (int i = 0; i < 300 && out.empty(); ++i) {
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().filename().string().rfind("opener.out.", 0) == 0) out = e.path();
            if (out.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(out.empty()) << "the opener never ran";
        // A link that starts with a dash is expected with ./ in front, so -h arrives as ./-h and
        // cannot be taken for an option.
        std::string expected = link[0] == '-' ? "./" + link : link;
        EXPECT_EQ(readWhenThere(out), "1\n" + expected);
    }
    // The path is relative to the test's working directory, where a shell that ran the touch in
    // the second link would have left the file.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(spawnOpener((dir / "no-such-opener").string())("https://example.org"));
    fs::remove_all(dir);
}

TEST(OutsideWorld, AParticleFileCannotNameAPictureOutsideTheAssetFolder) {
    struct Case {
        const char* written;
        const char* used;
    } cases[] = {
        {"../../../../etc/passwd", "passwd"}, {"/etc/shadow", "shadow"},  {"..", ""},
        {"sub/dir/star.png", "star.png"},     {"..\\..\\x.png", "x.png"}, {"star.png", "star.png"},
    };
    // What is kept is the part after the last slash or backslash, so ..\..\x.png becomes x.png,
    // while a bare .. leaves an empty name.
    for (const Case& c : cases) {
        std::string text = std::string(
                               "<plist><dict><key>maxParticles</key><integer>5</integer>"
                               "<key>textureFileName</key><string>") +
                           c.written + "</string></dict></plist>";
        PlistValue root;
        ParticleConfig config;
        ASSERT_TRUE(parsePlist(text, root));
        ASSERT_TRUE(readParticleConfig(root, config));
        EXPECT_EQ(config.textureFileName, c.used) << c.written;
    }
}
