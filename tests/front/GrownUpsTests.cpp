// The grown-ups' corner: reached from the menu's gear through the gate; its music switch is the
// menu's sound button; its effects switch silences every effect and never the music, after a
// relaunch too; its about page lists the licences from the package's copyright file; back and the
// back key lead to the menu (the about page first).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/ParentGate.hpp"
#include "core/GameState.hpp"
#include "core/Switches.hpp"
#include "scenes/front/GrownUps.hpp"
#include "scenes/front/GrownUpsLook.hpp"
#include "scenes/front/Main_screen.hpp"
#include "tests/front/GateSteps.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {

// From the menu, through the gear and the gate, into the corner.
GrownUps* intoTheCorner(GameHarness& game) {
    game.toMainMenu();
    game.advance(2.5);
    auto* menu = game.screen<Main_screen>();
    EXPECT_NE(menu, nullptr);
    if (!menu) return nullptr;
    game.tap(menu->grownUpsBtn);
    EXPECT_NE(shownParentGate(), nullptr) << "the corner stands behind the gate";
    answerGate(game);
    game.advance(0.6);
    return game.screen<GrownUps>();
}

std::string settingsFile(GameHarness& game) {
    std::ifstream in(std::filesystem::path(game.dataDir()) / "settings.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(GrownUps, TheMenusGearLeadsThroughTheGateOnly) {
    GameHarness game;
    game.toMainMenu();
    game.advance(2.5);
    auto* menu = game.screen<Main_screen>();
    ASSERT_NE(menu, nullptr);
    game.tap(menu->grownUpsBtn);
    ASSERT_NE(shownParentGate(), nullptr);
    closeParentGate();
    game.advance(1.0);
    EXPECT_EQ(game.screenName(), "Main_screen") << "a closed gate leads nowhere";
    // The gear sits in the top corner, away from the play button a child aims for.
    EXPECT_GT(GameHarness::screenPoint(menu->grownUpsBtn).y, 850);
    EXPECT_LT(GameHarness::screenPoint(menu->grownUpsBtn).x, 120);
    ASSERT_NE(intoTheCorner(game), nullptr);
}

TEST(GrownUps, TheEffectsSwitchSilencesEffectsNotTheMusicAfterARelaunchToo) {
    // One data folder for both launches (a harness's own folder goes with it).
    const std::string kept =
        (std::filesystem::temp_directory_path() / ("pomelune-effects-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(kept);
    std::filesystem::create_directories(kept);
    GameHarness::Options o;
    o.dataDir = kept;
    {
        GameHarness game(o);
        GrownUps* corner = intoTheCorner(game);
        ASSERT_NE(corner, nullptr);
        game.tap(corner->effectsSwitch);
        EXPECT_EQ(corner->effectsSwitch->label(), front::kGrownUpsEffectsOff);
        EXPECT_NE(settingsFile(game).find("effectsOn=0"), std::string::npos);
        int clicks = game.audio().count("click_btn.mp3");
        game.tap(corner->backBtn);
        game.advance(0.5);
        ASSERT_EQ(game.screenName(), "Main_screen");
        game.advance(2.5);
        game.tap(game.screen<Main_screen>()->soundBtn);  // the menu's music switch clicks, if anything
        EXPECT_EQ(game.audio().count("click_btn.mp3"), clicks) << "no effect plays while they are off";
        EXPECT_EQ(game.audio().musicVolume, 0.0f) << "the sound button still switches the music";
        game.tap(game.screen<Main_screen>()->soundBtn);
        EXPECT_EQ(game.audio().musicVolume, 1.0f) << "the music plays with the effects off";
    }
    // The next launch keeps them off, and the music on.
    GameHarness again(o);
    again.advance(6.0);
    ASSERT_EQ(again.screenName(), "Main_screen");
    EXPECT_TRUE(Director::instance().audio().effectsMuted());
    EXPECT_EQ(again.audio().musicVolume, 1.0f);
    EXPECT_EQ(again.audio().musicPlays, 1) << "the music started as always";
    again.tap(again.screen<Main_screen>()->playBtn);
    EXPECT_EQ(again.audio().count("click_btn.mp3"), 0);
    // And on again: effects come back at once.
    again.advance(1.5);
    again.show(GrownUps::createScene());
    again.advance(0.5);
    GrownUps* corner = again.screen<GrownUps>();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->effectsSwitch->label(), front::kGrownUpsEffectsOff) << "the switch shows what is kept";
    again.tap(corner->effectsSwitch);
    EXPECT_EQ(again.audio().count("click_btn.mp3"), 1);
    EXPECT_NE(settingsFile(again).find("effectsOn=1"), std::string::npos);
    std::filesystem::remove_all(kept);
}

TEST(GrownUps, TheMusicSwitchIsTheMenusSoundButton) {
    GameHarness game;
    GrownUps* corner = intoTheCorner(game);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->musicSwitch->label(), front::kGrownUpsMusicOn);
    game.tap(corner->musicSwitch);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(game.audio().musicVolume, 0.0f);
    EXPECT_EQ(corner->musicSwitch->label(), front::kGrownUpsMusicOff);
    EXPECT_EQ(corner->musicState->getString(), "Off");
    EXPECT_EQ(corner->effectsState->getString(), "On");
    EXPECT_NE(settingsFile(game).find("soundOn=0"), std::string::npos);
    EXPECT_FALSE(Director::instance().audio().effectsMuted()) << "the effects are their own switch";
    game.key();
    game.advance(0.5);
    auto* menu = game.screen<Main_screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->soundBtn->label(), "MS_sound-off.png");
}

