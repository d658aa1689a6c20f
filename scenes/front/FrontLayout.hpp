// What the menu, the character choice and the level choice are made of: picture and effect names,
// numbered families and the places things fly to. The screens build from these tables and the
// asset list reads the same ones, so a renamed picture cannot be forgotten in either. The pictures
// the art generator draws are named in FrontLook.hpp.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "core/Strings.hpp"
#include "engine/Engine.hpp"
#include "scenes/front/FrontLook.hpp"

namespace front {

// --- shared by the three screens ---------------------------------------------------------------
inline constexpr const char* kBackgroundParticles = "BG_Particle.plist";
inline constexpr const char* kTapSparkle = "ToolComplete3.plist";
inline constexpr const char* kBackKeyLine = "You pressed back button";
inline constexpr int kSparkleZ = 20;

// --- splash ----------------------------------------------------------------------------------------
inline constexpr const char* kMusic = "BG_sound.mp3";

// --- main menu -------------------------------------------------------------------------------------
inline constexpr const char* kStoreSearch = "market://search?q=pub:";
inline constexpr float kMenuShift = 130;  // how far the girls sink on a tall screen

inline const engine::Vec2 kMenuParticlesAt{357.04f, 800};
inline const engine::Vec2 kMenuGirlsAt{377.01f, 151.81f};  // minus the tall-screen shift
inline const engine::Vec2 kPlayStart{382, -500};
inline const engine::Vec2 kPlayAt{391.99f, 340.07f};
inline const engine::Vec2 kTitleStart{392.98f, 1500};
inline const engine::Vec2 kTitleAt{383, 885.98f};

// The three buttons that slide in from the right, one after the other, and then sway. Each is a
// fingertip tall on the squeezed screen (132 in the layer), so they stand 135 apart, far enough
// from the right edge to show whole, and above the girls' heads.
struct SideButton {
    const char* file;
    float delay;  // before the slide starts
    engine::Vec2 target;
    int z;
};
inline const SideButton kSoundButton{kMenuSoundOn, 0.5f, {698, 640}, 1};
inline const SideButton kMoreGamesButton{kMenuMoreGames, 1.0f, {698, 505}, 1};
inline const SideButton kShareButton{kMenuShare, 1.3f, {698, 370}, 0};
inline constexpr float kSideButtonStartX = 1200;

// --- character and level choice --------------------------------------------------------------------
// The places of a choice screen's pictures: picture n of the character choice (girl n) and of the
// level choice (activity n) stand at place n.
inline constexpr int kChoicePlaces = std::max(look::kGirls, look::kActivities);
inline constexpr float kChoiceShift = 90;  // the back button rises on a tall screen

inline const engine::Vec2 kChoiceParticlesAt{357.04f, 550.94f};
inline const engine::Vec2 kChoiceTitleAt{386.99f, 894.37f};
// plus the tall-screen shift; low enough that the top-anchored squeeze of a banner keeps the whole
// button on the screen
inline const engine::Vec2 kChoiceBackAt{68.52f, 950};

// Picture n (1 to 3) starts off the left edge, off the right edge and below the screen, and
// flies to its place after its own small delay. Index 0 is unused. The second stands far enough
// right of the third that their 300-wide cards do not overlap. One entry per place, no fewer.
inline constexpr engine::Vec2 kChoiceStart[] = {{}, {-1200, 592.87f}, {1200, 591.87f}, {385, -1600}};
inline constexpr engine::Vec2 kChoiceAt[] = {{}, {223.26f, 639.98f}, {562, 476.89f}, {260.2f, 276.59f}};
inline constexpr float kChoiceFlyDelay[] = {0, 0.2f, 0.3f, 0.4f};
static_assert(std::size(kChoiceStart) == kChoicePlaces + 1 && std::size(kChoiceAt) == kChoicePlaces + 1 &&
                  std::size(kChoiceFlyDelay) == kChoicePlaces + 1,
              "every girl and every activity needs its place on the choice screens");
inline constexpr float kChoiceFlyTime = 1.0f;

// A chosen picture shrinks to half and comes back; the back button to 0.7.
inline constexpr float kChoicePulse = 0.5f;
inline constexpr float kBackPulse = 0.7f;

// The words on the choice screens are drawn by the game in the player's language, over pictures
// that keep only their ribbon or card. A line of them: its key in the strings table, where it
// stands on its picture (from the picture's bottom left), its size, how wide it may run before it
// shrinks rather than breaks, its ink, and a rim of another ink `rimWidth` wide around the letters
// (the title's plum outline; on a card the rim is the ink itself and only makes the letters bolder).
struct Lettering {
    engine::Vec2 at;
    float size;
    float width;
    engine::Colour4 ink;
    engine::Colour4 rim;
    float rimWidth;
};
inline constexpr const char* kChoiceTitleKey = "choice.title";
inline const Lettering kChoiceTitleLettering{{280, 91}, 80, 400, {255, 248, 216, 255}, {138, 42, 106, 255}, 4.5f};
// "activity.N", on the white pill at the foot of activity N's card, in the card's own ink.
inline constexpr const char* kActivityKeyFormat = "activity.%d";
inline const Lettering kActivityLettering[] = {{},
                                               {{150, 58}, 40, 196, {81, 107, 116, 255}, {81, 107, 116, 255}, 0.7f},
                                               {{150, 58}, 40, 196, {128, 80, 110, 255}, {128, 80, 110, 255}, 0.7f},
                                               {{150, 58}, 40, 196, {103, 84, 133, 255}, {103, 84, 133, 255}, 0.7f}};
static_assert(std::size(kActivityLettering) == look::kActivities + 1, "every activity's card needs its words");

// The pictures of the text's letters, every size, taken from the cache now: a screen that holds
// them while it lives (as its sprites hold theirs) uses what was decoded ahead for it, and a cache
// trimmed at the change cannot free them between the screen's making and its first frame.
inline std::vector<engine::Ptr<engine::Texture>> holdLetterPictures() {
    using namespace engine;
    std::vector<Ptr<Texture>> held;
    if (Font* font = Font::get(kTextFont))
        for (const FontFace& f : font->faces()) held.emplace_back(Director::instance().textures().addImage(f.picture));
    return held;
}

// The words of `key` on `picture`: the face, with its rim drawn under it as eight copies around it
// (children of the face, so the words turn and pulse with the picture as one).
inline engine::Label* addLettering(engine::Node* picture, const std::string& key, const Lettering& l) {
    using namespace engine;
    auto make = [&](Colour4 ink) {
        Label* t = Label::create(text(key), kTextFont, l.size, l.width);
        t->setMaxHeight(l.size * 1.4f);  // one line: a longer word shrinks
        t->setColour(ink);
        return t;
    };
    Label* face = make(l.ink);
    face->setPosition(l.at);
    picture->addChild(face, 1);
    const Size box = face->getContentSize();
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 3.14159265f / 4;
        Label* rim = make(l.rim);
        rim->setPosition(Vec2(box.width / 2 + l.rimWidth * std::cos(a), box.height / 2 + l.rimWidth * std::sin(a)));
        face->addChild(rim, -1);
    }
    return face;
}

