// The host's command line and where it looks for its folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/Host.hpp"
#include "host/Options.hpp"

using host::Options;
using host::parseOptions;

// Checks how a list of arguments becomes a filled Options or an error text, and how the asset and
// data folders are picked from candidate paths. parseOptions hands back both parts at once, and an
// empty error means the list was accepted. The asset search runs against a real folder tree that
// grows step by step, so its expectations depend on the folders made before them. The data folder
// is worked out from two strings alone.
TEST(HostOptions, ReadsEveryFlag) {
    auto p = parseOptions({"--size",
                           "600x800",
                           "--fullscreen",
                           "--headless",
                           "--replay",
                           "s.txt",
                           "--assets",
                           "A",
                           "--data-dir",
                           "D",
                           "--ads",
                           "off",
                           "--trace",
                           "--publisher",
                           "Some One",
                           "--store-web",
                           "https://x/?q=",
                           "--opener",
                           "/bin/true",
                           "--pictures-dir",
                           "P",
                           "--parent-gate",
                           "off",
                           "--renderer",
                           "gles2",
                           "--redraws",
                           "direct",
                           "--draw-every",
                           "7"});
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_EQ(o.width, 600);
    EXPECT_EQ(o.height, 800);
    EXPECT_TRUE(o.fullscreen && o.headless && o.trace);
    EXPECT_EQ(o.replay, "s.txt");
    EXPECT_EQ(o.assets, "A");
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_EQ(o.ads, Options::Ads::Off);
    EXPECT_EQ(o.publisher, "Some One");
    EXPECT_EQ(o.storeWeb, "https://x/?q=");
    EXPECT_EQ(o.opener, "/bin/true");
    EXPECT_EQ(o.picturesDir, "P");
    EXPECT_FALSE(o.parentGate);
    EXPECT_EQ(o.renderer, Options::Drawing::Gles2);
    // The default is already a valid renderer (Sdl), so the value alone cannot tell a named
    // renderer from none; rendererChosen carries that.
    EXPECT_TRUE(o.rendererChosen);
    EXPECT_EQ(o.redraws, Options::Redraws::Direct);
    EXPECT_EQ(parseOptions({"--redraws", "whole"}).options.redraws, Options::Redraws::Whole);
    EXPECT_EQ(parseOptions({"--redraws", "parts"}).options.redraws, Options::Redraws::Parts);
    EXPECT_EQ(o.drawEvery, 7);
    EXPECT_EQ(parseOptions({"--renderer", "software"}).options.renderer, Options::Drawing::Software);
    EXPECT_TRUE(parseOptions({"--draw-nothing"}).options.drawNothing);
    // 4294967295 is 2^32 - 1, the largest value 32 unsigned bits hold; one more is refused in the
    // next test.
    Options seeded = parseOptions({"--seed", "4294967295"}).options;
    EXPECT_TRUE(seeded.seedGiven);
    EXPECT_EQ(seeded.seed, 4294967295u);

    Options defaults = parseOptions({}).options;
    EXPECT_EQ(defaults.ads, Options::Ads::Off) << "a child's game shows no ads unless asked to";
    EXPECT_TRUE(defaults.parentGate);
    EXPECT_EQ(defaults.picturesDir, "");
    EXPECT_EQ(parseOptions({"--ads", "sim"}).options.ads, Options::Ads::Simulated);
    // Zero means that no size was named: --size refuses a zero side such as 0x800. The 0 in
    // drawEvery below works the same way, as --draw-every refuses 0.
    EXPECT_EQ(defaults.width, 0);
    EXPECT_EQ(defaults.opener, "") << "the desktop's own in a window, nothing headless";
    EXPECT_EQ(defaults.renderer, Options::Drawing::Sdl);
    EXPECT_FALSE(defaults.rendererChosen) << "the machine's own renderer unless one is named";
    EXPECT_EQ(defaults.redraws, Options::Redraws::Changed);
    EXPECT_EQ(defaults.drawEvery, 0) << "headless, only shots draw";
    EXPECT_FALSE(defaults.drawNothing);
    EXPECT_FALSE(defaults.seedGiven) << "a fresh seed at each launch unless one is named";
}

