// Damaged and missing assets: every file the game can ask for is in turn cut short, emptied or
// replaced by noise, and the whole game is walked through with real drawing and real sound
// decoding. Nothing may crash, every screen still comes up, and the log names the bad file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "core/SceneFactories.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

enum class Damage { CutShort, Emptied, Noise };
const char* damageName(Damage d) {
    switch (d) {
        case Damage::CutShort: return "cut short";
        case Damage::Emptied: return "emptied";
        case Damage::Noise: return "noise";
    }
    return "?";
}

struct ScreenStop {
    const char* name;
    Scene* (*make)();
};
// The game's screens, each shown for a moment.
const ScreenStop kScreens[] = {
    {"Main_screen", makeMainMenuScene},     {"Charecter_Selection", makeCharacterChoiceScene},
    {"Level_screen", makeLevelChoiceScene}, {"SpaView", makeSpaScene},
    {"MakeupView", makeMakeupScene},        {"Dressup", makeDressupScene},
};

// A folder of links to the built assets with one file replaced by a damaged copy.
class DamagedFolder {
public:
    DamagedFolder(const std::string& victim, Damage damage, unsigned seed) {
        static int n = 0;
        dir_ =
            fs::temp_directory_path() / ("pomelune-damaged-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(POMELUNE_TEST_ASSET_DIR))
            if (entry.path().filename() != victim)
                fs::create_symlink(fs::absolute(entry.path()), dir_ / entry.path().filename());
        std::string original;
        std::ifstream in(fs::path(POMELUNE_TEST_ASSET_DIR) / victim, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
        std::string damaged;
        switch (damage) {
            case Damage::CutShort: damaged = original.substr(0, original.size() / 2); break;
            case Damage::Emptied: break;
            case Damage::Noise: {
                std::mt19937 rng(seed);
                damaged.resize(std::max<size_t>(64, original.size()));
                for (char& c : damaged) c = static_cast<char>(rng());
                break;
            }
        }
        std::ofstream(dir_ / victim, std::ios::binary) << damaged;
    }
    ~DamagedFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path() const { return dir_.string(); }

private:
    fs::path dir_;
};

void useRealSound() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Director::instance().audio().setBackend(makeMixerAudio());
}

// Which screens load each picture, from one healthy walk through them with the picture cache
// emptied before each screen. A damaged picture only changes the screens that load it; a sound
// or particle file (not cached) may be asked for by any of them.
const std::map<std::string, std::vector<int>>& screensLoading() {
    static std::map<std::string, std::vector<int>> loads = [] {
        std::map<std::string, std::vector<int>> out;
        std::vector<std::string> names = allGameAssetNames();
        GameHarness::Options o;
        o.launch = false;
        GameHarness game(o);
        game.launch();
        for (int i = 0; i < int(std::size(kScreens)); ++i) {
            Director::instance().textures().removeAll();
            game.show(kScreens[i].make());
            game.advance(0.1);
            for (const std::string& name : names)
                if (Director::instance().textures().find(name)) out[name].push_back(i);
        }
        return out;
    }();
    return loads;
}

bool isPicture(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0; }

// Launches with real pixels and real sound decoding (the dummy audio device), then shows the
// screens for a few frames each: all of them, or for a picture the ones that load it.
void playThrough(GameHarness& game, const std::string& victim = {}) {
    std::vector<int> stops;
    if (victim.empty() || !isPicture(victim)) {
        for (int i = 0; i < int(std::size(kScreens)); ++i) stops.push_back(i);
    } else if (auto it = screensLoading().find(victim); it != screensLoading().end()) {
        stops = it->second;
    }
    useRealSound();
    game.launch();
    game.advance(0.1);
    ASSERT_EQ(game.screenName(), "SplashScene");
    for (int i : stops) {
        game.show(kScreens[i].make());
        game.advance(0.1);
        ASSERT_EQ(game.screenName(), kScreens[i].name);
    }
}

constexpr int kShards = 12;

}  // namespace

class DamagedAsset : public testing::TestWithParam<int> {};

TEST_P(DamagedAsset, TheGameGoesOnAndTheLogNamesTheFile) {
    std::vector<std::string> names = allGameAssetNames();
    ASSERT_GT(names.size(), 300u);
    screensLoading();  // before any other harness is up
    for (size_t i = size_t(GetParam()); i < names.size(); i += kShards) {
        const std::string& victim = names[i];
        Damage damage = static_cast<Damage>(i % 3);
        SCOPED_TRACE(victim + " " + damageName(damage));
        DamagedFolder folder(victim, damage, unsigned(i));
        GameHarness::Options o;
        o.pixels = true;
        o.launch = false;
        o.assets = folder.path();
        GameHarness game(o);
        playThrough(game, victim);
        EXPECT_GE(game.logCount("\"" + victim + "\""), 1) << "no log line names the damaged file";
        if (HasFailure()) return;  // one damaged file is enough to show what is wrong
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAsset, DamagedAsset, testing::Range(0, kShards));

TEST(MissingAssets, AnAbsentFolderIsOneClearLineAndTheGameStillWalksThrough) {
    GameHarness::Options o;
    o.pixels = true;
    o.launch = false;
    o.assets = (fs::temp_directory_path() / "pomelune-no-such-asset-folder").string();
    fs::remove_all(o.assets);
    GameHarness game(o);
    playThrough(game);
    EXPECT_EQ(game.logCount("asset folder"), 1);
    EXPECT_EQ(game.logCount(o.assets), 1) << "the folder is named once, not once for every picture";
}
