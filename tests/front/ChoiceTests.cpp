// The character choice and the level choice played through the harness: the look reset on
// every visit, fly-ins, touches on moving and overlapping pictures, the one-second routing, the
// back button and key, and each screen's own touch count.
#include <gtest/gtest.h>

#include <optional>

#include "core/SceneFactories.hpp"
#include "core/Strings.hpp"
#include "scenes/front/Charecter_Selection.hpp"
#include "scenes/front/Level_screen.hpp"
#include "scenes/front/Main_screen.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {
// Looks only at the layer's own children, not at theirs. The tests read the result as the number
// of pictures that answered: one hit gives 1, and a touch on two overlapping pictures gives 2.
int sparklesOn(Node* layer) {
    int n = 0;
    for (Node* c : layer->getChildren())
        if (c->label() == "ToolComplete3.plist") ++n;
    return n;
}

// Log lines that begin with the text ("pos[" is also inside the menu's "bubble_pos[").
int linesStartingWith(const GameHarness& game, const std::string& text) {
    int n = 0;
    // Searching backwards from position 0 can match only at position 0, so this is a prefix test,
    // and its bool adds 0 or 1. "bubble_pos[1]=" is therefore not counted for "pos[".
    for (const auto& l : game.logs()) n += l.rfind(text, 0) == 0;
    return n;
}

struct Overlap {
    // low is the smaller number of the two, because the search pairs each a only with a b above
    // it.
    int low, high;  // the two pictures
    Vec2 screen;    // a point in both boxes, on the screen
};

// Steps frame by frame (up to `seconds`) until two of the screen's pictures' boxes overlap.
std::optional<Overlap> waitForOverlap(GameHarness& game, ChoiceScreen* layer, Sprite* const* pictures, double seconds) {
    // Looks before it steps, so a hit returns with the game still in the very frame where the
    // boxes overlap, and the caller must tap at once. 1.5 seconds gives 90, hence up to 91 looks,
    // the first of them before any time has passed.
    for (int f = 0; f <= int(seconds * 60); ++f) {
        for (int a = 1; a <= layer->choices; ++a)
            for (int b = a + 1; b <= layer->choices; ++b) {
                // Both boxes are in the layer's coordinates, so they can be compared directly;
                // only the point that is returned is converted to the screen, which brings in the
                // squeezes of layer and scene.
                Rect ra = pictures[a]->getBoundingBox(), rb = pictures[b]->getBoundingBox();
                // The shared part runs from the larger minimum to the smaller maximum. Boxes
                // spanning 100 to 200 and 190 to 300 share 190 to 200, and the point taken is 195.
                // Boxes that are apart give x1 below x0, which the size check below turns away. It
                // asks for more than 2 units each way, so the middle lies over 1 unit inside both
                // boxes and a little movement or rounding does not lose the hit.
                float x0 = std::max(ra.minX(), rb.minX()), x1 = std::min(ra.maxX(), rb.maxX());
                float y0 = std::max(ra.minY(), rb.minY()), y1 = std::min(ra.maxY(), rb.maxY());
                if (x1 - x0 > 2 && y1 - y0 > 2)
                    return Overlap{a, b, layer->convertToWorldSpace(Vec2((x0 + x1) / 2, (y0 + y1) / 2))};
            }
        game.frame();
    }
    // No overlap within the time. The callers assert on this, since without a shared point their
    // test would prove nothing.
    return std::nullopt;
}

// Every selection the two choice screens may reset, and which of them resets it.
struct Selection {
    const char* name;
    // Points at the game's own global, so a test can spoil the value before a visit and read it
    // back afterwards.
    int* var;
    // The value a reset leaves behind. It must not be 5, the mark the reset test writes, or a
    // reset could not be told from a value left alone.
    int fresh;
    bool byCharacterChoice, byLevelChoice;
};
// EyeLash_var is the one selection that goes back to 0 instead of 1. Nosering_var and Bag_var are
// reset by the character choice only, and the last three by neither screen: they are listed to
// prove that they survive both visits.
const Selection kSelections[] = {
    {"Eyeball_var", &Eyeball_var, 1, true, true},     {"EyeLash_var", &EyeLash_var, 0, true, true},
    {"EyeShadow_var", &EyeShadow_var, 1, true, true}, {"Blush_Var", &Blush_Var, 1, true, true},
    {"Lips_var", &Lips_var, 1, true, true},           {"Hair_var", &Hair_var, 1, true, true},
    {"Earing_var", &Earing_var, 1, true, true},       {"necklash_var", &necklash_var, 1, true, true},
    {"Eyebrow_var", &Eyebrow_var, 1, true, true},     {"Hajib_var", &Hajib_var, 1, true, true},
    {"Mask_var", &Mask_var, 1, true, true},           {"Tika_var", &Tika_var, 1, true, true},
    {"Bindi_var", &Bindi_var, 1, true, true},         {"Mike_var", &Mike_var, 1, true, true},
    {"Nosering_var", &Nosering_var, 1, true, false},  {"Bag_var", &Bag_var, 1, true, false},
    {"Dress_var", &Dress_var, 1, false, false},       {"Glass_var", &Glass_var, 1, false, false},
    {"Shooes_var", &Shooes_var, 1, false, false},
};
}  // namespace

