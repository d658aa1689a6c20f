// The grown-ups' corner, behind the gate: the music and the sound effects switched on and off
// (both kept for the next launch; the music switch is the menu's sound button), a page about the
// game and privacy (what it collects and sends: nothing; ads: none here; its version; the licences
// of what it ships), the photo wall's grown-up tasks (delete one look, on the wall opened for it;
// delete them all, after a yes) and the way back to the menu.
#pragma once
#include <string>
#include <vector>

#include "common/ConfirmCard.hpp"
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
    // Opens the photo wall as a grown-up's, where a look shown large can be deleted.
    void openWallForDeleting();
    // Asks before every look goes; says so when there is none.
    void askDeleteAll();
    // Deletes every look of the wall; says on the corner what went and what stayed.
    void deleteAllPhotos();

    engine::Sprite* bg = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* musicSwitch = nullptr;
    engine::Sprite* effectsSwitch = nullptr;
    engine::Label* musicLabel = nullptr;
    engine::Label* effectsLabel = nullptr;
    // "On" or "Off" beside each switch, for who reads rather than looks.
    engine::Label* musicState = nullptr;
    engine::Label* effectsState = nullptr;
    // The photos row: delete one (on the wall), delete all (after a yes), and what came of it.
    engine::Sprite* deleteOneBtn = nullptr;
    engine::Sprite* deleteAllBtn = nullptr;
    engine::Label* photosNote = nullptr;
    ConfirmCard confirm;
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
    engine::Sprite* addPhotoButton(float x, const char* key);
    void buildAbout();
    void showSwitches();
};

// The licence lines the about page shows, one a stanza of a Debian copyright file that names
// files: "© COPYRIGHT (its first line) · LICENCE", each line once.
std::vector<std::string> licenceLines(const std::string& copyrightFile);
