// The dress-up level: the girl in full length wearing her make-up, five category buttons down the
// left edge, one side panel that pages through the ten items of the open category, and the menu
// button that pulses once hair, dress, glasses, bag and shoes have each been chosen.
#pragma once
#include <vector>

#include "core/ScenePattern.hpp"

class Hint;
struct HintStep;

class Dressup : public GameLayer {
public:
    static engine::Scene* createScene();
    static Dressup* create();
    Dressup() : GameLayer("Dressup", PositionLog::Bare, HoldOff::Dispatcher) {}
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    // The panel (hide every item, slide the panel in, grow the open category's page).
    void HideAllObject();
    void ShowPanelObjects(int category);
    void PanelEntry();
    void PanelExit();

    // Every 0.5 s: once all five categories have been chosen, the success burst and the pulsing
    // menu button.
    void Phase_done();
    void Redirect();
    // Here only the pending EnableTouch is renewed; touches are never taken away first. Nothing in
    // this level calls it.
    void HoldTouchOFF(float delay);

    // touchPoint lives in GameLayer.
    int topShift = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* characterBody = nullptr;
    engine::Sprite* eyeball = nullptr;
    engine::Sprite* eyeliner = nullptr;
    engine::Sprite* eyeWhite = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* dress = nullptr;
    engine::Sprite* bag = nullptr;
    engine::Sprite* shoes = nullptr;
    engine::Sprite* earrings = nullptr;
    engine::Sprite* necklace = nullptr;
    engine::Sprite* blush = nullptr;
    engine::Sprite* eyelash = nullptr;
    engine::Sprite* eyeShadow = nullptr;
    engine::Sprite* lips = nullptr;
    // Worn glasses and bag keep the index of the item they show in their tag; -1 is none.
    engine::Sprite* glasses = nullptr;
    engine::Sprite* categoryThumbs[5] = {};
    bool hairDone = false;
    bool dressDone = false;
    bool glassesDone = false;
    bool bagDone = false;
    bool shoesDone = false;
    bool levelComplete = false;
    engine::Layer* characterLayer = nullptr;
    int selectedCategory = 0;
    int categoryPages[5] = {};
    engine::Sprite* sidePanel = nullptr;
    engine::Sprite* menuSparkle = nullptr;
    std::vector<engine::Vec2> itemSlots;
    engine::Sprite* hairItems[10] = {};
    engine::Sprite* dressItems[10] = {};
    engine::Sprite* bagItems[10] = {};
    engine::Sprite* shoesItems[10] = {};
    engine::Sprite* glassesItems[10] = {};
    engine::Sprite* nextButton = nullptr;
    engine::ParticleSystem* successParticles = nullptr;
    engine::ParticleSystem* starlight = nullptr;
    engine::Sprite* panelNextArrow = nullptr;
    engine::Sprite* panelPreviousArrow = nullptr;
    engine::Sprite* menuButton = nullptr;
    bool nextChosen = false;
    // The pointing hand that shows what to try next after a quiet while.
    Hint* hint = nullptr;

private:
    // --- the hint (DressupHint.cpp) ---
    void addHint();
    HintStep hintStep() const;
    bool hintBusy() const;
    void charecter_setup();
    void makePanel();
    void makeTopButtons();
    void openCategory(int category);
    // True when the category's item loop ends here.
    bool chooseItem(int category, int index);
    void turnPage(int step);
    void leaveToLevelChoice();
};
