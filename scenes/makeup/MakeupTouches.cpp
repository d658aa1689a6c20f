// Touches in the make-up level: buttons, tools, extra tools and page arrows when a finger goes
// down; the choice of an item when it lifts; the completion check and the way out.
#include "common/Helpers.hpp"
#include "common/Hint.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/makeup/MakeupLayout.hpp"
#include "scenes/makeup/MakeupView.hpp"

using namespace engine;
using namespace makeup;

namespace {

void click() { Director::instance().audio().playEffect(kClick, false, 1.0f, 0.0f, 1.0f); }

bool hit(const Node* node, Vec2 point) { return node->getBoundingBox().containsPoint(point); }
bool idle(const Node* node) { return node->getNumberOfRunningActions() == 0; }
bool active(const Node* arrow) { return arrow->getOpacity() == kActive; }

// Turns to -angle, back, to +angle and back, 0.3 s each, forever.
RepeatForever* swing(float angle) {
    return RepeatForever::create(
        Sequence::create(RotateTo::create(kSwingStep, -angle), RotateTo::create(kSwingStep, 0.0f),
                         RotateTo::create(kSwingStep, angle), RotateTo::create(kSwingStep, 0.0f)));
}

// Shrinks a touched button or arrow a little and lets it spring back.
void pulse(Node* node, float to) {
    node->runAction(Sequence::create(ScaleTo::create(0.3, to), ScaleTo::create(0.3, 1.0f)));
}

}  // namespace

// --- touch down ------------------------------------------------------------------------------------

bool MakeupView::onTouchBegan(Touch* touch, Event*) {
    hint->touched();
    storePanelTouchPoints(touch);
    touchButtons();
    touchTools();
    touchExtraTools();
    touchBarArrows();
    touchPanelArrows();
    return true;
}

void MakeupView::onTouchMoved(Touch*, Event*) {
    // Nothing follows the finger here; the touch point is already kept.
    hint->touched();
}

void MakeupView::storePanelTouchPoints(Touch* touch) {
    Vec2 design = Director::instance().convertToGL(touch->getLocationInView());
    for (int f = 1; f <= kFamilies; ++f) panelTouchPoints[f] = sidePanels[f]->convertToNodeSpace(design);
}

void MakeupView::touchButtons() {
    if (hit(menuButton, touchPoint)) {
        pulse(menuButton, 0.7f);
        prefetchScene(makeLevelChoiceScene);
        scheduleOnce([this] { Redirect(); }, kRedirectDelay, "Redirect");
        click();
    } else if (hit(nextButton, touchPoint)) {
        pulse(nextButton, 0.7f);
        nextChosen = true;
        prefetchScene(makeDressupScene);
        // A Redirect already asked for by the menu keeps its time and now finds next chosen.
        scheduleOnce([this] { Redirect(); }, kRedirectDelay, "Redirect");
        click();
    }
}

void MakeupView::touchTools() {
    for (int t = 1; t <= kFamilies; ++t) {
        Sprite* tool = bottomTools[t];
        if (!hit(tool, touchPoint) || !idle(tool)) continue;
        currentTool = t;
        click();
        openPanel(t);
    }
}

void MakeupView::touchExtraTools() {
    // The extra tools stand for their tools, silently, and only the first one hit counts.
    for (int e = 1; e <= kExtraTools; ++e) {
        int t = kExtraTool[e].tool;
        if (hit(extraTools[e], touchPoint) && idle(bottomTools[t])) {
            openPanel(t);
            return;
        }
    }
}

void MakeupView::openPanel(int t) {
    for (int i = 1; i <= kFamilies; ++i) {
        sidePanels[i]->stopAllActions();
        sidePanels[i]->runAction(MoveTo::create(kPanelClose, kPanelClosedAt));
        // Stopping a tool may catch it in the air of its hop or half grown: put it back at rest.
        Sprite* tool = bottomTools[i];
        tool->stopAllActions();
        tool->setRotation(0);
        tool->setPosition(barPlace(kToolAt[i]));
        tool->setScale(barPageOf(i) == bottomPage ? 1.0f : 0.0f);
    }
    HoldTouchOFF(kToolHoldOff);
    bottomTools[t]->runAction(swing(kToolSwing));
    // The chosen panel is closed (an open panel's tool swings and is never chosen), so the close
    // above leaves it where it is and it only slides in.
    sidePanels[t]->runAction(MoveTo::create(kPanelOpen, kPanelOpenAt));
}

void MakeupView::touchBarArrows() {
    if (hit(bottomNextArrow, touchPoint) && active(bottomNextArrow)) {
        ++bottomPage;
        HoldTouchOFF(kPageHoldOff);
        click();
        showBarPage();
    } else if (hit(bottomPreviousArrow, touchPoint) && active(bottomPreviousArrow)) {
        --bottomPage;
        HoldTouchOFF(kPageHoldOff);
        click();
        showBarPage();
    }
}

