/*
 * Builds and animates nodes for the screens, using the Director's frame cache, settings and audio.
 * A sheet's frames must be added with addTextures before createSprite can find them by name. The
 * pulse and the orbit run as actions on the nodes themselves, so callers have nothing to update.
 */
#include "common/Helpers.hpp"

#include "core/Look.hpp"

using namespace engine;

void keepRound(Node* button) {
    if (button) button->setKeepShape(float(look::kRoundWidth));
}

void keepRoundAsDrawn(Node* button) {
    if (button) button->setKeepShape(1);
}

void scaleInOutEffect(Node* node, float delay, int times) {
    if (!node) return;
    // The scale read here is the one each pulse returns to, so call this with the node at rest:
    // 0.5 swells to 0.6 and comes back to 0.5.
    float sx = node->getScaleX(), sy = node->getScaleY();
    auto* pulse = Sequence::create(ScaleTo::create(0.3, sx + 0.1f, sy + 0.1f), ScaleTo::create(0.3, sx, sy));
    // A negative count becomes 0, since the bare cast would turn -1 into 4294967295 pulses.
    node->runAction(
        Sequence::create(DelayTime::create(delay), Repeat::create(pulse, times < 0 ? 0u : unsigned(times))));
}

void addTextures(const char* imageFile, const char* plistFile) {
    Director::instance().frames().addSpriteFramesWithFile(plistFile, imageFile);
}

void replace(Scene* scene) {
    if (!scene) return;
    // Launch always stores a ratio first; 1.0 (no squeeze) if it somehow was never stored.
    float ratio = Director::instance().settings().getFloat(kAdScaleKey, 1.0f);
    // Overwrites any vertical scale the scene had, and is set before the change so the first frame
    // is already squeezed.
    scene->setScaleY(ratio);
    Director::instance().replaceScene(scene);
}

Sprite* createSprite(Node* parent, const char* frameName, Vec2 position, float scaleX, float scaleY, int zOrder) {
    Sprite* s = Sprite::createWithSpriteFrameName(frameName);
    // Callers must be ready for null here; with a null parent the sprite comes back unattached.
    if (!s) return nullptr;
    s->setPosition(position);
    s->setScale(scaleX, scaleY);
    if (parent) parent->addChild(s, zOrder);
    return s;
}

Sprite* createSprite(Node* parent, const char* frameName, Vec2 position, float scale, int zOrder) {
    return createSprite(parent, frameName, position, scale, scale, zOrder);
}

void addParticleCircle(Sprite* target, int, int) {
    if (!target) return;
    Sprite* ring = Sprite::createWithTexture(target->getTexture());
    // The ring is only an unseen turning arm: at 20 degrees per 0.2 s, the sparkle at its top edge
    // goes round in 3.6 s.
    ring->setOpacity(0);
    Size s = target->getContentSize();
    ring->setPosition(s.width / 2, s.height / 2);
    ring->setAnchorPoint(target->getAnchorPoint());
    target->addChild(ring, 1);
    ring->runAction(RepeatForever::create(RotateBy::create(0.2, 20)));
    ParticleSystem* sparkle = ParticleSystem::create("particle.plist");
    Size rs = ring->getContentSize();
    sparkle->setPosition(rs.width / 2, rs.height);
    sparkle->setPositionType(ParticleSystem::PositionType::Free);
    ring->addChild(sparkle);
}

ParticleSystem* addParticle(std::string file, Node* parent, Vec2 position, int zOrder) {
    ParticleSystem* p = ParticleSystem::create(file);
    p->setPosition(position);
    p->setPositionType(ParticleSystem::PositionType::Free);
    if (parent) parent->addChild(p, zOrder);
    return p;
}

void TapSound() { Director::instance().audio().playEffect("click_btn.mp3", false, 1.0f, 0.0f, 1.0f); }
