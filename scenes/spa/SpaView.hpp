// The spa level: a girl's face and fifteen tools on a five-page bar. Each tool is dragged over the
// face until its task's counter reaches its goal; when all fourteen tasks are done the level
// celebrates and the next button pulses.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "core/Random.hpp"
#include "core/ScenePattern.hpp"

class Hint;
struct HintStep;

class SpaView : public GameLayer {
public:
    static engine::Scene* createScene();
    static SpaView* create();
    SpaView();
    bool init() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    // The face (SpaFace.cpp).
    void charecter_setup();
    void Eyeblink();
    void StopEyeBlink();
    void reset();
    void visit_method();
    // The eyebrow plucker snapping shut (SpaFaceCare.cpp).
    void plucker_animation();
    // The rubbing sound's pause has run out.
    void sound_play();
    // Completion check, every 0.5 s, and the way out.
    void Phase_done();
    void RedirectView();

    // The level's random numbers (drip delays, stamp turns) come from the game's one source of
    // chance; tests seed it here.
    static void seedRandom(uint32_t seed) { seedGameRandom(seed); }

    // --- state (plain fields; tests read them) ---------------------------------------------------
    float screenShift = 0;
    engine::Sprite* background = nullptr;
    engine::Layer* characterLayer = nullptr;
    engine::ParticleSystem* secondShineParticles = nullptr;
    engine::Sprite* characterBody = nullptr;
    engine::Sprite* eyeball = nullptr;
    engine::Sprite* eyeWhite = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* closedEyes = nullptr;
    engine::Sprite* downPanel = nullptr;
    engine::Vec2 moveCurrentPoint;
    engine::Vec2 movePreviousPoint;
    engine::Sprite* bottomNextArrow = nullptr;
    engine::Sprite* bottomPreviousArrow = nullptr;
    engine::Sprite* bottomTools[21] = {};  // slots 1..20
    int padsPlaced = 0;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* pimples[7] = {};  // 1..6
    engine::Sprite* mask = nullptr;
    engine::Sprite* darkCircleLeft = nullptr;
    engine::Sprite* darkCircleRight = nullptr;
    engine::Sprite* patchLeft = nullptr;
    engine::Sprite* patchRight = nullptr;
    engine::Sprite* browHairsLeft[5] = {};   // 1..4
    engine::Sprite* browHairsRight[5] = {};  // 1..4
    engine::Sprite* bubbles[25] = {};        // 1..24
    engine::Sprite* moveTools[16] = {};      // tools 1..15
    int rinseFade = 0;
    int maskFade = 0;
    int bottomPage = 0;
    int markersHit = 0;
    int latherLevels[25] = {};        // 1..24
    engine::Sprite* eyePads[2] = {};  // 0 left, 1 right
    engine::ParticleSystem* showerParticles = nullptr;
    engine::ParticleSystem* steamParticles = nullptr;
    engine::ParticleSystem* shineParticles = nullptr;
    engine::ParticleSystem* doneSparkle = nullptr;
    engine::ParticleSystem* secondDoneSparkle = nullptr;
    engine::Sprite* drops[15] = {};  // 1..14
    engine::Sprite* rinseArea = nullptr;
    engine::Sprite* towelArea = nullptr;
    engine::Sprite* faceArea = nullptr;
    engine::Sprite* pluckArea = nullptr;
    engine::Sprite* pimpleArea = nullptr;
    engine::Sprite* browMarkLeft = nullptr;
    engine::Sprite* browMarkRight = nullptr;
    engine::Vec2 bubblePositions[25];  // 1..24
    engine::Vec2 markerPositions[33];  // 1..32
    engine::Sprite* lastStamp = nullptr;
    engine::Sprite* maskMarkers[34] = {};  // 1..33
    engine::RenderTexture* maskCanvas = nullptr;
    std::vector<engine::Ptr<engine::Sprite>> stamps;  // the current brush stroke, kept alive here
    bool nextChosen = false;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* menuButton = nullptr;
    engine::Vec2 dropPositions[15];  // 1..14
    int currentTool = 0;
    int rinseHits = 0, towelDrops = 0, secondTowelDrops = 0, steamHits = 0;
    int patchesPlaced = 0, hairsPlucked = 0, shineHits = 0, secondShineHits = 0;
    bool rubSoundBusy = false;
    unsigned loopSoundId = 0;
    unsigned steamSoundId = 0;
    bool shampooDone = false, showerDone = false, towelDone = false, maskDone = false, maskWashDone = false,
         secondTowelDone = false, firstPadDone = false, secondPadDone = false, steamDone = false, pimplesDone = false,
         patchesDone = false, browsDone = false, shineDone = false, secondShineDone = false;
    bool levelComplete = false;
    bool maskPainted = false;
    bool dropsArmed = false;
    engine::ParticleSystem* successParticles = nullptr;