TEST(ChoiceScreens, EveryVisitResetsItsPartOfTheLook) {
    GameHarness game;
    for (bool characterChoice : {true, false}) {
        // Written again before each of the two visits, so that what the character choice reset
        // cannot pass for the work of the level choice.
        for (const auto& s : kSelections) *s.var = 5;
        game.show(characterChoice ? makeCharacterChoiceScene() : makeLevelChoiceScene());
        for (const auto& s : kSelections) {
            bool reset = characterChoice ? s.byCharacterChoice : s.byLevelChoice;
            EXPECT_EQ(*s.var, reset ? s.fresh : 5) << s.name << (characterChoice ? " (character)" : " (level)");
        }
    }
}

TEST(CharacterChoice, GirlsFlyInAndWobbleAndTheBackButtonIsCircled) {
    GameHarness game;
    game.show(makeCharacterChoiceScene());
    auto* c = game.screen<Charecter_Selection>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->screenShift, 90);
    EXPECT_FLOAT_EQ(c->getScaleY(), 0.85f);
    // The button sits at its laid-out place raised by the same 90 units that screenShift holds.
    EXPECT_EQ(c->backBtn->getPosition(), Vec2(front::kChoiceBackAt.x, front::kChoiceBackAt.y + 90));
    EXPECT_EQ(c->ring->getPosition(), c->backBtn->getPosition());
    EXPECT_EQ(c->ring->getOpacity(), 0);
    EXPECT_EQ(c->Charecter[1]->label(), "Ch_1.png");
    EXPECT_EQ(c->Charecter[3]->label(), "Ch_3.png");
    // Read before any time is advanced, while the girls still stand at the start of their flights:
    // 1 to the left, 2 to the right, 3 below.
    EXPECT_LT(c->Charecter[1]->getPosition().x, -1000) << "off the left edge at first";
    EXPECT_GT(c->Charecter[2]->getPosition().x, 1000) << "off the right edge";
    EXPECT_LT(c->Charecter[3]->getPosition().y, -1400) << "below the screen";
    game.advance(1.5);
    const Vec2* at = front::kChoiceAt;
    ASSERT_EQ(c->choices, look::kGirls);
    // Pictures are numbered from 1, here and in the table of resting places, so slot 0 is not
    // looked at.
    for (int n = 1; n <= look::kGirls; ++n) {
        EXPECT_NEAR(c->Charecter[n]->getPosition().x, at[n].x, 0.05) << n;
        EXPECT_NEAR(c->Charecter[n]->getPosition().y, at[n].y, 0.05) << n;
    }
    // Girl n rests n seconds before each rock: at 1.2 s only the first has started.
    EXPECT_NE(c->Charecter[1]->getRotation(), 0);
    EXPECT_EQ(c->Charecter[2]->getRotation(), 0);
    EXPECT_EQ(c->Charecter[3]->getRotation(), 0);
}

