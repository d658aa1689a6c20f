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

Vec2 Hint::outward(HintSide side) {
    switch (side) {
        case HintSide::Above: return Vec2(0, 1);
        case HintSide::Below: return Vec2(0, -1);
        case HintSide::Left: return Vec2(-1, 0);
        case HintSide::Right: return Vec2(1, 0);
    }
    return Vec2(0, 1);
}

HintStep Hint::pressOn(const Node* node, const Node* layer, HintSide side) {
    Rect box = node->getBoundingBox();
    Vec2 edge;
    switch (side) {
        case HintSide::Above: edge = Vec2(box.midX(), box.maxY()); break;
        case HintSide::Below: edge = Vec2(box.midX(), box.minY()); break;
        case HintSide::Left: edge = Vec2(box.minX(), box.midY()); break;
        case HintSide::Right: edge = Vec2(box.maxX(), box.midY()); break;
    }
    const Node* parent = node->getParent();
    HintStep step;
    step.any = true;
    step.side = side;
    step.from = layer->convertToNodeSpace(parent ? parent->convertToWorldSpace(edge) : edge) + outward(side) * kGap;
    return step;
}

Vec2 Hint::pressedPoint(const HintStep& step) { return step.from - outward(step.side) * (kGap + 4); }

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
    // The picture points down with the fingertip as its anchor: turned about the tip, it points
    // up (upside down, not mirrored, so the thumb stays on the same side), right or left.
    Size size = hand_->getContentSize();
    float tipX = size.width > 0 ? float(look::kHintTipX / size.width) : 0.5f;
    float tipY = size.height > 0 ? float(look::kHintTipY / size.height) : 0.0f;
    hand_->setAnchorPoint(Vec2(tipX, tipY));
    const float turn[] = {0, 180, -90, 90};  // Above, Below, Left, Right; clockwise degrees
    hand_->setRotation(turn[int(step.side)]);
    if (!step.moves) {
        Vec2 lift = outward(step.side) * kPressLift;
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