    // Drops still owed to the towels: drops that were still wet when a shower brought the drops out
    // again count for one outing only, so that many come out once more when the face is dry.
    int dropsOwed = 0;
    // The one touch the level follows (-1: none); a second finger is ignored until it lifts.
    int activeTouch = -1;
    std::mt19937& rng = gameRandom();

    // The fourteen done flags, in task order.
    int tasksDone() const;

    // --- tap to use (SpaTaps.cpp) ---
    // A tool tapped on the bar (down and up within kTapTime, the finger kept still) goes to work by
    // itself: the same move handler a drag feeds is fed the points of tapPath(tool), one a frame,
    // and the tool is put back when they run out or its task is done.
    std::vector<engine::Vec2> tapPath(int tool) const;
    // The tool at work by itself, or 0.
    int tapTool = 0;
    // The points it has been led through so far, in the level's space (the first is where the tap
    // lifted).
    std::vector<engine::Vec2> tapTrail;
    // The picture of a tool flying back to the bar after its work, while it flies.
    engine::Sprite* returningTool = nullptr;
    // The pointing hand that shows the next tool after a quiet while.
    Hint* hint = nullptr;
    // The tool the hand leads from the bar to the face, or 0 when it shows an arrow or a button.
    int hintTool() const;

private:
    // --- set-up (SpaView.cpp) ---
    void buildButtons();
    void buildBar();
    // --- touches (SpaTouch.cpp) ---
    void touchButtons();
    bool touchPaging();
    void changePage(int step);
    void runHintHops(int page);
    void pickTool();
    void putToolBack();
    // The eye pads put their tool back in the middle of a move, as if the finger had lifted.
    void endTouchNow(engine::Touch* touch, engine::Event* event);
    // --- tap to use and the hint (SpaTaps.cpp) ---
    std::vector<engine::Vec2> buildTapPath(int tool, engine::Vec2 from, engine::Vec2* workPlace) const;
    void startTapWork();
    void flyBack(int tool);
    void tapWorkStep();
    bool mayUse(int tool) const;
    HintStep hintStep() const;
    bool hintBusy() const;
    engine::Vec2 levelPlace(const engine::Node* node) const;
    engine::Vec2 pressPoint;
    bool pressMoved = false;
    size_t tapNext = 0;
    std::vector<engine::Vec2> tapSteps;
    // --- the moving tools (SpaWashing.cpp, SpaFaceCare.cpp) ---
    // One step of the held tool with the finger at `current`, coming from `previous` (both in the
    // level's space): what a drag's move does, and what a tapped tool does at each of its points.
    void moveTool(engine::Vec2 current, engine::Vec2 previous, engine::Touch* touch, engine::Event* event);
    void moveShampoo();
    void moveShower();
    void moveTowel(int tool);
    void moveMaskBrush(engine::Vec2 current, engine::Vec2 previous);
    void moveMaskShower();
    void moveEyePad(int tool, engine::Touch* touch, engine::Event* event);
    void moveSteamer();
    void movePimpleRemover();
    void movePatches();
    void movePlucker();
    void moveWand(int tool);
    // --- shared bits of the tools ---
    void rub(const char* file, float pause);
    // Shows the slot at the done opacity, hides the copy and lets go of the tool.
    void finishTool(int tool);
    void burst(engine::ParticleSystem* sparkle, engine::Vec2 at);
    void bringOutDrops();
    void dropDried();
    void placePatchesDone();
    void layBothPads();
    unsigned playSound(const char* file, bool loop = false);
    void stopSound(unsigned id);
    uint32_t random31() { return ::random31(); }
};