TEST(GrownUps, AboutPageAndBackLeadHome) {
    GameHarness game;
    GrownUps* corner = intoTheCorner(game);
    ASSERT_NE(corner, nullptr);
    game.tap(corner->aboutBtn);
    ASSERT_TRUE(corner->aboutShown());
    // The licences come from the package's copyright file: the font's is there.
    std::string all;
    for (Label* l : corner->aboutTexts) all += l->getString() + "\n";
    EXPECT_NE(all.find("OFL-1.1"), std::string::npos) << all;
    EXPECT_NE(all.find("collects nothing"), std::string::npos);
    EXPECT_NE(all.find("Version 0."), std::string::npos) << all;
    // Nothing on the page is cut: each text fits its box (shrunk if it had to).
    for (Label* l : corner->aboutTexts) EXPECT_GE(l->fittedSize(), 12.0f) << l->getString();
    // While the page shows, the switches below do not take touches.
    game.tap(corner->musicSwitch);
    EXPECT_EQ(sound, 1);
    game.key();
    EXPECT_FALSE(corner->aboutShown()) << "the back key closes the page first";
    EXPECT_EQ(game.screenName(), "GrownUps");
    game.tap(corner->aboutBtn);
    game.tap(corner->aboutBack);
    EXPECT_FALSE(corner->aboutShown());
    game.tap(corner->backBtn);
    game.advance(0.5);
    EXPECT_EQ(game.screenName(), "Main_screen");
}

TEST(GrownUps, LicenceLinesReadTheCopyrightFilesStanzas) {
    const std::string file =
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: Game\n\n"
        "Files: *\nCopyright: 2026 Us\n and others\nLicense: Expat\n\n"
        "Files: fonts/*\r\nCopyright: 2004 SIL\r\nLicense: OFL-1.1\r\n\r\n"
        "Files: other/*\nCopyright: 2026 Us\nLicense: Expat\nComment: the same line twice shows once\n\n"
        "License: Expat\n Permission is hereby granted...\n";
    std::vector<std::string> want{"\u00a9 2026 Us \u00b7 Expat", "\u00a9 2004 SIL \u00b7 OFL-1.1"};
    EXPECT_EQ(licenceLines(file), want);
    EXPECT_TRUE(licenceLines("").empty());
}
