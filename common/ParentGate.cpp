#include "common/ParentGate.hpp"

#include <cstdio>
#include <new>

#include "core/AssetNames.hpp"
#include "core/GameConfig.hpp"

using namespace engine;

namespace {

constexpr const char* kGateName = "ParentGate";
constexpr int kGateZ = 10000;  // over everything a screen adds
const Vec2 kCardAt{384, 540};
const Vec2 kHoldAt{384, 455};
const Vec2 kCloseAt{652, 796};
// The shade is a small picture stretched over the whole screen, banner squeeze included.
constexpr float kShadeCover = 1400;
// A finger may wander this far off the button (in its own units) before the hold counts as let go.
constexpr float kHoldSlack = 40;

std::string ringPicture(int step) {
    char name[64];
    std::snprintf(name, sizeof name, kGateRingFormat, step);
    return name;
}

void playEffect(const char* file) { Director::instance().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

Sprite* addPicture(Node* parent, const std::string& file, Vec2 at) {
    Sprite* s = Sprite::create(file);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

}  // namespace

ParentGate* ParentGate::create(std::function<void()> passed) {
    auto* gate = new (std::nothrow) ParentGate;
    if (!gate) return nullptr;
    gate->passed_ = std::move(passed);
    if (!gate->init()) {
        delete gate;
        return nullptr;
    }
    gate->autorelease();
    return gate;
}

bool ParentGate::init() {
    if (!Layer::init()) return false;
    setName(kGateName);
    shade = addPicture(this, kGateShade, Vec2(384, 512));
    Size s = shade->getContentSize();
    if (s.width > 0 && s.height > 0) shade->setScale(kShadeCover / s.width, kShadeCover / s.height);
    card = addPicture(this, kGateCard, kCardAt);
    ring = addPicture(this, ringPicture(0), kHoldAt);
    holdButton = addPicture(this, kGateHold, kHoldAt);
    closeButton = addPicture(this, kGateClose, kCloseAt);
    // The card pops up; the button breathes to say "press me".
    card->setScale(0.6f);
    card->runAction(EaseBackOut::create(ScaleTo::create(0.3, 1.0f)));
    holdButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.8, 1.06f), ScaleTo::create(0.8, 1.0f))));

    // Every touch is the gate's while it shows: nothing reaches the screen below.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { touchEnded(t); };
    Director::instance().events().addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    return true;
}

bool ParentGate::touchBegan(Touch* touch) {
    if (done_) return true;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (closeButton->getBoundingBox().containsPoint(p)) {
        // Closes when the finger lifts, so the rest of this touch cannot reach the screen below.
        closingFinger_ = touch->getId();
        closeButton->setScale(0.85f);
    } else if (holdingFinger_ < 0 && holdButton->getBoundingBox().containsPoint(p)) {
        holdingFinger_ = touch->getId();
        held = 0;
        holdButton->stopAllActions();
        holdButton->setScale(0.94f);
    }
    return true;
}

void ParentGate::touchMoved(Touch* touch) {
    if (touch->getId() != holdingFinger_) return;
    Rect box = holdButton->getBoundingBox();
    Rect slack(box.minX() - kHoldSlack, box.minY() - kHoldSlack, box.size.width + 2 * kHoldSlack,
               box.size.height + 2 * kHoldSlack);
    if (!slack.containsPoint(convertToNodeSpace(touch->getLocation()))) letGo();
}

void ParentGate::touchEnded(Touch* touch) {
    if (touch->getId() == holdingFinger_) letGo();
    if (touch->getId() != closingFinger_) return;
    closingFinger_ = -1;
    closeButton->setScale(1.0f);
    if (closeButton->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
        playEffect("click_btn.mp3");
        close();
    }
}

void ParentGate::letGo() {
    holdingFinger_ = -1;
    held = 0;
    if (done_) return;
    showRing(0);
    holdButton->setScale(1.0f);
    holdButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.8, 1.06f), ScaleTo::create(0.8, 1.0f))));
}

void ParentGate::update(float dt) {
    if (done_ || holdingFinger_ < 0) return;
    held += dt;
    showRing(std::min(kGateRingSteps, int(held / kGateHoldSeconds * float(kGateRingSteps))));
    if (held >= kGateHoldSeconds) pass();
}

void ParentGate::showRing(int step) {
    if (step == ringStep_) return;
    ringStep_ = step;
    ring->setTexture(ringPicture(step));
}

void ParentGate::pass() {
    done_ = true;
    holdingFinger_ = -1;
    playEffect(kGatePassSound);
    log("pomelune: the grown-ups' gate is passed");
    setVisible(false);
    // The errand runs on the next frame, from the scene, once the gate is gone: a picture taken
    // for sharing must not show the gate, and the gate does not take itself away inside its own
    // update.
    Node* scene = getParent();
    if (!scene) return;
    // The gate stays the scene's child until then, so the pointer holds; the scene's timers go
    // with the scene, so the errand never outlives it.
    ParentGate* gate = this;
    auto errand = passed_;
    scene->scheduleOnce(
        [gate, errand] {
            gate->leave();
            if (errand) errand();
        },
        0, "parentGatePassed");
}

void ParentGate::leave() {
    // Freed with the frame's other released objects, not in the middle of a timer or a touch.
    retain();
    autorelease();
    removeFromParent();
}

void ParentGate::close() {
    if (done_) return;
    done_ = true;
    log("pomelune: the grown-ups' gate is closed");
    leave();
}

bool parentGateEnabled() {
    return gameConfig().parentGate && Director::instance().settings().getFloat(kGateSettingKey, 1.0f) != 0.0f;
}

ParentGate* shownParentGate() {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (child->getName() == kGateName)
            if (auto* gate = dynamic_cast<ParentGate*>(child)) return gate;
    return nullptr;
}

void askGrownUp(std::function<void()> passed) {
    if (!parentGateEnabled()) {
        if (passed) passed();
        return;
    }
    Scene* scene = Director::instance().getRunningScene();
    if (!scene || shownParentGate()) return;
    ParentGate* gate = ParentGate::create(std::move(passed));
    if (!gate) return;
    // On the scene itself, not on the screen's layer, so the tall-screen squeeze leaves it round.
    scene->addChild(gate, kGateZ);
    playEffect(kGateShowSound);
    log("pomelune: the grown-ups' gate is shown");
}

bool closeParentGate() {
    ParentGate* gate = shownParentGate();
    if (!gate) return false;
    gate->close();
    return true;
}

void appendParentGateAssetNames(std::vector<std::string>& out) {
    for (const char* name : {kGateShade, kGateCard, kGateHold, kGateClose, kGateShowSound, kGatePassSound})
        out.emplace_back(name);
    appendNumbered(out, kGateRingFormat, 0, kGateRingSteps);
}
