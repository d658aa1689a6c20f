// Sounds through the real mixer (SDL's dummy audio driver) with a FIFO or a folder where a sound
// or the music should be: one line each, no wait, no crash; a real sound still plays, handed over
// from the bytes that were read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "engine/Engine.hpp"

using namespace engine;
namespace fs = std::filesystem;

TEST(HostileSounds, AFifoOrAFolderInPlaceOfASoundIsOneLineAndNoWait) {
    fs::path dir = fs::temp_directory_path() / ("pomelune-sounds-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "BG_sound.mp3").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir / "Tap.mp3").c_str(), 0644), 0);
    fs::create_directory(dir / "Gate_show.mp3");
    fs::create_symlink(fs::path(POMELUNE_TEST_ASSET_DIR) / "Camera_shutter.mp3", dir / "Camera_shutter.mp3");
    std::vector<std::string> logs;
    setLogSink([&](const std::string& line) { logs.push_back(line); });
    Files::setAssetFolder(dir.string());
    {
        std::unique_ptr<AudioBackend> mixer = makeMixerAudio();
        bool silent = false;
        for (const std::string& l : logs) silent |= l.find("runs silent") != std::string::npos;
        if (silent) GTEST_SKIP() << "no mixer or no audio device here";
        int played = -1;
        auto all = std::async(std::launch::async, [&] {
            mixer->preloadMusic("BG_sound.mp3");
            mixer->playEffect("Tap.mp3", false, 1, 0, 1);
            mixer->playEffect("Gate_show.mp3", false, 1, 0, 1);
            played = mixer->playEffect("Camera_shutter.mp3", false, 1, 0, 1);
        });
        bool waited = all.wait_for(std::chrono::seconds(5)) == std::future_status::timeout;
        // Stuck on a FIFO: a writer that comes and goes lets it go, so the test can end.
        while (waited && all.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout)
            for (const char* f : {"BG_sound.mp3", "Tap.mp3"}) {
                int fd = ::open((dir / f).c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        EXPECT_FALSE(waited) << "a FIFO held the game up";
        EXPECT_GE(played, 0) << "a real sound still plays";
        int lines = 0;
        for (const std::string& l : logs) {
            bool refused = l.find("not a regular file (") != std::string::npos;
            lines += refused;
        }
        EXPECT_EQ(lines, 3);
        auto said = [&](const std::string& part) {
            for (const std::string& l : logs)
                if (l.find(part) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(said("cannot load music \"BG_sound.mp3\" (not a regular file (a FIFO))"));
        EXPECT_TRUE(said("cannot load sound \"Gate_show.mp3\" (not a regular file (a folder))"));
    }
    setLogSink(nullptr);
    fs::remove_all(dir);
}
