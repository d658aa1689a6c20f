// What the desktop host decides on its own: which fingers reach the game in a letterboxed window,
// and where the player's pictures folder is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/Host.hpp"

namespace fs = std::filesystem;
using Phase = engine::EventDispatcher::TouchPhase;

TEST(TouchFilter, AFingerThatGoesDownOnABarIsNotTheGames) {
    host::TouchFilter f;
    // Down on the game: followed everywhere, onto the bars too, until it lifts.
    EXPECT_TRUE(f.pass(Phase::Began, 1, true));
    EXPECT_TRUE(f.pass(Phase::Moved, 1, false));
    EXPECT_TRUE(f.pass(Phase::Ended, 1, false));
    EXPECT_FALSE(f.pass(Phase::Moved, 1, true)) << "lifted: nothing more of it";
    // Down on a bar: none of it, even when it slides onto the game.
    EXPECT_FALSE(f.pass(Phase::Began, 2, false));
    EXPECT_FALSE(f.pass(Phase::Moved, 2, true));
    EXPECT_FALSE(f.pass(Phase::Ended, 2, true));
    // Two fingers at once keep their own fates; a cancel ends a finger as a lift does.
    EXPECT_TRUE(f.pass(Phase::Began, 3, true));
    EXPECT_FALSE(f.pass(Phase::Began, 4, false));
    EXPECT_TRUE(f.pass(Phase::Cancelled, 3, true));
    EXPECT_FALSE(f.pass(Phase::Ended, 4, true));
    // The same id reused on the game later is the game's again.
    EXPECT_TRUE(f.pass(Phase::Began, 2, true));
    f.clear();
    EXPECT_FALSE(f.pass(Phase::Ended, 2, true)) << "forgotten when the window went away";
}

TEST(PicturesFolder, FromUserDirsElseHomePictures) {
    fs::path root = fs::temp_directory_path() / ("pomelune-pictures-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::path home = root / "home", config = root / "config";
    fs::create_directories(home / ".config");
    fs::create_directories(config);
    auto dirs = [](const fs::path& folder, const std::string& text) {
        std::ofstream(folder / "user-dirs.dirs") << text;
    };
    const std::string h = home.string();
    struct Case {
        const char* what;
        std::string userDirs;  // in $XDG_CONFIG_HOME
        std::string want;
    } cases[] = {
        {"no user-dirs file", "", h + "/Pictures"},
        {"a folder under home", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         h + "/Bilder"},
        {"a folder from the root", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/photos\"  \n",
         "/srv/photos"},
        {"home itself means none", "XDG_PICTURES_DIR=\"$HOME/\"\n", h + "/Pictures"},
        {"a relative path is ignored", "XDG_PICTURES_DIR=\"photos\"\n", h + "/Pictures"},
        {"a commented line is ignored", "#XDG_PICTURES_DIR=\"/nope\"\n", h + "/Pictures"},
    };
    for (const Case& c : cases) {
        fs::remove(config / "user-dirs.dirs");
        if (!c.userDirs.empty()) dirs(config, c.userDirs);
        EXPECT_EQ(host::defaultPicturesFolder(config.c_str(), h.c_str()), c.want) << c.what;
    }
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    fs::remove(config / "user-dirs.dirs");
    dirs(home / ".config", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(host::defaultPicturesFolder(nullptr, h.c_str()), h + "/Fotos");
    EXPECT_EQ(host::defaultPicturesFolder("", h.c_str()), h + "/Fotos");
    EXPECT_EQ(host::defaultPicturesFolder(nullptr, nullptr), "") << "no home: nowhere to keep pictures";
    fs::remove_all(root);
}
