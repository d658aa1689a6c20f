#include "scenes/dressup/Dressup.hpp"

#include "common/Helpers.hpp"
#include "common/Hint.hpp"
#include "common/PhotoCapture.hpp"
#include "common/SceneMusic.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/dressup/DressupData.hpp"

using namespace engine;
using namespace dressup;

Scene* Dressup::createScene() { return createGameScene<Dressup>(false); }
Dressup* Dressup::create() { return createGameLayer<Dressup>(); }

namespace {

const Vec2 kCameraAt{590, 967.28f};  // plus topShift, level with the menu button

Vec2 windowCentre() {
    // The design area's middle: portrait in any window shape.
    Size design = Director::instance().getWinSize();
    return design.width > design.height ? Vec2(512, 384) : Vec2(384, 512);
}

// The press of a top button: down to 0.7 and back.
Action* pressAction() { return Sequence::create(ScaleTo::create(0.3, 0.7f), ScaleTo::create(0.3, 1.0f)); }

void playOnce(const char* file) { Director::instance().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

}  // namespace

bool Dressup::init() {
    if (!GameLayer::init()) return false;
    playSceneMusic("Dressup");
    topShift = isIphone5 ? 90 : 0;

    background = Sprite::create(kBackground);
    background->setPosition(windowCentre());
    addChild(background);

    starlight = ParticleSystem::create(kStarlight);
    starlight->setScale(1);
    addChild(starlight);
    starlight->setPosition(357.04f, 800);

    characterLayer = Layer::create();
    addChild(characterLayer);
    charecter_setup();
    makePanel();
    makeTopButtons();
    addHint();
    // The camera keeps the look: the girl, her background and its stars, none of the panel.
    addLookCamera(this, Vec2(kCameraAt.x, kCameraAt.y + float(topShift)), 3, {background, starlight, characterLayer});

    Phase_done();
    schedule([this] { Phase_done(); }, 0.5f, "Phase_done");

    if (isIphone5) {
        setScaleY(0.85f);
        characterLayer->setScale(1.1f);
    }
    registerTouchesAfter(2.0f);
    scheduleUpdate();
    return true;
}

// The girl as the make-up level and earlier visits left her. Bag and glasses wait hidden: they
// are worn only once chosen in this visit.
void Dressup::charecter_setup() {
    for (const GirlPicture& layer : kLayers) {
        int value = layer.selection ? *layer.selection : 0;
        Look look = lookFor(layer, value);
        Sprite* picture = Sprite::create(look.file);
        picture->setScale(1);
        characterLayer->addChild(picture);
        picture->setPosition(look.position);
        if (layer.hidden == Hidden::Always || (layer.hidden == Hidden::WhenNone && value == 1))
            picture->setVisible(false);
        this->*layer.field = picture;
    }
}

void Dressup::makePanel() {
    for (int c = 0; c < kCategoryCount; ++c) {
        categoryThumbs[c] = Sprite::create(buttonPicture(c, whichCharecter));
        keepRound(categoryThumbs[c]);  // drawn narrower for the squeeze as the round buttons are
        addChild(categoryThumbs[c]);
    }
    for (int c = 0; c < kCategoryCount; ++c) categoryThumbs[c]->setPosition(kCategories[c].button);

    sidePanel = Sprite::create(kSidePanelPicture);
    sidePanel->setPosition(kPanelPieces[2].out);
    addChild(sidePanel);

    for (Vec2 slot : kItemSlots) itemSlots.push_back(slot);

    for (int i = 0; i < kItemCount; ++i) {
        for (int c = 0; c < kCategoryCount; ++c) {
            Sprite* item = Sprite::create(look::panelItem(kCategories[c].itemPicture, i + 1, whichCharecter));
            item->setPosition(itemSlots[size_t(i % kItemsPerPage)]);
            item->setScale(0);
            addChild(item);
            (this->*kCategories[c].items)[i] = item;
        }
    }

    panelNextArrow = Sprite::create(kArrowPicture);
    panelNextArrow->setPosition(kPanelPieces[0].out);
    panelNextArrow->setFlippedY(true);
    addChild(panelNextArrow);
    panelPreviousArrow = Sprite::create(kArrowPicture);
    panelPreviousArrow->setPosition(kPanelPieces[1].out);
    addChild(panelPreviousArrow);
}

void Dressup::makeTopButtons() {
    float shift = float(topShift);
    menuButton = Sprite::create(kMenuPicture);
    menuButton->setScale(1);
    menuButton->setPosition(71.51f, 967.28f + shift);
    keepRound(menuButton);
    addChild(menuButton, 3);

    // An invisible carrier turning on the menu button, so its sparkle circles it; a moment after
    // the screen opens the sparkle hops three times to draw the eye.
    menuSparkle = Sprite::create(kMenuSparklePicture);
    menuSparkle->setOpacity(0);
    menuSparkle->setPosition(70.51f, 965.26f + shift);
    addChild(menuSparkle, 111);
    menuSparkle->runAction(RepeatForever::create(RotateBy::create(0.2, 20)));
    ParticleSystem* trail = ParticleSystem::create(kOrbitSparkle);
    Size carrier = menuSparkle->getContentSize();
    trail->setPosition(carrier.width / 2, carrier.height);
    menuSparkle->addChild(trail);
    menuSparkle->runAction(Sequence::create(DelayTime::create(1.2),
                                            EaseBackInOut::create(MoveTo::create(0.2, Vec2(70.51f, 965.2f + shift))),
                                            JumpBy::create(1.0, Vec2(0, 0), 20, 3)));

    nextButton = Sprite::create(kNextPicture);
    nextButton->setScale(0);
    nextButton->setPosition(700, 970.26f + shift);
    keepRound(nextButton);
    addChild(nextButton, 3);
}

// --- the panel ----------------------------------------------------------------------------------

void Dressup::HideAllObject() {
    for (int i = 0; i < kItemCount; ++i) {
        for (const Category& category : kCategories) {
            Sprite* item = (this->*category.items)[i];
            item->stopAllActions();
            item->runAction(EaseSineOut::create(ScaleTo::create(0.2, 0.0f)));
        }
    }
}

// The page's items grow in one after another, top to bottom. The wait counts the item's place on
// its page: counted over the whole category, the tenth item alone on the last page would wait
// 0.9 s and still be growing (and so not choosable) 1.3 s after the page was turned.
void Dressup::ShowPanelObjects(int category) {
    if (category < 0 || category >= kCategoryCount) return;
    int first = categoryPages[category] * kItemsPerPage;
    for (int i = first; i < first + kItemsPerPage && i < kItemCount; ++i) {
        (this->*kCategories[category].items)[i]->runAction(
            Sequence::create(DelayTime::create((i - first) * kItemGrowStagger),
                             EaseSineOut::create(ScaleTo::create(kItemGrowTime, 1.0f))));
    }
}

void Dressup::PanelEntry() {
    if (!(panelNextArrow->getPosition().x > 800)) return;  // already in
    for (const PanelPiece& piece : kPanelPieces)
        (this->*piece.field)->runAction(EaseSineOut::create(MoveTo::create(0.5, piece.in)));
}

void Dressup::PanelExit() {
    for (const PanelPiece& piece : kPanelPieces)
        (this->*piece.field)->runAction(EaseSineOut::create(MoveTo::create(0.5, piece.exit)));
}

void Dressup::openCategory(int category) {
    selectedCategory = category;
    TapSound();
    HideAllObject();
    PanelEntry();
    ShowPanelObjects(selectedCategory);
}

// Paging is silent and an arrow at the end of the range simply does nothing.
void Dressup::turnPage(int step) {
    int& page = categoryPages[selectedCategory];
    if (page + step < 0 || page + step > kLastPage) return;
    page += step;
    HideAllObject();
    ShowPanelObjects(selectedCategory);
}

// --- touches --------------------------------------------------------------------------------------

bool Dressup::onTouchBegan(Touch*, Event*) {
    hint->touched();
    for (int c = 0; c < kCategoryCount; ++c) {
        if (categoryThumbs[c]->getBoundingBox().containsPoint(touchPoint)) {
            openCategory(c);
            break;
        }
    }
    // Only an item that has fully grown in and is still can be chosen; a button touch above has
    // just set every item moving, so it never chooses in the same touch.
    for (int c = 0; c < kCategoryCount; ++c) {
        for (int i = 0; i < kItemCount; ++i) {
            Sprite* item = (this->*kCategories[c].items)[i];
            bool eligible = item->getScaleX() > 0.9f && item->getBoundingBox().containsPoint(touchPoint) &&
                            item->getNumberOfRunningActions() == 0;
            if (eligible && chooseItem(c, i)) break;
        }
    }
    if (panelNextArrow->getBoundingBox().containsPoint(touchPoint)) turnPage(+1);
    if (panelPreviousArrow->getBoundingBox().containsPoint(touchPoint)) turnPage(-1);
    return true;
}

bool Dressup::chooseItem(int c, int index) {
    const Category& category = kCategories[c];
    const GirlPicture& layer = kLayers[category.layer];
    Sprite* worn = this->*layer.field;
    Sprite* item = (this->*category.items)[index];

    if (category.wear == Wear::Toggle) {
        if (worn->getTag() == index) {  // touching what she wears takes it off
            worn->setVisible(false);
            worn->setTag(-1);
            return category.takeOffEndsLoop;
        }
        worn->setVisible(true);
        worn->setTag(index);
    }
    int number = index + 1;
    *layer.selection = number;

    // A sparkle where the piece was, before it moves; each one goes when it has burnt out.
    if (category.soundFirst) playOnce(kChoiceSound);
    ParticleSystem* sparkle = ParticleSystem::create(kChoiceSparkle);
    sparkle->setAutoRemoveOnFinish(true);
    sparkle->setPosition(worn->getPosition() + category.sparkleLift);
    addChild(sparkle, 3);
    if (!category.soundFirst) playOnce(kChoiceSound);

    Look look = lookFor(layer, number);
    worn->setTexture(look.file);
    worn->setPosition(look.position);
    this->*category.done = true;
    scaleInOutEffect(item, 0, 1);
    return true;
}

void Dressup::onTouchMoved(Touch*, Event*) { hint->touched(); }

void Dressup::onTouchEnded(Touch*, Event*) {
    hint->touched();
    if (menuButton->getBoundingBox().containsPoint(touchPoint)) {
        playOnce(kClickSound);
        menuButton->runAction(pressAction());
        leaveToLevelChoice();
    } else if (nextButton->getBoundingBox().containsPoint(touchPoint)) {
        nextButton->runAction(pressAction());
        nextChosen = true;
        prefetchScene(makeLevelChoiceScene);
        scheduleOnce([this] { Redirect(); }, 1.0f, "Redirect");
        playOnce(kClickSound);
    }
}

void Dressup::onBackKey() { leaveToLevelChoice(); }

void Dressup::Redirect() { leaveToLevelChoice(); }

// Straight to the level choice, keeping the banner's squeeze; no full-screen ad on the way.
void Dressup::leaveToLevelChoice() { replace(makeLevelChoiceScene()); }

// --- completion -----------------------------------------------------------------------------------

void Dressup::Phase_done() {
    if (levelComplete) return;
    for (const Category& category : kCategories)
        if (!(this->*category.done)) return;
    levelComplete = true;
    successParticles = ParticleSystem::create(kSuccess);
    successParticles->setScale(1);
    addChild(successParticles, 300);
    successParticles->setPosition(windowCentre());
    menuButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.4, 0.9f), ScaleTo::create(0.4, 1.0f))));
    log("done phase");
}

void Dressup::HoldTouchOFF(float delay) {
    unschedule("EnableTouch");
    scheduleOnce([this] { EnableTouch(); }, delay, "EnableTouch");
}
