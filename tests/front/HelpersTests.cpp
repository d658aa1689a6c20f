// The shared helpers the front screens lean on: the additive pulse, the scene change that keeps
// the banner squeeze, the orbiting sparkle and the tap sound.
#include <gtest/gtest.h>

#include <cmath>

#include "common/Helpers.hpp"
#include "core/AssetNames.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {
// A picture on an empty running scene.
Sprite* spriteOnStage(GameHarness& game, const char* file, Vec2 at) {
    // The fresh empty scene must be shown first: the sprite goes onto whatever scene is running,
    // and actions put on it later advance with that scene.
    game.show(Scene::create());
    Sprite* s = Sprite::create(file);
    s->setPosition(at);
    game.scene()->addChild(s);
    return s;
}
}  // namespace

TEST(Helpers, PulseAddsATenthToEachScaleAndComesBack) {
    GameHarness game;
    Sprite* s = spriteOnStage(game, "home.png", Vec2(300, 300));
    s->setScale(0.5f, 0.8f);
    scaleInOutEffect(s, 0.5f, 2);
    game.advance(0.5);
    EXPECT_NEAR(s->getScaleX(), 0.5f, 1e-3) << "nothing during the delay";
    game.advance(0.3);
    EXPECT_NEAR(s->getScaleX(), 0.6f, 1e-3);
    EXPECT_NEAR(s->getScaleY(), 0.9f, 1e-3) << "added, not multiplied (0.88)";
    game.advance(0.3);
    EXPECT_NEAR(s->getScaleX(), 0.5f, 1e-3);
    EXPECT_NEAR(s->getScaleY(), 0.8f, 1e-3);
    game.advance(0.3);
    EXPECT_NEAR(s->getScaleY(), 0.9f, 1e-3) << "the second pulse";
    // A step of 0.4 s instead of 0.3 lands just past the end of the second pulse, so the count of
    // running actions below can be zero.
    game.advance(0.4);
    EXPECT_NEAR(s->getScaleX(), 0.5f, 1e-3);
    EXPECT_NEAR(s->getScaleY(), 0.8f, 1e-3);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}

TEST(Helpers, ReplaceGivesTheNewSceneTheStoredSqueeze) {
    GameHarness game;
    // None of the ratios equals the old scene's 0.5, so a squeeze copied from that scene instead
    // of read from the settings would fail in each round.
    for (float ratio : {0.7f, 1.0f, 0.92f}) {
        Director::instance().settings().setFloat(kAdScaleKey, ratio);
        game.scene()->setScaleY(0.5f);  // whatever the old scene had
        Scene* next = Scene::create();
        replace(next);
        game.frame();
        EXPECT_EQ(game.scene(), next);
        EXPECT_FLOAT_EQ(next->getScaleY(), ratio);
        EXPECT_FLOAT_EQ(next->getScaleX(), 1.0f);
    }
}

TEST(Helpers, TheSparkleOrbitsAtHalfTheTargetsHeightAndTheTargetLooksTheSame) {
    GameHarness game;
    Sprite* target = spriteOnStage(game, "LS_title.png", Vec2(384, 600));  // wider than high
    addParticleCircle(target, 0, 0);
    ASSERT_EQ(target->getChildren().size(), 1u);
    // The ring is a fully transparent child that does the turning and carries the emitter. That is
    // how the target itself can keep its rotation of 0 and opacity of 255, checked at the end.
    auto* ring = dynamic_cast<Sprite*>(target->getChildren()[0]);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getOpacity(), 0);
    EXPECT_EQ(ring->getLocalZOrder(), 1);
    ASSERT_EQ(ring->getChildren().size(), 1u);
    auto* emitter = dynamic_cast<ParticleSystem*>(ring->getChildren()[0]);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->label(), "particle.plist");
    EXPECT_EQ(emitter->getPositionType(), ParticleSystem::PositionType::Free);

    Size size = target->getContentSize();
    Vec2 centre = target->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    float lastAngle = 0;
    // Samples lie 0.9 s apart, so at 100 degrees a second the ring turns 90 between them. The
    // distance is measured in world space, which takes in the ring's own rotation.
    for (double t : {0.0, 0.9, 1.8, 2.7}) {
        if (t > 0) game.advance(0.9);
        Vec2 at = ring->convertToWorldSpace(emitter->getPosition());
        float dx = at.x - centre.x, dy = at.y - centre.y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), size.height / 2, 0.5) << "at " << t << " s";
        if (t > 0) {
            EXPECT_NEAR(ring->getRotation() - lastAngle, 90, 1.0) << "100 degrees a second";
        }
        lastAngle = ring->getRotation();
    }
    EXPECT_EQ(target->getRotation(), 0);
    EXPECT_EQ(target->getOpacity(), 255);
}

TEST(Helpers, TapSoundPlaysWithTheMusicSwitchedOff) {
    GameHarness game;
    sound = 0;
    TapSound();
    ASSERT_EQ(game.audio().effects.size(), 1u);
    const auto& e = game.audio().effects[0];
    EXPECT_EQ(e.file, "click_btn.mp3");
    EXPECT_FALSE(e.loop);
    EXPECT_FLOAT_EQ(e.pitch, 1.0f);
    EXPECT_FLOAT_EQ(e.pan, 0.0f);
    EXPECT_FLOAT_EQ(e.gain, 1.0f);
}

TEST(FrontAssets, EveryNameTheFrontScreensLoadIsInTheAssetFolder) {
    GameHarness game;
    std::vector<std::string> names;
    appendFrontAssetNames(names);
    // The lower bound keeps the loop below from passing on an empty list.
    EXPECT_GE(names.size(), 20u);
    for (const auto& n : names) EXPECT_TRUE(Files::exists(Files::assetPath(n))) << n;
}
