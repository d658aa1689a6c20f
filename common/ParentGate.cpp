#include "common/ParentGate.hpp"

#include <algorithm>
#include <cstdio>
#include <new>

#include "common/Helpers.hpp"
#include "core/AssetNames.hpp"
#include "core/GameConfig.hpp"
#include "core/Random.hpp"
#include "core/Strings.hpp"
#include "core/Switches.hpp"

using namespace engine;

namespace {

constexpr const char* kGateName = "ParentGate";
constexpr int kGateZ = 10000;  // over everything a screen adds
const Vec2 kCardAt{384, 490};
const Vec2 kTitleAt{384, 806};
const Vec2 kQuestionAt{384, 694};
const Vec2 kMessageAt{384, 594};
const Vec2 kCloseAt{672, 838};
// The pad: three rows of three, the top row first.
const Vec2 kPadCentre{384, 351};
constexpr float kPadStep = 144;
// The shade is a small picture stretched over the whole screen, banner squeeze included.
constexpr float kShadeCover = 1400;
const Colour4 kInk = kTextInk;
const Colour4 kTitleInk{255, 79, 154, 255};
const Colour4 kWrongInk{224, 64, 96, 255};
const Colour4 kWrongTint{255, 140, 150, 255};

std::string digitPicture(int digit) {
    char name[64];
    std::snprintf(name, sizeof name, kGateDigitFormat, digit);
    return name;
}

std::string digitWord(int digit) { return text("digit." + std::to_string(digit)); }

Vec2 padSlot(int slot) {
    int column = slot % 3, row = slot / 3;
    return Vec2(kPadCentre.x + float(column - 1) * kPadStep, kPadCentre.y + float(1 - row) * kPadStep);
}

void playEffect(const char* file) { Director::instance().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

Sprite* addPicture(Node* parent, const std::string& file, Vec2 at) {
    Sprite* s = Sprite::create(file);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

Label* addText(Node* parent, const std::string& words, float size, float width, Vec2 at, Colour4 ink) {
    Label* l = Label::create(words, kTextFont, size, width);
    l->setPosition(at);
    l->setColour(ink);
    parent->addChild(l, 1);
    return l;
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
    title = addText(this, text("gate.title"), 46, 500, kTitleAt, kTitleInk);
    title->setMaxHeight(60);
    question = addText(this, "", 44, 520, kQuestionAt, kInk);
    question->setMaxHeight(108);
    message = addText(this, "", 28, 560, kMessageAt, kWrongInk);
    message->setMaxHeight(36);
    for (int d = 1; d <= 9; ++d) digits[size_t(d)] = addPicture(this, digitPicture(d), padSlot(d - 1));
    closeButton = addPicture(this, kGateClose, kCloseAt);
    keepRoundAsDrawn(closeButton);
    // The card pops up.
    card->setScale(0.6f);
    card->runAction(EaseBackOut::create(ScaleTo::create(0.3, 1.0f)));
    newAsk();

    // Every touch is the gate's while it shows: nothing reaches the screen below.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t, Event*) {
        // A touch the system took away was never lifted on anything.
        if (t->getId() == finger_) finger_ = -1;
        if (t->getId() == closingFinger_) {
            closingFinger_ = -1;
            closeButton->setScale(1.0f);
        }
    };
    Director::instance().events().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ParentGate::newAsk() {
    // Three different digits, and the pad shuffled anew, so nothing learnt by heart still works.
    std::array<int, 9> order{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 8; i > 0; --i) std::swap(order[size_t(i)], order[randomBelow(uint32_t(i + 1))]);
    for (int slot = 0; slot < 9; ++slot) {
        Sprite* d = digits[size_t(order[size_t(slot)])];
        d->stopAllActions();
        d->setPosition(padSlot(slot));
        d->setScale(1.0f);
        d->setOpacity(255);
        d->setColour(Colour4{});
    }
    std::array<int, 9> pick{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 3; ++i) {
        std::swap(pick[size_t(i)], pick[size_t(i) + randomBelow(uint32_t(9 - i))]);
        ask[size_t(i)] = pick[size_t(i)];
    }
    entered = 0;
    question->setString(textWith("gate.ask", {digitWord(ask[0]), digitWord(ask[1]), digitWord(ask[2])}));
    trace("[gate] ask %d %d %d", ask[0], ask[1], ask[2]);
}

int ParentGate::digitAt(Vec2 p) const {
    for (int d = 1; d <= 9; ++d)
        if (digits[size_t(d)]->getBoundingBox().containsPoint(p)) return d;
    return 0;
}

bool ParentGate::touchBegan(Touch* touch) {
    if (done_) return true;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (closeButton->getBoundingBox().containsPoint(p)) {
        // Closes when the finger lifts, so the rest of this touch cannot reach the screen below.
        closingFinger_ = touch->getId();
        closeButton->setScale(0.85f);
    } else if (finger_ < 0) {
        if (int d = digitAt(p)) {
            finger_ = touch->getId();
            fingerDigit_ = d;
            fingerDownAt_ = Director::instance().time();
            digits[size_t(d)]->setScale(0.92f);
        }
    }
    return true;
}

void ParentGate::touchMoved(Touch* touch) {
    if (touch->getId() != finger_) return;
    // Sliding off the digit lets it go: a slide over the pad taps nothing.
    if (digitAt(convertToNodeSpace(touch->getLocation())) != fingerDigit_) {
        digits[size_t(fingerDigit_)]->setScale(1.0f);
        finger_ = -1;
    }
}

void ParentGate::touchEnded(Touch* touch) {
    if (touch->getId() == finger_) {
        finger_ = -1;
        digits[size_t(fingerDigit_)]->setScale(1.0f);
        bool onIt = digitAt(convertToNodeSpace(touch->getLocation())) == fingerDigit_;
        bool quick = Director::instance().time() - fingerDownAt_ <= kGateTapSeconds;
        if (!done_ && !busy_ && onIt && quick) tapped(fingerDigit_);
    }
    if (touch->getId() != closingFinger_) return;
    closingFinger_ = -1;
    closeButton->setScale(1.0f);
    if (closeButton->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
        playEffect("click_btn.mp3");
        close();
    }
}

void ParentGate::tapped(int digit) {
    if (digit != ask[size_t(entered)]) {
        wrong(digit);
        return;
    }
    // A right digit stays pressed in, so the grown-up sees how far they are (quietly: a sound
    // would tell a listening child which taps count).
    digits[size_t(digit)]->setOpacity(150);
    message->setString("");
    if (++entered == 3) pass();
}

void ParentGate::wrong(int digit) {
    ++wrongAnswers;
    trace("[gate] fail %d of %d", wrongAnswers, kGateTries);
    log("pomelune: the grown-ups' gate was answered wrong (%d of %d)", wrongAnswers, kGateTries);
    if (wrongAnswers >= kGateTries) {
        close();
        return;
    }
    // The wrong digit blushes and the card shakes its head; a moment later comes a new ask, over
    // a new shuffle. Taps in that moment count for nothing.
    busy_ = true;
    digits[size_t(digit)]->setColour(kWrongTint);
    card->runAction(Sequence::create(MoveBy::create(0.06, Vec2(-14, 0)), MoveBy::create(0.12, Vec2(28, 0)),
                                     MoveBy::create(0.06, Vec2(-14, 0))));
    message->setString(text("gate.wrong"));
    scheduleOnce(
        [this] {
            busy_ = false;
            newAsk();
        },
        kGateWrongSeconds, "newAsk");
}

void ParentGate::pass() {
    done_ = true;
    finger_ = -1;
    playEffect(kGatePassSound);
    trace("[gate] pass");
    log("pomelune: the grown-ups' gate is passed");
    setVisible(false);
    // The errand runs on the next frame, from the scene, once the gate is gone: a picture taken
    // for sharing must not show the gate, and the gate does not take itself away inside its own
    // touch.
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
    trace("[gate] close");
    log("pomelune: the grown-ups' gate is closed");
    leave();
}

bool parentGateEnabled() { return gameConfig().parentGate && readSwitch(kGateSettingKey, true); }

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
    for (const char* name : {kGateShade, kGateCard, kGateClose, kGateShowSound, kGatePassSound}) out.emplace_back(name);
    appendNumbered(out, kGateDigitFormat, 1, 9);
}
