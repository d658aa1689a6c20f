/*
 * Builds what the make-up level shows and sets its starting state; the touch methods then work on
 * the sprites made here. init settles the two screen shifts first, because the places of the bar
 * and buttons derive from them, then builds the girl, the furniture, the bar and the side panels.
 * Families are handled by table: a kFamily row points to the view's own fields for items, arrows
 * and worn layer, so one loop can fill them. What starts hidden or dimmed must agree with page 0,
 * where the page counters begin.
 */
#include "scenes/makeup/MakeupView.hpp"

#include "common/Helpers.hpp"
#include "common/PhotoCapture.hpp"
#include "common/SceneMusic.hpp"
#include "core/GameState.hpp"
#include "scenes/makeup/MakeupLayout.hpp"

using namespace engine;
using namespace makeup;

Scene* MakeupView::createScene() { return createGameScene<MakeupView>(true); }
MakeupView* MakeupView::create() { return createGameLayer<MakeupView>(); }

// Sinks a bar place on the tall screen; elsewhere bottomShift is 0 and the base comes back
// unchanged. openPanel returns tools to rest through this same sum, so a tool placed without it
// would jump at the next pick.
Vec2 MakeupView::barPlace(Vec2 base) const { return Vec2(base.x, base.y - kBarSink * bottomShift); }

namespace {
const Vec2 kCameraAt{560, 951};  // plus topShift, between the menu and the next button
}  // namespace

bool MakeupView::init() {
    if (!GameLayer::init()) return false;
    playSceneMusic("MakeupView");
    bottomShift = 0;
    if (isIphone5) {
        bottomShift = kBottomShift;
        topShift = kTopShift;
    }
    whichLevel = 2;

    background = Sprite::create(kBackground);
    background->setScale(1);
    addChild(background);
    background->setPosition(384, 512);

    // The girl is added before the side panels because both use the default z, where later
    // children are drawn on top. The camera further down also needs characterLayer to exist.
    Charecter_setup();
    touchLogCount = 0;

    downPanel = Sprite::create(kDownPanel);
    downPanel->setScale(1);
    addChild(downPanel, 3);
    downPanel->setPosition(barPlace(kDownPanelAt));

    nextButton = Sprite::create(kNextButton);
    nextButton->setScale(1);
    Vec2 nextAt = isIphone5 ? kNextAtTall : kNextAtWide;
    nextButton->setPosition(nextAt.x, nextAt.y + topShift);
    keepRound(nextButton);
    addChild(nextButton, 3);

    menuButton = Sprite::create(kMenuButton);
    menuButton->setScale(1);
    menuButton->setPosition(kMenuAt.x, kMenuAt.y + topShift);
    keepRound(menuButton);
    addChild(menuButton, 3);

    // An invisible twin of the menu button carries the sparkle that circles it.
    Sprite* menuRing = Sprite::create(kMenuButton);
    menuRing->setScale(1);
    addChild(menuRing);
    menuRing->setPosition(menuButton->getPosition());
    menuRing->setOpacity(0);
    addParticleCircle(menuRing, 0, 0);

    // The two sparkles wait, stopped, until a choice moves and restarts them.
    choiceSparkle = ParticleSystem::create(kChoiceSparkle);
    choiceSparkle->setScale(1);
    addChild(choiceSparkle, 3);
    choiceSparkle->stopSystem();
    secondSparkle = ParticleSystem::create(kChoiceSparkle);
    secondSparkle->setScale(1);
    addChild(secondSparkle, 3);
    secondSparkle->stopSystem();

    addBottomBar();
    addSidePanels();
    addHint();
    // The camera keeps the look: the girl before her background, nothing of the bars or panels.
    addLookCamera(this, Vec2(kCameraAt.x, kCameraAt.y + topShift), 3, {background, characterLayer});

    // The layer's 0.85 squeezes its children too, so the background's own vertical scale is
    // multiplied by it.
    if (isIphone5) {
        background->setScaleY(kTallBackgroundScaleY);
        setScaleY(0.85f);
    }
    // Comes last: onTouchBegan uses the hint, buttons, tools and panels without null checks.
    registerTouchesAfter(0);
    return true;
}