TEST(CharacterChoice, TouchesCountFromTwoSecondsAndTheGirlIsStoredBeforeTheLevelChoice) {
    GameHarness game;
    game.show(makeCharacterChoiceScene());
    auto* c = game.screen<Charecter_Selection>();
    // Half a second short of the two-second wait. The tap that follows must change nothing: the
    // stored girl stays 1 and no position is logged.
    game.advance(1.5);
    game.tap(c->Charecter[3]);
    EXPECT_EQ(whichCharecter, 1);
    EXPECT_EQ(linesStartingWith(game, "pos["), 0);
    game.advance(0.6);
    game.tap(c->Charecter[3]);
    EXPECT_EQ(whichCharecter, 3);
    // The early tap left no sparkle either, so this one belongs to the second tap.
    EXPECT_EQ(sparklesOn(c), 1);
    EXPECT_EQ(c->tapSparkle->getPosition(), c->Charecter[3]->getPosition());
    EXPECT_LT(c->Charecter[3]->getScaleX(), 1.0f) << "the chosen girl pulses";
    EXPECT_EQ(game.audio().count("click_btn.mp3"), 0) << "no click for a girl";
    // The ignored touch did not use up a number: the first touch that counts is number 0.
    EXPECT_EQ(linesStartingWith(game, "pos[0]=Vec2("), 1);
    // 0.9 s after the tap the screen must still be there; 0.15 s more makes 1.05 s, just past the
    // one-second delay.
    game.advance(0.9);
    EXPECT_EQ(game.screenName(), "Charecter_Selection");
    game.advance(0.15);
    EXPECT_EQ(game.screenName(), "Level_screen");
}

TEST(CharacterChoice, ATouchOnTwoGirlsStoresTheHigherAndLeavesOnce) {
    GameHarness game;
    game.show(makeCharacterChoiceScene());
    auto* c = game.screen<Charecter_Selection>();
    game.advance(2.05);
    // The pictures rock at their places, which changes their bounding boxes, so an overlap may
    // take a while to appear. Up to 240 frames are allowed for it.
    auto overlap = waitForOverlap(game, c, c->Charecter, 4.0);
    ASSERT_TRUE(overlap) << "two girls' pictures never overlap";
    game.tap(overlap->screen);
    // Both girls answer the touch and each stores her number, so the one whose answer comes last
    // stays. That must be the higher number.
    EXPECT_EQ(whichCharecter, overlap->high);
    EXPECT_EQ(sparklesOn(c), 2) << "both answer";
    EXPECT_LT(c->Charecter[overlap->low]->getScaleX(), 1.0f);
    EXPECT_LT(c->Charecter[overlap->high]->getScaleX(), 1.0f);
    game.advance(1.1);
    ASSERT_EQ(game.screenName(), "Level_screen");
    // Compared by pointer, not by name: a second redirect from the other girl would bring up
    // another Level_screen, which the name alone would not show.
    Scene* level = game.scene();
    game.advance(1.0);
    EXPECT_EQ(game.scene(), level);
}

// The back key pressed in the very frame in which a chosen girl's redirect comes due still goes to
// the menu: the first scene change asked for in a frame wins, and the redirect no longer runs.
TEST(CharacterChoice, TheBackKeyInTheFrameTheRedirectComesDueGoesToTheMenu) {
    GameHarness game;
    // First find that frame: the level choice shows in the frame after the redirect ran.
    game.show(makeCharacterChoiceScene());
    game.advance(2.1);
    game.tap(game.screen<Charecter_Selection>()->Charecter[2]);
    int shown = 0;
    // Counts the frames from the tap until the new screen shows. The limit of 120 frames, 2
    // seconds, ends the loop if the redirect never comes, and the check below then fails instead
    // of the test hanging.
    while (game.screenName() == "Charecter_Selection" && shown < 120) {
        game.frame();
        ++shown;
    }
    ASSERT_EQ(game.screenName(), "Level_screen");
    ASSERT_GT(shown, 2);

    // The same steps with the same timing as the first run, so the redirect comes due after the
    // same number of frames.
    game.show(makeCharacterChoiceScene());
    game.advance(2.1);
    game.tap(game.screen<Charecter_Selection>()->Charecter[2]);
    // With shown = 62, say, the redirect runs in frame 61 and the level choice shows in frame 62.
    // The loop steps 60 frames, the key press takes up frame 61 and the frame after it is 62. One
    // frame more or less here and the key would no longer meet the redirect.
    for (int f = 0; f < shown - 2; ++f) game.frame();
    ASSERT_EQ(game.screenName(), "Charecter_Selection");
    game.clearLogs();
    game.key();  // delivered in the frame whose timers run the redirect
    game.frame();
    EXPECT_EQ(game.screenName(), "Main_screen");
    EXPECT_EQ(game.logCount("You pressed back button"), 1);
    // Long enough for a redirect that had outlived its screen to fire and pull the game away from
    // the menu.
    game.advance(1.0);
    EXPECT_EQ(game.screenName(), "Main_screen") << "the redirect is gone with its screen";
}

