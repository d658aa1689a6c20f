// The grown-ups' corner, behind the gate: the music and the sound effects switched on and off
// (both kept for the next launch; the music switch is the menu's sound button), a page about the
// game and privacy (what it collects and sends: nothing; ads: none here; its version; the licences
// of what it ships) and the way back to the menu. The rows leave room for one more.
#pragma once
#include <string>
#include <vector>

#include "core/ScenePattern.hpp"

class GrownUps : public GameLayer {
public:
    static engine::Scene* createScene();
    static GrownUps* create();
    GrownUps() : GameLayer("GrownUps", PositionLog::None, HoldOff::None) {}
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    void switchMusic();
    void switchEffects();
    void showAbout(bool shown);
    bool aboutShown() const;
    void Redirect();

    engine::Sprite* bg = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* musicSwitch = nullptr;
    engine::Sprite* effectsSwitch = nullptr;
    engine::Label* musicLabel = nullptr;
    engine::Label* effectsLabel = nullptr;
    // "On" or "Off" beside each switch, for who reads rather than looks.
    engine::Label* musicState = nullptr;
    engine::Label* effectsState = nullptr;
    engine::Sprite* aboutBtn = nullptr;
    engine::Sprite* backBtn = nullptr;
    // The about page, over the corner while it shows.
    engine::Node* aboutPage = nullptr;
    engine::Sprite* aboutBack = nullptr;
    std::vector<engine::Label*> aboutTexts;

private:
    void addRow(float y, const char* key, engine::Sprite*& sw, engine::Label*& label, engine::Label*& state,
                const char* picture);
    engine::Sprite* addButton(engine::Node* parent, float y, const char* key);
    void buildAbout();
    void showSwitches();
};

// The licence lines the about page shows, one a stanza of a Debian copyright file that names
// files: "© COPYRIGHT (its first line) · LICENCE", each line once.
std::vector<std::string> licenceLines(const std::string& copyrightFile);
