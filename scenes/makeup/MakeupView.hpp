// The make-up level: the chosen girl in the middle, eight tools on a paged bar along the bottom,
// each sliding in a side panel of nine items of one family of make-up; a touched item is put on
// the girl at once. Once every family has had a choice, success particles burst and the next
// button pulses; next leads on to the dress-up level, menu and the back key to the level choice.
#pragma once
#include "core/ScenePattern.hpp"

class Hint;
struct HintStep;

class MakeupView : public GameLayer {
public:
    static engine::Scene* createScene();
    static MakeupView* create();
    MakeupView() : GameLayer("MakeupView", PositionLog::NumberedBubble, HoldOff::Listeners) {}
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    // Builds the girl's eleven layers from the chosen girl and the stored selections, and starts
    // the completion check.
    void Charecter_setup();
    // Shows the success once every family has had a choice; runs every 0.5 s.
    void Phase_done();
    // Leaves for the dress-up level (next) or the level choice (menu).
    void Redirect();

    // --- fields (arrays indexed from 1) ---------------------------------------------------------
    engine::Vec2 panelTouchPoints[50];  // entry f: the touch in side panel f's own space
    float bottomShift = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* extraTools[10] = {};
    engine::Sprite* downPanel = nullptr;
    engine::Sprite* bottomTools[50] = {};
    engine::Sprite* bottomNextArrow = nullptr;
    engine::Sprite* bottomPreviousArrow = nullptr;
    engine::Sprite* characterBody = nullptr;
    engine::Sprite* eyeWhite = nullptr;
    engine::Sprite* eyeball = nullptr;
    engine::Sprite* eyeliner = nullptr;
    engine::Sprite* eyelash = nullptr;
    engine::Sprite* eyeShadow = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* blush = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* earrings = nullptr;
    engine::Sprite* necklace = nullptr;
    int bottomPage = 0;
    engine::Layer* characterLayer = nullptr;
    engine::Sprite* sidePanels[50] = {};
    engine::Sprite* hairItems[50] = {};
    engine::Sprite* eyeballItems[50] = {};
    engine::Sprite* eyelashItems[50] = {};
    engine::Sprite* eyeShadowItems[50] = {};
    engine::Sprite* blushItems[50] = {};
    engine::Sprite* lipstickItems[50] = {};
    engine::Sprite* earringItems[50] = {};
    engine::Sprite* necklaceItems[50] = {};
    engine::Sprite* hairNextArrow = nullptr;
    engine::Sprite* hairPreviousArrow = nullptr;
    engine::Sprite* eyeballNextArrow = nullptr;
    engine::Sprite* eyeballPreviousArrow = nullptr;
    engine::Sprite* eyelashNextArrow = nullptr;
    engine::Sprite* eyelashPreviousArrow = nullptr;
    engine::Sprite* eyeShadowNextArrow = nullptr;
    engine::Sprite* eyeShadowPreviousArrow = nullptr;
    engine::Sprite* blushNextArrow = nullptr;
    engine::Sprite* blushPreviousArrow = nullptr;
    engine::Sprite* lipstickNextArrow = nullptr;
    engine::Sprite* lipstickPreviousArrow = nullptr;
    engine::Sprite* earringNextArrow = nullptr;
    engine::Sprite* earringPreviousArrow = nullptr;
    engine::Sprite* necklaceNextArrow = nullptr;
    engine::Sprite* necklacePreviousArrow = nullptr;
    int hairPage = 0;
    int eyeballPage = 0;
    int eyelashPage = 0;
    int eyeShadowPage = 0;
    int blushPage = 0;
    int lipstickPage = 0;
    int earringPage = 0;
    int necklacePage = 0;
    bool nextChosen = false;
    float topShift = 0;
    engine::ParticleSystem* successParticles = nullptr;
    bool hairDone = false;
    bool eyeballDone = false;
    bool eyelashDone = false;
    bool eyeShadowDone = false;
    bool earringsDone = false;
    bool blushDone = false;
    bool lipstickDone = false;
    bool necklaceDone = false;
    bool levelComplete = false;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* menuButton = nullptr;
    engine::ParticleSystem* choiceSparkle = nullptr;
    engine::ParticleSystem* secondSparkle = nullptr;
    int currentTool = 0;
    // The pointing hand that shows what to try next after a quiet while.
    Hint* hint = nullptr;

private:
    // --- the hint (MakeupHint.cpp) ---
    void addHint();
    int openFamily() const;
    HintStep hintStep() const;
    bool hintBusy() const;
    void addBottomBar();
    void addSidePanels();
    void addCharacterLayer(int order);
    engine::Vec2 barPlace(engine::Vec2 base) const;

    // Touch down, in the order they are tried.
    void storePanelTouchPoints(engine::Touch* touch);
    void touchButtons();
    void touchTools();
    void touchExtraTools();
    void touchBarArrows();
    void touchPanelArrows();
    // Closes every panel, swings tool t and slides its panel in.
    void openPanel(int t);
    void showBarPage();
    void showPanelPage(int f);

    // Touch up: puts item k of family f on the girl.
    void chooseItem(int f, int k);
    void putOnGirl(int f, int k);
    void burstSparkle(int f);
};