TEST(CharacterChoice, BackButtonClaimsNoTouchAndGoesToTheMenu) {
    GameHarness game;
    game.show(makeCharacterChoiceScene());
    auto* c = game.screen<Charecter_Selection>();
    game.advance(2.1);
    game.tap(Vec2(700, 950));  // nothing there, still followed
    EXPECT_EQ(linesStartingWith(game, "pos[0]=Vec2("), 1);
    game.tap(c->backBtn);
    // The total stays at the 1 from the tap on nothing, so the back button's touch added no line
    // of its own.
    EXPECT_EQ(linesStartingWith(game, "pos["), 1) << "the back button's touch is dropped";
    EXPECT_EQ(game.audio().count("click_btn.mp3"), 1);
    EXPECT_EQ(game.screenName(), "Main_screen");
    // The button and the back key both lead to the menu, but this line is logged for the key
    // alone.
    EXPECT_EQ(game.logCount("You pressed back button"), 0);
}

TEST(LevelChoice, PicturesStillFlyingInCanBeTouched) {
    GameHarness game;
    game.show(makeLevelChoiceScene());
    auto* l = game.screen<Level_screen>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->backBtn->label(), "back.png");
    EXPECT_EQ(l->ring->label(), "home.png");
    EXPECT_EQ(l->Level[2]->label(), "LS_Level2.png");
    game.advance(0.45);
    // Read before the tap, to compare with the sparkle afterwards. The two bounds prove that the
    // flight has begun and not ended; without them the test could pass on a picture at rest.
    Vec2 midway = l->Level[1]->getPosition();
    ASSERT_GT(midway.x, -1100);
    ASSERT_LT(midway.x, 150) << "still on its way";
    game.tap(l->Level[1]);
    EXPECT_EQ(whichLevel, 1);
    EXPECT_EQ(sparklesOn(l), 1);
    // The picture flies on between the reading and the moment the touch lands, hence the wide
    // tolerance.
    EXPECT_NEAR(l->tapSparkle->getPosition().x, midway.x, 120) << "the sparkle is where the picture was";
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), "SpaView");
    EXPECT_EQ(game.bridgeCalls().count("showFullscreenAd"), 1);
}

TEST(LevelChoice, ATouchOnTwoFlyingPicturesStoresTheHigher) {
    GameHarness game;
    game.show(makeLevelChoiceScene());
    auto* l = game.screen<Level_screen>();
    // Starts with the screen's first frames, as the pictures cross only on their way in and
    // touches here do not wait two seconds.
    auto overlap = waitForOverlap(game, l, l->Level, 1.5);
    ASSERT_TRUE(overlap) << "no two pictures cross on their way in";
    // A known start value. The higher of two pictures is at least 2, so the check below cannot
    // pass unless a touch stored something.
    whichLevel = 1;
    game.tap(overlap->screen);
    EXPECT_EQ(whichLevel, overlap->high);
    EXPECT_EQ(sparklesOn(l), 2);
}

TEST(LevelChoice, TwoQuickTapsRouteOnceOneSecondAfterTheFirstToTheLast) {
    GameHarness game;
    game.show(makeLevelChoiceScene());
    auto* l = game.screen<Level_screen>();
    game.advance(1.6);
    game.tap(l->Level[1]);
    // Counted from the first tap, the second comes at 0.5 s, nothing has moved at 0.9 s, and the
    // screen has changed at 1.05 s. The second tap thus does not restart the delay, but its number
    // is the one used, since the level is read when the delay ends.
    game.advance(0.5);
    game.tap(l->Level[2]);
    EXPECT_EQ(whichLevel, 2);
    game.advance(0.4);
    EXPECT_EQ(game.screenName(), "Level_screen");
    EXPECT_EQ(game.bridgeCalls().count("showFullscreenAd"), 0);
    game.advance(0.15);
    EXPECT_EQ(game.screenName(), "MakeupView");
    EXPECT_EQ(game.bridgeCalls().count("showFullscreenAd"), 1);
    // Passes the moment, one second after the second tap, when a redirect of its own would have
    // asked for another ad.
    game.advance(1.5);
    EXPECT_EQ(game.bridgeCalls().count("showFullscreenAd"), 1);
}