// Tool 1's opening sequence, a 1 s wait and a 1 s hop, counts as a running action, so touchTools
// passes over that tool for the first 2 s.
void MakeupView::addBottomBar() {
    for (int t = 1; t <= kFamilies; ++t) {
        bottomTools[t] = Sprite::create(numbered(kToolFormat, t));
        addChild(bottomTools[t], 4);
        if (t >= 3) bottomTools[t]->setScale(0);
    }
    for (int t = 1; t <= kFamilies; ++t) bottomTools[t]->setPosition(barPlace(kToolAt[t]));
    // The first tool hops twice in place a moment after the level opens.
    bottomTools[1]->runAction(Sequence::create(DelayTime::create(1.0), JumpBy::create(1.0, Vec2(0, 0), 6, 2)));

    for (int e = 1; e <= kExtraTools; ++e) {
        extraTools[e] = Sprite::create(numbered(kExtraToolFormat, e));
        addChild(extraTools[e], 4);
        extraTools[e]->setScale(0);
    }
    for (int e = 1; e <= kExtraTools; ++e) extraTools[e]->setPosition(barPlace(kExtraTool[e].at));

    bottomNextArrow = Sprite::create(kBarArrow);
    bottomNextArrow->setScale(1);
    addChild(bottomNextArrow, 5);
    bottomPreviousArrow = Sprite::create(kBarArrow);
    bottomPreviousArrow->setScale(1);
    addChild(bottomPreviousArrow, 5);
    bottomPreviousArrow->setFlippedX(true);
    // Opacity is also the arrow's state: touchBarArrows acts only at kActive, so dimming this one
    // keeps bottomPage from falling below 0.
    bottomPreviousArrow->setOpacity(kDisabled);
    bottomNextArrow->setPosition(barPlace(kBarNextAt));
    bottomPreviousArrow->setPosition(barPlace(kBarPreviousAt));
}

void MakeupView::addSidePanels() {
    // Panels sit above the girl and below everything at z 3 and over; they wait off screen.
    for (int f = 1; f <= kFamilies; ++f) {
        sidePanels[f] = Sprite::create(kSidePanel);
        sidePanels[f]->setScale(1);
        addChild(sidePanels[f]);
        sidePanels[f]->setPosition(kPanelClosedAt);
    }
    // Items and arrows are children of their panel: they slide with it, and their places are in
    // its space, the one panelTouchPoints are converted to.
    for (int f = 1; f <= kFamilies; ++f) {
        const Family& family = kFamily[f];
        Sprite** items = this->*family.items;
        for (int k = 1; k <= kItemsPerFamily; ++k) {
            items[k] = Sprite::create(look::panelItem(family.itemFormat, k, whichCharecter));
            sidePanels[f]->addChild(items[k]);
            if (k > kItemsPerPage) items[k]->setScale(0);
        }
        for (int k = 1; k <= kItemsPerFamily; ++k) items[k]->setPosition(slotOf(f, k));

        // A reference to the view's own field, not a copy of the pointer; with a copy the field
        // would stay null and touchPanelArrows would fail on it.
        Sprite*& next = this->*family.nextArrow;
        next = Sprite::create(kPanelArrow);
        next->setScale(1);
        sidePanels[f]->addChild(next);
        next->setFlippedY(true);
        next->setPosition(kPanelNextAt);

        Sprite*& previous = this->*family.previousArrow;
        previous = Sprite::create(kPanelArrow);
        previous->setScale(1);
        sidePanels[f]->addChild(previous);
        previous->setPosition(kPanelPreviousAt);
        previous->setOpacity(kDisabled);
    }
}

void MakeupView::Charecter_setup() {
    characterLayer = Layer::create();
    addChild(characterLayer);
    // The layers share one z, so the order of kLayerOrder is the drawing order, back to front.
    for (int order = 0; order < 11; ++order) addCharacterLayer(order);
    // This first check returns at once, since the done flags start false whatever selections are
    // stored. It must: nextButton, which the success animates, does not exist yet.
    Phase_done();
    schedule([this] { Phase_done(); }, kPhaseInterval, "Phase_done");
}

void MakeupView::addCharacterLayer(int order) {
    const LayerSlot& slot = kLayerOrder[order];
    Sprite* sprite = nullptr;
    switch (slot.fixed) {
        case Fixed::EyeWhite:
            sprite = eyeWhite = Sprite::create(kEyeWhite);
            sprite->setPosition(kEyeWhiteAt);
            break;
        case Fixed::Body:
            sprite = characterBody = Sprite::create(numbered(kBodyFormat, whichCharecter));
            sprite->setPosition(kBodyAt);
            break;
        case Fixed::Eyeliner:
            sprite = eyeliner = Sprite::create(kEyeliner);
            sprite->setPosition(kEyelinerAt);
            break;
        case Fixed::None: {
            const Family& family = kFamily[slot.family];
            int selection = *family.selection;
            // Kept in the family's own field, because putOnGirl later swaps the texture of this
            // same sprite.
            sprite = this->*family.layer = Sprite::create(startPicture(slot.family, selection, whichCharecter));
            if (slot.family == kHair)
                sprite->setPosition(selection == 1 ? defaultHairAt(whichCharecter) : kChosenHairAt);
            else
                sprite->setPosition(family.layerAt);
            // Selection 1 counts here as nothing put on yet; the sprite is still created, so
            // putOnGirl only has to show it.
            if (family.hiddenUntilChosen && selection == 1) sprite->setVisible(false);
            break;
        }
    }
    sprite->setScale(1);
    characterLayer->addChild(sprite);
}
