// What the character choice and the level choice share: the same background, title, the
// pictures that fly in and wobble (one per girl or activity), and a back button circled by sparkles.
#pragma once
#include "core/SceneFactories.hpp"
#include "core/ScenePattern.hpp"
#include "scenes/front/FrontLayout.hpp"

class ChoiceScreen : public GameLayer {
public:
    float screenShift = 0;
    engine::Sprite* bg = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* backBtn = nullptr;
    // Invisible home picture that carries the orbiting sparkle around the back button.
    engine::Sprite* ring = nullptr;
    engine::ParticleSystem* bgParticle = nullptr;
    // The newest tap sparkle (it stays in the scene while this points at it).
    engine::ParticleSystem* tapSparkle = nullptr;
    // How many pictures there are to choose from: pictures[1] to pictures[choices].
    int choices = 0;
    // The letters' pictures, held while the screen shows words.
    std::vector<engine::Ptr<engine::Texture>> letterPictures;

protected:
    explicit ChoiceScreen(const char* className) : GameLayer(className, PositionLog::Numbered, HoldOff::None) {}
    // Builds the screen with picture n from pictureFormat and n, into pictures[1..count]; with a
    // wordsFormat, picture n carries the words of that key with n (the activities' names).
    void buildChoiceScreen(const char* pictureFormat, const char* wordsFormat, int count, const char* backFile,
                           engine::Sprite** pictures);
    // The touch-began work: the back button changes to backTo and returns false; otherwise every
    // picture under the finger is stored in chosen (the last one wins), sparkles and pulses, and
    // Redirect follows a second after the first.
    bool touchChoice(engine::Sprite** pictures, int& chosen, engine::Scene* (*backTo)());
    virtual void Redirect() = 0;
    // The screen Redirect goes to, as things stand (its pictures are decoded while the second runs).
    virtual SceneFactory nextScreen() const = 0;
};