TEST(LevelChoice, RoutingFollowsTheStoredActivityAndIgnoresOtherNumbers) {
    struct Case {
        int level;
        const char* screen;
    } cases[] = {{1, "SpaView"}, {2, "MakeupView"}, {3, "Dressup"}, {0, "Level_screen"}, {4, "Level_screen"}};
    for (const auto& c : cases) {
        // A new harness for each case, so the ad count of one case does not run on into the next.
        GameHarness game;
        game.show(makeLevelChoiceScene());
        whichLevel = c.level;
        // Called directly, without a tap or the one-second delay, because no picture can store 0
        // or 4. The scene change it asks for shows only after the next frame.
        game.screen<Level_screen>()->Redirect();
        game.frame();
        EXPECT_EQ(game.screenName(), c.screen) << c.level;
        // The ad is asked for before or regardless of the routing: 0 and 4 lead nowhere and still
        // count one.
        EXPECT_EQ(game.bridgeCalls().count("showFullscreenAd"), 1) << c.level;
    }
}

TEST(LevelChoice, BackButtonAndKeyReturnToTheCharacterChoiceButNotInTheFirstFrame) {
    GameHarness game;
    game.show(makeLevelChoiceScene());
    auto* l = game.screen<Level_screen>();
    game.advance(0.1);
    game.tap(l->backBtn);
    EXPECT_EQ(linesStartingWith(game, "pos["), 0);
    EXPECT_EQ(game.audio().count("click_btn.mp3"), 1);
    EXPECT_EQ(game.screenName(), "Charecter_Selection");

    // Replaces the scene without game.show, so that no frame of the new screen has run when the
    // key is pressed.
    Director::instance().replaceScene(makeLevelChoiceScene());
    game.key();  // lands in the new screen's first frame, before it listens
    EXPECT_EQ(game.screenName(), "Level_screen");
    // The same key one frame later is heard.
    game.key();
    game.frame();
    EXPECT_EQ(game.screenName(), "Charecter_Selection");
    EXPECT_EQ(game.logCount("You pressed back button"), 0) << "the level choice logs nothing";
}

TEST(FrontScreens, BackChainEndsTheGameFromTheMenu) {
    GameHarness game;
    game.show(makeLevelChoiceScene());
    game.key();
    game.frame();
    ASSERT_EQ(game.screenName(), "Charecter_Selection");
    // Under the character choice's two-second wait, so the next key is ignored. The 0.2 s after it
    // passes the limit.
    game.advance(1.9);
    game.key();
    EXPECT_EQ(game.screenName(), "Charecter_Selection") << "not listening yet";
    game.advance(0.2);
    game.key();
    game.frame();
    ASSERT_EQ(game.screenName(), "Main_screen");
    // The level choice's key and the ignored one logged nothing, so this single line comes from
    // the key that was just heard.
    EXPECT_EQ(game.logCount("You pressed back button"), 1);
    EXPECT_FALSE(Director::instance().hasEnded());
    game.advance(2.1);
    game.key();
    EXPECT_TRUE(Director::instance().hasEnded());
    // The menu logs the same words as the character choice, which makes two over the whole chain.
    EXPECT_EQ(game.logCount("You pressed back button"), 2);
}

TEST(FrontScreens, EachNewScreenCountsItsTouchesFromZero) {
    GameHarness game;
    game.toMainMenu();
    game.advance(2.1);
    const Vec2 empty(60, 600);  // nothing to hit there on any of the three
    game.tap(empty);
    game.tap(empty);
    EXPECT_EQ(game.logCount("bubble_pos[1]=Vec2("), 1);
    game.tap(game.screen<Main_screen>()->playBtn);
    // The play button's touch is counted like any other on the menu, unlike that of the character
    // choice's back button.
    EXPECT_EQ(game.logCount("bubble_pos[2]=Vec2("), 1);
    game.advance(1.1);
    ASSERT_EQ(game.screenName(), "Charecter_Selection");
    game.advance(2.1);
    game.tap(empty);
    EXPECT_EQ(linesStartingWith(game, "pos[0]=Vec2("), 1);
    game.tap(game.screen<Charecter_Selection>()->Charecter[2]);
    EXPECT_EQ(linesStartingWith(game, "pos[1]=Vec2("), 1);
    game.advance(1.1);
    ASSERT_EQ(game.screenName(), "Level_screen");
    game.advance(0.1);
    game.tap(empty);
    // The log is kept across screens, so the number of "pos[0]" lines grows by one with each new
    // screen's first touch: 1, 2, then 3. A screen that went on counting from the last one would
    // log a higher index and leave this total behind.
    EXPECT_EQ(linesStartingWith(game, "pos[0]=Vec2("), 2) << "the level choice starts again at 0";
    EXPECT_EQ(game.screen<Level_screen>()->touchLogCount, 1);
    game.key();
    game.frame();
    ASSERT_EQ(game.screenName(), "Charecter_Selection");
    game.advance(2.1);
    game.tap(empty);
    EXPECT_EQ(linesStartingWith(game, "pos[0]=Vec2("), 3) << "and so does a new character choice";
}

