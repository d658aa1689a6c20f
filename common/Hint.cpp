#include "common/Hint.hpp"

#include "common/HintLook.hpp"

using namespace engine;

namespace {
// A press: the hand lifts a little and comes down again on the spot.
constexpr float kPressLift = 14, kPressTime = 0.35f;
// A lead: fade in on the tool, glide to where it is used, rest there, fade out, wait, again.
constexpr float kFadeIn = 0.25f, kRestOnTool = 0.3f, kGlide = 1.4f, kRestThere = 0.6f, kFadeOut = 0.3f, kPause = 0.4f;
}  // namespace

Hint* Hint::attach(Node* layer, int z, NextStep next, Busy busy) {
    auto* hint = new Hint();
    hint->autorelease();
    hint->setName("Hint");
    hint->next_ = std::move(next);
    hint->busy_ = std::move(busy);
    hint->hand_ = Sprite::create(look::kHintHand);
    hint->hand_->setVisible(false);
    hint->addChild(hint->hand_);
    layer->addChild(hint, z);
    hint->scheduleUpdate();
    return hint;
}

namespace {
Vec2 edgeMiddle(const Node* node, const Node* layer, bool top) {
    Rect box = node->getBoundingBox();
    Vec2 p(box.midX(), top ? box.maxY() : box.minY());
    const Node* parent = node->getParent();
    return layer->convertToNodeSpace(parent ? parent->convertToWorldSpace(p) : p);
}
}  // namespace

Vec2 Hint::above(const Node* node, const Node* layer) { return edgeMiddle(node, layer, true) + Vec2(0, kGap); }
Vec2 Hint::below(const Node* node, const Node* layer) { return edgeMiddle(node, layer, false) - Vec2(0, kGap); }

void Hint::touched() {
    quiet_ = 0;
    hide();
}

void Hint::update(float dt) {
    quiet_ += dt;
    // Something of the game still moving keeps the hand away (and takes it off), without counting
    // as a touch: the hand comes as soon as it is over, if the quiet while has passed.
    if (busy_ && busy_()) {
        hide();
        return;
    }
    if (showing_ || quiet_ < kQuietTime) return;
    HintStep step = next_ ? next_() : HintStep{};
    if (step.any) show(step);
}

void Hint::show(const HintStep& step) {
    step_ = step;
    showing_ = true;
    hand_->stopAllActions();
    hand_->setVisible(true);
    hand_->setPosition(step.from);
    // The fingertip is the anchor; pointing up, the hand is the same picture upside down.
    Size size = hand_->getContentSize();
    float tipX = size.width > 0 ? float(look::kHintTipX / size.width) : 0.5f;
    float tipY = size.height > 0 ? float(look::kHintTipY / size.height) : 0.0f;
    hand_->setFlippedY(step.fromBelow);
    hand_->setAnchorPoint(Vec2(tipX, step.fromBelow ? 1 - tipY : tipY));
    if (!step.moves) {
        Vec2 lift(0, step.fromBelow ? -kPressLift : kPressLift);
        hand_->setOpacity(255);
        hand_->runAction(RepeatForever::create(
            Sequence::create(MoveTo::create(kPressTime, step.from + lift), MoveTo::create(kPressTime, step.from))));
        return;
    }
    hand_->setOpacity(0);
    Sprite* hand = hand_;
    Vec2 from = step.from;
    hand_->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([hand, from] {
            hand->setPosition(from);
            hand->setOpacity(0);
        }),
        FadeIn::create(kFadeIn), DelayTime::create(kRestOnTool), EaseSineOut::create(MoveTo::create(kGlide, step.to)),
        DelayTime::create(kRestThere), FadeOut::create(kFadeOut), DelayTime::create(kPause))));
}

void Hint::hide() {
    if (!showing_) return;
    showing_ = false;
    hand_->stopAllActions();
    hand_->setVisible(false);
}
