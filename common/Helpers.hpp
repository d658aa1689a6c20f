// Small free functions the screens share: the scene change that keeps the ad squeeze, pulses,
// sparkles, sprite and particle factories and the tap sound. They keep no state.
#pragma once
#include <string>

#include "engine/Engine.hpp"

// The plum ink of the game's words on its pale cards (the gate, the corner, the wall).
inline constexpr engine::Colour4 kTextInk{106, 58, 138, 255};

// Keeps a round button round on the screen whatever squeezes it now, a banner's animated squeeze
// too. Its picture is drawn narrower for the tall screen's squeezes (a round button of the art's
// list); the button corrects the little that is left, and its touch area follows what is drawn.
void keepRound(engine::Node* button);
// The same for a button drawn truly round, for a place the screen's layer does not squeeze (over
// the scene itself).
void keepRoundAsDrawn(engine::Node* button);
// One pulse: +0.1 on each scale factor and back, 0.3 s each way, `times` times after `delay`.
void scaleInOutEffect(engine::Node* node, float delay, int times);
// Adds every frame of a sheet's frame list to the frame cache.
void addTextures(const char* imageFile, const char* plistFile);
// Replaces the running scene, giving the new one the stored "adScaleRatio" as its vertical scale.
void replace(engine::Scene* scene);
engine::Sprite* createSprite(engine::Node* parent, const char* frameName, engine::Vec2 position, float scaleX,
                             float scaleY, int zOrder);
engine::Sprite* createSprite(engine::Node* parent, const char* frameName, engine::Vec2 position, float scale,
                             int zOrder);
// A sparkle that circles the middle of `target` at half its height; the two numbers are unused.
void addParticleCircle(engine::Sprite* target, int first, int second);
engine::ParticleSystem* addParticle(std::string file, engine::Node* parent, engine::Vec2 position, int zOrder);
// The button click, whatever the sound switch says.
void TapSound();

// The key under which the ad squeeze is kept.
inline constexpr const char* kAdScaleKey = "adScaleRatio";
