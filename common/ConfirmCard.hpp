// A grown-up's yes-or-no before something goes for good: a card over the screen with the question
// in words and two buttons, "yes" in the rose of a delete and "no" in green. While it shows, it
// takes every touch: only its two buttons answer, the screen behind waits.
#pragma once
#include <functional>
#include <string>

#include "engine/Node.hpp"
#include "engine/Sprite.hpp"
#include "engine/Text.hpp"

class ConfirmCard {
public:
    // Shows the card on `parent` (drawn at z), asking `question`; `yes` and `no` name the buttons'
    // strings. `onYes` runs once if the grown-up says yes. A card already shown is replaced.
    void show(engine::Node* parent, int z, const std::string& question, const std::string& yes, const std::string& no,
              std::function<void()> onYes);
    bool shown() const { return root != nullptr; }
    // A touch at `at`, in the parent's space (the buttons' boxes are in the card's own): true while the card shows (it
    // takes the touch), answering when it lands on a button.
    bool touch(engine::Vec2 at);
    // Answers as the buttons do: yes runs what was asked, then (as no does) the card goes.
    void answer(bool yes);

    engine::Node* root = nullptr;
    engine::Sprite* card = nullptr;
    engine::Sprite* yesBtn = nullptr;
    engine::Sprite* noBtn = nullptr;
    engine::Label* words = nullptr;

private:
    std::function<void()> onYes_;
};