TEST(FrontScreens, SceneChangesKeepTheBannerSqueezeAndEachScreensAnchor) {
    GameHarness game;
    game.toMainMenu();
    // Set once, on the menu. Both scenes made afterwards must take on the 0.9 by themselves.
    scaleUpView(nullptr, nullptr, 0.9f);
    game.advance(2.1);
    game.tap(game.screen<Main_screen>()->playBtn);
    game.advance(1.1);
    ASSERT_EQ(game.screenName(), "Charecter_Selection");
    EXPECT_NEAR(game.scene()->getScaleY(), 0.9f, 1e-5);
    // The anchor decides where the free space appears. In a scene 1024 high, 0.9 around the middle
    // brings the top edge down to 512 + 512 * 0.9 = 972.8, while the level choice's anchor at 1
    // keeps its top at 1024.
    EXPECT_EQ(game.scene()->getAnchorPoint(), Vec2(0.5f, 0.5f)) << "the character choice shrinks to its middle";
    game.advance(2.1);
    game.tap(game.screen<Charecter_Selection>()->Charecter[1]);
    game.advance(1.1);
    ASSERT_EQ(game.screenName(), "Level_screen");
    EXPECT_NEAR(game.scene()->getScaleY(), 0.9f, 1e-5);
    EXPECT_EQ(game.scene()->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(whichCharecter, 1);
}

// The words of a picture: its first text child (the face of its lettering).
static Label* wordsOn(Node* picture) {
    for (Node* c : picture->getChildren())
        if (auto* l = dynamic_cast<Label*>(c)) return l;
    // A picture without words gives null, which is what the test below expects of the girls.
    return nullptr;
}

// The title and the activities' names are the game's own text, not lettering in the pictures: in
// every language each stands on its own picture (so it turns and pulses with it) on one line that
// fits the ribbon or the card's pill, a longer word shrinking a little rather than breaking.
TEST(ChoiceScreens, TheWordsAreTheStringsTablesOnOneLineInEveryLanguage) {
    for (const char* language : kLanguages) {
        // Loaded before the screens are built, and the result must be the language asked for, so
        // that falling back to another one stops the test here.
        ASSERT_EQ(loadStrings(language), language);
        GameHarness game;
        game.show(makeLevelChoiceScene());
        auto* l = game.screen<Level_screen>();
        ASSERT_NE(l, nullptr);
        Label* title = wordsOn(l->title);
        ASSERT_NE(title, nullptr) << language;
        EXPECT_EQ(title->getString(), text("choice.title"));
        EXPECT_EQ(title->lineCount(), 1) << language;
        for (int n = 1; n <= look::kActivities; ++n) {
            Label* words = wordsOn(l->Level[n]);
            ASSERT_NE(words, nullptr) << language << " card " << n;
            EXPECT_EQ(words->getString(), text("activity." + std::to_string(n)));
            // The comparison above would also hold if both sides were the bare key, so a missing
            // entry needs this check of its own.
            EXPECT_NE(words->getString(), "activity." + std::to_string(n)) << "the key is in the table";
            EXPECT_EQ(words->lineCount(), 1) << words->getString();
            // One line alone could be had by shrinking the words without limit; this sets the
            // smallest size that is accepted.
            EXPECT_GE(words->fittedSize(), 30.0f) << words->getString();
        }

        game.show(makeCharacterChoiceScene());
        auto* c = game.screen<Charecter_Selection>();
        ASSERT_NE(c, nullptr);
        ASSERT_NE(wordsOn(c->title), nullptr);
        EXPECT_EQ(wordsOn(c->title)->getString(), text("choice.title"));
        for (int n = 1; n <= look::kGirls; ++n) EXPECT_EQ(wordsOn(c->Charecter[n]), nullptr) << "a girl has no words";
    }
    loadStrings("");
}