TEST(HostOptions, RefusesWhatItCannotUse) {
    // Each row is a whole command line to refuse: a flag without its value, a word outside the
    // accepted set, a number out of range or with stray characters (2x, 12ab, a leading blank), or
    // an unknown flag. In the last row --headless is a known flag but is refused alone; the first
    // test passes it along with --replay.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "600"},
        {"--size", "x800"},
        {"--size", "0x800"},
        {"--size", "600x-8"},
        {"--size", "99999x9"},
        {"--size"},
        {"--ads", "on"},
        {"--ads"},
        {"--parent-gate", "maybe"},
        {"--parent-gate"},
        {"--pictures-dir"},
        {"--renderer", "opengl"},
        {"--renderer"},
        {"--redraws", "some"},
        {"--draw-every", "0"},
        {"--draw-every", "2x"},
        {"--draw-every"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "12ab"},
        {"--seed", " 5"},
        {"--seed"},
        {"--replay"},
        {"--frobnicate"},
        {"-x"},
        {"--headless"},
    };
    // The wording of the error is left open. args[0] names the flag in a failure, so a row must
    // not be empty.
    for (const auto& args : bad) EXPECT_NE(parseOptions(args).error, "") << args[0];
    // Asking for help or the version needs nothing else.
    EXPECT_EQ(parseOptions({"--headless", "--help"}).error, "");
    EXPECT_TRUE(parseOptions({"--version"}).options.version);
}

TEST(HostOptions, AssetFolderSearchOrder) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's tree, and leftovers under
    // the same name are cleared first.
    fs::path root = fs::temp_directory_path() / ("pomelune-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "built");
    std::string exeDir = (root / "prefix" / "bin").string(), built = (root / "built").string();

    // Nothing next to the program: the build's folder.
    EXPECT_EQ(host::findAssetFolder("", exeDir, built).folder, built);
    // Installed: ../share/pomelune/assets wins over the build's folder.
    fs::create_directories(root / "prefix" / "share" / "pomelune" / "assets");
    // The comparison is between strings, so the search must give the path in its plain form, with
    // no bin/.. left in it.
    EXPECT_EQ(host::findAssetFolder("", exeDir, built).folder,
              (root / "prefix" / "share" / "pomelune" / "assets").string());
    // assets/ beside the program comes first.
    fs::create_directories(root / "prefix" / "bin" / "assets");
    EXPECT_EQ(host::findAssetFolder("", exeDir, built).folder, (root / "prefix" / "bin" / "assets").string());
    // A flag is taken alone: a missing one is missing, whatever else exists.
    auto flagged = host::findAssetFolder((root / "nowhere").string(), exeDir, built);
    // No folder found is an empty string, and tried lists the places looked at: one for a flag,
    // three when no flag is given and nothing exists.
    EXPECT_EQ(flagged.folder, "");
    EXPECT_EQ(flagged.tried.size(), 1u);
    auto none = host::findAssetFolder("", (root / "none").string(), (root / "none2").string());
    EXPECT_EQ(none.folder, "");
    EXPECT_EQ(none.tried.size(), 3u);
    fs::remove_all(root);
}

TEST(HostOptions, DataFolderFollowsXdg) {
    // The first argument counts only when it is an absolute path, and pomelune is added to it.
    // Null and empty both fall back to .local/share under the home folder.
    EXPECT_EQ(host::defaultDataFolder("/x/data", "/home/kid"), "/x/data/pomelune");
    EXPECT_EQ(host::defaultDataFolder(nullptr, "/home/kid"), "/home/kid/.local/share/pomelune");
    EXPECT_EQ(host::defaultDataFolder("", "/home/kid"), "/home/kid/.local/share/pomelune");
    // A relative XDG_DATA_HOME is to be ignored.
    EXPECT_EQ(host::defaultDataFolder("rel/data", "/home/kid"), "/home/kid/.local/share/pomelune");
}