// --- small action recipes the screens share --------------------------------------------------------

// Scale to `to` over 0.3 s and back to 1.0 over 0.3 s.
inline engine::Sequence* pulseTo(float to) {
    using namespace engine;
    return Sequence::create(ScaleTo::create(0.3, to), ScaleTo::create(0.3, 1.0f));
}

// Picture n of a choice screen rests n seconds, then rocks 10, 0, -6, 0 degrees, forever.
inline engine::RepeatForever* choiceWobble(int n) {
    using namespace engine;
    return RepeatForever::create(Sequence::create(DelayTime::create(n), RotateTo::create(0.4, 10.0f),
                                                  RotateTo::create(0.4, 0.0f), RotateTo::create(0.4, -6.0f),
                                                  RotateTo::create(0.4, 0.0f)));
}

// Picture n of a choice screen flies to its place, overshooting a little.
inline engine::Sequence* choiceFlyIn(int n) {
    using namespace engine;
    return Sequence::create(DelayTime::create(kChoiceFlyDelay[n]),
                            EaseBackOut::create(MoveTo::create(kChoiceFlyTime, kChoiceAt[n])));
}

// "Ch_%d.png" or "LS_Level%d.png" with n.
inline std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// A one-shot sparkle burst at `at` on `screen`, remembered in `last`. An older burst takes
// itself away once it has faded; the newest stays as long as `last` points at it, so that
// pointer never outlives its node.
inline engine::ParticleSystem* addTapSparkle(engine::Node* screen, engine::ParticleSystem*& last, engine::Vec2 at) {
    if (last) last->setAutoRemoveOnFinish(true);
    last = engine::ParticleSystem::create(kTapSparkle);
    last->setScale(1.0f);
    screen->addChild(last, kSparkleZ);
    last->setPosition(at);
    return last;
}

// Picture n of a choice screen, added to `screen` at its starting place, wobbling and flying in.
inline engine::Sprite* addChoicePicture(engine::Node* screen, const char* format, int n) {
    engine::Sprite* s = engine::Sprite::create(numbered(format, n));
    s->setScale(1.0f);
    s->setPosition(kChoiceStart[n]);
    screen->addChild(s);
    s->runAction(choiceWobble(n));
    s->runAction(choiceFlyIn(n));
    return s;
}

}  // namespace front