void MakeupView::showBarPage() {
    Sprite* first = bottomTools[firstToolOn(bottomPage)];
    for (int t = 1; t <= kFamilies; ++t) {
        if (barPageOf(t) != bottomPage) {
            bottomTools[t]->setScale(0);
            continue;
        }
        bottomTools[t]->runAction(ScaleTo::create(kScaleIn, 1.0f));
        // Started once for each of the page's two tools, so the first tool's hops add up.
        first->runAction(Sequence::create(DelayTime::create(0.2), JumpBy::create(1.0, Vec2(0, 0), 6, 2)));
    }
    for (int e = 1; e <= kExtraTools; ++e) {
        if (barPageOf(kExtraTool[e].tool) == bottomPage)
            extraTools[e]->runAction(ScaleTo::create(kScaleIn, 1.0f));
        else
            extraTools[e]->setScale(0);
    }
    bottomNextArrow->setOpacity(bottomPage == kBarPages - 1 ? kDisabled : kActive);
    bottomPreviousArrow->setOpacity(bottomPage == 0 ? kDisabled : kActive);
}

void MakeupView::touchPanelArrows() {
    for (int f = 1; f <= kFamilies; ++f) {
        const Family& family = kFamily[f];
        Sprite* next = this->*family.nextArrow;
        Sprite* previous = this->*family.previousArrow;
        int& page = this->*family.page;
        if (hit(next, panelTouchPoints[f]) && active(next)) {
            ++page;
            click();
            HoldTouchOFF(kPageHoldOff);
            pulse(next, 0.9f);
            showPanelPage(f);
        } else if (hit(previous, panelTouchPoints[f]) && active(previous)) {
            --page;
            click();
            pulse(previous, 0.9f);
            HoldTouchOFF(kPageHoldOff);
            showPanelPage(f);
        }
    }
}

void MakeupView::showPanelPage(int f) {
    const Family& family = kFamily[f];
    Sprite** items = this->*family.items;
    int page = this->*family.page;
    for (int k = 1; k <= kItemsPerFamily; ++k) {
        if ((k - 1) / kItemsPerPage == page)
            items[k]->runAction(ScaleTo::create(kScaleIn, 1.0f));
        else
            items[k]->setScale(0);
    }
    (this->*family.nextArrow)->setOpacity(page == kPanelPages - 1 ? kDisabled : kActive);
    (this->*family.previousArrow)->setOpacity(page == 0 ? kDisabled : kActive);
}

// --- touch up ----------------------------------------------------------------------------------------

void MakeupView::onTouchEnded(Touch* touch, Event*) {
    hint->touched();
    storePanelTouchPoints(touch);
    for (int f : kChoiceOrder) {
        Sprite** items = this->*kFamily[f].items;
        // A swinging item is the one already worn, and one still growing in is not ready yet.
        for (int k = 1; k <= kItemsPerFamily; ++k)
            if (hit(items[k], panelTouchPoints[f]) && idle(items[k])) chooseItem(f, k);
    }
}

void MakeupView::chooseItem(int f, int k) {
    const Family& family = kFamily[f];
    *family.selection = k;
    putOnGirl(f, k);
    this->*family.done = true;
    if (f == kHair) log("hair is %d", Hair_var);
    burstSparkle(f);
    Sprite** items = this->*family.items;
    for (int i = 1; i <= kItemsPerFamily; ++i) {
        items[i]->stopAllActions();
        items[i]->setRotation(0);
    }
    items[k]->runAction(swing(family.swing));
    Director::instance().audio().playEffect(kChoiceSound, false, 1.0f, 0.0f, 1.0f);
}

void MakeupView::putOnGirl(int f, int k) {
    const Family& family = kFamily[f];
    Sprite* layer = this->*family.layer;
    layer->setTexture(itemPicture(f, k, whichCharecter));
    if (f == kHair) layer->setPosition(k == 1 ? defaultHairAt(whichCharecter) : kChosenHairAt);
    if (family.hiddenUntilChosen) layer->setVisible(true);
}

void MakeupView::burstSparkle(int f) {
    const Family& family = kFamily[f];
    Vec2 at = (this->*family.layer)->getPosition();
    choiceSparkle->setPosition(at + family.sparkleOffset);
    choiceSparkle->resetSystem();
    if (family.sparkleOnBothCheeks) {
        secondSparkle->setPosition(at - family.sparkleOffset);
        secondSparkle->resetSystem();
    }
}

// --- completion and leaving ----------------------------------------------------------------------------

void MakeupView::Phase_done() {
    for (int f = 1; f <= kFamilies; ++f)
        if (!(this->*kFamily[f].done)) return;
    if (levelComplete) return;
    levelComplete = true;
    successParticles = ParticleSystem::create(kSuccess);
    successParticles->setScale(1);
    addChild(successParticles, 300);
    // The design area's middle (portrait in any window).
    Size design = Director::instance().getWinSize();
    successParticles->setPosition(design.width > design.height ? Vec2(512, 384) : Vec2(384, 512));
    nextButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.4, 0.9f), ScaleTo::create(0.4, 1.0f))));
}

void MakeupView::Redirect() {
    DisableTouch();
    // A hold-off still running must not hand the leaving screen fresh listeners.
    unschedule("EnableTouch");
    replace(nextChosen ? makeDressupScene() : makeLevelChoiceScene());
}

void MakeupView::onBackKey() { replace(makeLevelChoiceScene()); }
