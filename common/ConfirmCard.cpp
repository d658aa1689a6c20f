#include "common/ConfirmCard.hpp"

#include "common/Helpers.hpp"
#include "common/WallLook.hpp"
#include "core/Strings.hpp"

using namespace engine;

namespace {
const Colour4 kInk = kTextInk;
const Colour4 kWhite{255, 255, 255, 255};
const Vec2 kCardAt{384, 512};
constexpr float kAnswerY = 400, kYesX = 236, kNoX = 532;

Sprite* answerButton(Node* parent, const char* picture, float x, const std::string& words) {
    Sprite* b = Sprite::create(picture);
    b->setPosition(x, kAnswerY);
    parent->addChild(b, 1);
    // The words ride on the button.
    Label* l = Label::create(words, kTextFont, 36, float(look::kGalleryAnswerWidth - 40));
    l->setMaxHeight(float(look::kGalleryAnswerHeight - 36));
    l->setColour(kWhite);
    l->setPosition(float(look::kGalleryAnswerWidth) / 2, float(look::kGalleryAnswerHeight) / 2 + 4);
    b->addChild(l, 1);
    return b;
}
}  // namespace

void ConfirmCard::show(Node* parent, int z, const std::string& question, const std::string& yes, const std::string& no,
                       std::function<void()> onYes) {
    if (root) root->removeFromParent();
    onYes_ = std::move(onYes);
    // Undoes the parent's squeeze for the tall screen around the screen's middle, so the words
    // keep their shape on a squeezed screen too.
    root = Node::create();
    float squeeze = parent->getScaleY();
    if (squeeze > 0 && squeeze != 1) {
        root->setScaleY(1 / squeeze);
        root->setPosition(0, kCardAt.y * (1 - 1 / squeeze));
    }
    parent->addChild(root, z);
    // The screen behind dimmed, so the question is the one thing to look at.
    Sprite* shade = Sprite::create(look::kGalleryShade);
    shade->setPosition(kCardAt);
    Size size = shade->getContentSize();
    if (size.width > 0 && size.height > 0) shade->setScale(1400 / size.width, 1600 / size.height);
    root->addChild(shade, -1);
    card = Sprite::create(look::kGalleryConfirm);
    card->setPosition(kCardAt);
    root->addChild(card, 0);
    words = Label::create(question, kTextFont, 40, float(look::kGalleryConfirmWidth - 90));
    words->setMaxHeight(200);
    words->setColour(kInk);
    words->setPosition(kCardAt.x, 596);
    root->addChild(words, 1);
    yesBtn = answerButton(root, look::kGalleryYes, kYesX, yes);
    noBtn = answerButton(root, look::kGalleryNo, kNoX, no);
}

bool ConfirmCard::touch(Vec2 at) {
    if (!root) return false;
    // Into the card's own space (the parent's, but for the squeeze undone).
    at = Vec2(at.x - root->getPosition().x, (at.y - root->getPosition().y) / root->getScaleY());
    if (yesBtn->getBoundingBox().containsPoint(at)) {
        TapSound();
        answer(true);
    } else if (noBtn->getBoundingBox().containsPoint(at)) {
        TapSound();
        answer(false);
    }
    return true;
}

void ConfirmCard::answer(bool yes) {
    if (!root) return;
    // The card goes first: what a yes does may show another one.
    std::function<void()> run = std::move(onYes_);
    onYes_ = nullptr;
    root->removeFromParent();
    root = card = yesBtn = noBtn = nullptr;
    words = nullptr;
    if (yes && run) run();
}
