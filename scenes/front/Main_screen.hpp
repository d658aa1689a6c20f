// The main menu: the girls, a title that keeps popping back into place and four buttons that fly
// in: play, the music switch, the publisher's other games and share; a small button in the top
// corner leads a grown-up (through the gate) to the grown-ups' corner. The back key quits.
#pragma once
#include "core/ScenePattern.hpp"
#include "scenes/front/FrontLayout.hpp"

class Main_screen : public GameLayer {
public:
    static engine::Scene* createScene();
    static Main_screen* create();
    Main_screen() : GameLayer("Main_screen", PositionLog::NumberedBubble, HoldOff::None) {}
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    // Asks for the banner, a second after the menu appears.
    void addCall();
    // On to the character choice.
    void Redirect();
    // Puts the title into its tilted, enlarged pose, from which each loop pops it back.
    void titleCallback();

    float screenShift = 0;
    engine::Sprite* bg = nullptr;
    engine::Sprite* girls = nullptr;
    engine::Sprite* playBtn = nullptr;
    engine::Sprite* soundBtn = nullptr;
    engine::Sprite* moreBtn = nullptr;
    engine::Sprite* shareBtn = nullptr;
    engine::Sprite* galleryBtn = nullptr;  // the photo wall
    engine::Sprite* title = nullptr;
    // The small way into the grown-ups' corner, up in the corner where a child does not aim.
    engine::Sprite* grownUpsBtn = nullptr;
    engine::ParticleSystem* bgParticle = nullptr;
    // The play button's newest sparkle (it stays in the scene while this points at it).
    engine::ParticleSystem* tapSparkle = nullptr;

private:
    void addPlayButton();
    engine::Sprite* addSideButton(const front::SideButton& button);
    void addTitle();
    void switchSound();
    void openMoreGames();
};
