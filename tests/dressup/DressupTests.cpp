// The dress-up level played as a child would: open a category, page through it, dress the girl,
// take glasses and bag off again, finish the look and leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AssetNames.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/dressup/DressupData.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {

// The order is shared: the same number indexes categoryThumbs and categoryPages, picks from the
// arrays in items() and worn(), and is compared with selectedCategory. Reordering these names
// means reordering those two arrays as well. kHair is 0, so a fresh level whose selectedCategory
// is 0 counts as standing on the hair.
enum { kHair, kDress, kGlasses, kBag, kShoes };

// The cast is unchecked, so the node handed in must really be a Sprite.
std::string file(Node* n) { return static_cast<Sprite*>(n)->getFileName(); }

// Compares positions in the node's own parent, so scaling of the layers above does not enter. A
// miss is reported under the given name and the test goes on.
void expectAt(Node* n, Vec2 p, const char* what) {
    EXPECT_NEAR(n->getPosition().x, p.x, 0.01) << what;
    EXPECT_NEAR(n->getPosition().y, p.y, 0.01) << what;
}

// Looks at direct children and keeps their order. The tests use it to find particle effects by the
// name of their plist, and take the last entry as the newest sparkle.
std::vector<Node*> childrenNamed(Node* parent, const std::string& label) {
    std::vector<Node*> out;
    for (Node* c : parent->getChildren())
        if (c->label() == label) out.push_back(c);
    return out;
}

// Each test gets its own fixture object and so its own harness. `d` is a plain pointer to the
// level shown last: once the level is left or shown again it must be fetched anew before use.
class DressupLevel : public ::testing::Test {
protected:
    GameHarness game;
    Dressup* d = nullptr;

    // Opens the level and waits until it listens.
    void enter() {
        game.show(makeDressupScene());
        d = game.screen<Dressup>();
        ASSERT_NE(d, nullptr);
        // A little more than the two seconds during which the level ignores touches and the back
        // key. The assertion above ends this helper alone, not the test that called it.
        game.advance(2.05);
    }
    // Hands back the start of the category's item array, which counts from 0, while the tests
    // speak of items 1 to 10. item() takes the one off.
    Sprite** items(int c) {
        Sprite** all[] = {d->hairItems, d->dressItems, d->glassesItems, d->bagItems, d->shoesItems};
        return all[c];
    }
    Sprite* item(int c, int number) { return items(c)[number - 1]; }
    Sprite* worn(int c) {
        Sprite* all[] = {d->hair, d->dress, d->glasses, d->bag, d->shoes};
        return all[c];
    }
    // A point of the box that lies on the screen (the arrows wait half outside at the right edge).
    static Vec2 onScreen(Node* n) {
        // The box is in the parent's coordinates, so both corners are taken through the parent to
        // the screen. The right edge is then cut at 767 before the middle is taken: a box from 700
        // to 1000 gives x = (700 + 767) / 2 = 733.5, a point that can be touched, where its true
        // middle of 850 lies outside.
        Rect box = n->getBoundingBox();
        Vec2 lo = GameHarness::screenPoint(n->getParent(), box.origin);
        Vec2 hi = GameHarness::screenPoint(n->getParent(), Vec2(box.maxX(), box.maxY()));
        return Vec2((lo.x + std::min(hi.x, 767.0f)) / 2, (lo.y + hi.y) / 2);
    }
    // The category comes up on the page it was left on, which need not be the first; pick()
    // therefore turns pages from wherever it finds itself.
    void open(int c) {
        game.tap(d->categoryThumbs[c]);
        game.advance(1.5);  // panel in, every page's items grown
    }
    void next() {
        game.tap(onScreen(d->panelNextArrow));
        game.advance(1.5);
    }
    void previous() {
        game.tap(onScreen(d->panelPreviousArrow));
        game.advance(1.5);
    }
    // Opens the category on the item's page, touches the item and lets its pulse end.
    void pick(int c, int number) {
        open(c);
        // Three items share a page, counted from 0: items 1 to 3 give page 0, item 4 gives (4 - 1)
        // / 3 = 1, and item 10 gives 9 / 3 = 3.
        int page = (number - 1) / 3;
        // The limit of eight turns keeps the test from hanging when an arrow stops answering; the
        // assertion after the loops then reports it. At most one of the two loops turns pages,
        // depending on which side of the wanted page the category stands.
        for (int turns = 0; d->categoryPages[c] < page && turns < 8; ++turns) next();
        for (int turns = 0; d->categoryPages[c] > page && turns < 8; ++turns) previous();
        ASSERT_EQ(d->categoryPages[c], page) << "the item's page never came";
        // An item that has not grown past 0.9 does not take a touch, so without this check a slow
        // page would look like a failed choice.
        ASSERT_GT(item(c, number)->getScaleX(), 0.9f);
        game.tap(item(c, number));
        game.advance(0.7);
    }
    // Item numbers fully shown in the panel.
    std::vector<int> shown(int c) {
        // Items of other pages and categories are scaled down to 0, so the scale tells what is on
        // show. The limit of 0.99 leaves out items that are still growing.
        std::vector<int> out;
        for (int n = 1; n <= 10; ++n)
            if (item(c, n)->getScaleX() > 0.99f) out.push_back(n);
        return out;
    }
    // The count runs on through the test, so a test that wants the effect of one touch takes the
    // number before it and compares the difference.
    int effects(const char* f) { return game.audio().count(f); }
};

// --- entry --------------------------------------------------------------------------------------

TEST_F(DressupLevel, WearsWhatTheMakeupLevelLeftAndTheKeptDressAndShoes) {
    // As the make-up level leaves them (items k 1 to 9), plus a dress and shoes from a past visit.
    whichCharecter = 2;
    // The face and hair selections count from 1 while their pictures count from 0, so 4 here must
    // load eyeball picture 3 and Hair_var 6 must load hair picture 5. Dress, shoes, bag and
    // glasses use their number unchanged: Dress_var 4 loads dress 4.
    Eyeball_var = 4;
    EyeLash_var = 3;
    EyeShadow_var = 5;
    Blush_Var = 2;
    Lips_var = 9;
    Hair_var = 6;
    Earing_var = 7;
    // Selection 1 leads to necklace picture 0, which stands for no necklace: the table below
    // expects it loaded but hidden.
    necklash_var = 1;
    Dress_var = 4;
    Shooes_var = 7;
    Bag_var = 3;
    Glass_var = 2;
    game.show(makeDressupScene());
    d = game.screen<Dressup>();
    ASSERT_NE(d, nullptr);

    // The member pointer lets a row name a sprite without holding it; it is read from the level in
    // the loop. The order of the rows is itself part of the test, as it is the order in which the
    // girl is drawn, from back to front.
    struct Row {
        Sprite* Dressup::*field;
        const char* picture;
        Vec2 at;
        bool visible;
    } rows[] = {
        {&Dressup::eyeWhite, "Dressup_White-Part.png", dressup::kEyeWhiteLayer.position, true},
        {&Dressup::eyeball, "Dressup_Eyeball_3.png", dressup::kEyeballLayer.position, true},
        {&Dressup::characterBody, "Dressup_Ch2.png", dressup::kBodyLayer.position, true},
        {&Dressup::eyeShadow, "Dressup_Eyeshadow_4.png", dressup::kEyeShadowLayer.position, true},
        {&Dressup::eyeliner, "Dressup_eyeline.png", dressup::kEyelinerLayer.position, true},
        {&Dressup::blush, "Dressup_Blush_1.png", dressup::kBlushLayer.position, true},
        {&Dressup::eyelash, "Dressup_Eyelash_2.png", dressup::kEyelashLayer.position, true},
        {&Dressup::lips, "Dressup_Lips_8.png", dressup::kLipsLayer.position, true},
        {&Dressup::dress, "Makeup_Use_Dress_4.png", dressup::kDressLayer.position, true},
        {&Dressup::shoes, "Dressup_Shoes7.png", dressup::kShoesLayer.position, true},
        {&Dressup::bag, "Dressup_Bag3.png", dressup::kBagLayer.position, false},
        {&Dressup::hair, "Dressup_Hair_5.png", dressup::kHairLayer.position, true},
        {&Dressup::glasses, "Dressup_Glass2.png", dressup::kGlassesLayer.position, false},
        {&Dressup::earrings, "Dressup_Earing6.png", dressup::kEarringsLayer.position, true},
        {&Dressup::necklace, "Dressup_Necklesh0.png", dressup::kNecklaceLayer.position, false},
    };
    const auto& drawn = d->characterLayer->getChildren();
    // This must stop the test when the counts differ, because the loop reads `drawn` by the index
    // of the rows.
    ASSERT_EQ(drawn.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        Sprite* s = d->*rows[i].field;
        EXPECT_EQ(drawn[i], s) << "drawing order at " << i << ": " << rows[i].picture;
        EXPECT_EQ(file(s), rows[i].picture);
        expectAt(s, rows[i].at, rows[i].picture);
        EXPECT_EQ(s->isVisible(), rows[i].visible) << rows[i].picture;
    }
    // A tag of -1 means that nothing is worn. The bag and glasses of the last visit have their
    // pictures loaded but start taken off, so the first touch on the same item puts it on.
    EXPECT_EQ(d->bag->getTag(), -1);
    EXPECT_EQ(d->glasses->getTag(), -1);

    // The tall-screen layout: layer squeezed, girl enlarged, top buttons raised.
    EXPECT_FLOAT_EQ(d->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(d->characterLayer->getScaleX(), 1.1f);
    expectAt(d->menuButton, {71.51f, 967.28f + 90}, "menu");
    expectAt(d->nextButton, {700, 970.26f + 90}, "next");
    // The next button is there but shrunk to nothing, so it is neither seen nor hit by a touch.
    EXPECT_EQ(d->nextButton->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(game.scene()->getAnchorPoint().y, 0.5f) << "this scene keeps a centred anchor";
}

TEST_F(DressupLevel, AnUntouchedLookShowsEachGirlsOwnEyesAndHair) {
    for (int girl = 1; girl <= look::kGirls; ++girl) {
        for (int lash : {0, 1}) {
            // The reset comes before the two assignments, so it cannot undo the girl and lash
            // chosen for this pass.
            resetLookForCharacterChoice();
            whichCharecter = girl;
            EyeLash_var = lash;
            game.show(makeDressupScene());
            d = game.screen<Dressup>();
            std::string n = std::to_string(girl);
            EXPECT_EQ(file(d->eyeball), "Dressup_defaltEyeball" + n + ".png");
            EXPECT_EQ(file(d->hair), "Dressup_Default_Hair" + n + ".png");
            expectAt(d->hair, dressup::kOwnHairPositions[girl], "own hair");
            // Selections 0 and 1 both show lash picture 0: taking one off the selection must not
            // lead to a picture numbered -1.
            EXPECT_EQ(file(d->eyelash), "Dressup_Eyelash_0.png") << "lash selection " << lash;
            for (Sprite* none : {d->eyeShadow, d->blush, d->lips, d->earrings, d->necklace}) {
                EXPECT_FALSE(none->isVisible()) << file(none);
                EXPECT_NE(file(none).find('0'), std::string::npos) << "the picture numbered 0 is loaded";
            }
        }
    }
}

TEST_F(DressupLevel, DressAndShoesStayWornAcrossVisitsButBagAndGlassesDoNot) {
    enter();
    pick(kDress, 4);
    pick(kShoes, 7);
    pick(kBag, 2);
    pick(kGlasses, 6);
    // Makes the later check mean something: the bag was really on before the level was left, so
    // finding it hidden afterwards shows that the new visit took it off.
    ASSERT_TRUE(d->bag->isVisible());
    game.tap(d->menuButton);
    game.frame();
    ASSERT_EQ(game.screenName(), "Level_screen");

    game.show(makeDressupScene());
    // Leaving replaced the old level, so the pointer from enter() must not be used past this
    // point.
    d = game.screen<Dressup>();
    EXPECT_EQ(file(d->dress), "Makeup_Use_Dress_4.png");
    EXPECT_EQ(file(d->shoes), "Dressup_Shoes7.png");
    EXPECT_EQ(file(d->bag), "Dressup_Bag2.png");
    EXPECT_EQ(file(d->glasses), "Dressup_Glass6.png");
    EXPECT_FALSE(d->bag->isVisible());
    EXPECT_FALSE(d->glasses->isVisible());
    EXPECT_EQ(d->bag->getTag(), -1);
    EXPECT_EQ(d->glasses->getTag(), -1);
    EXPECT_FALSE(d->dressDone) << "the chosen flags belong to one visit";
    EXPECT_EQ(d->selectedCategory, 0);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(d->categoryPages[c], 0);
}

TEST_F(DressupLevel, TouchesAndTheBackKeyWaitTwoSeconds) {
    game.show(makeDressupScene());
    d = game.screen<Dressup>();
    game.advance(1.0);
    game.tap(d->categoryThumbs[kDress]);
    game.key();
    // With the first second and the few frames of the touch and the key, the level is now about
    // 1.8 s old, still inside the two-second wait. The further 0.3 s below carries it past.
    game.advance(0.8);
    EXPECT_EQ(game.screenName(), "Dressup");
    EXPECT_EQ(effects("click_btn.mp3"), 0);
    EXPECT_EQ(d->selectedCategory, 0);
    EXPECT_EQ(d->sidePanel->getNumberOfRunningActions(), 0);
    // A touch that is accepted logs its position, so the missing line shows that the early touch
    // was dropped altogether, not merely that it hit nothing.
    EXPECT_EQ(game.logCount("Vec2("), 0);
    game.advance(0.3);
    game.tap(d->categoryThumbs[kDress]);
    EXPECT_EQ(d->selectedCategory, kDress);
    EXPECT_EQ(effects("click_btn.mp3"), 1);
}

// --- the panel ----------------------------------------------------------------------------------

TEST_F(DressupLevel, ACategoryButtonSlidesThePanelInOnceAndGrowsItsFirstPage) {
    enter();
    Vec2 panelIn(692.49f, 545.94f);
    open(kShoes);
    expectAt(d->sidePanel, panelIn, "panel in");
    expectAt(d->panelNextArrow, dressup::kPanelPieces[0].in, "next arrow in");
    expectAt(d->panelPreviousArrow, dressup::kPanelPieces[1].in, "previous arrow in");
    EXPECT_EQ(shown(kShoes), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(shown(kHair).empty());
    const Vec2 slots[] = {{708.47f, 729.64f}, {712.46f, 512.02f}, {712.46f, 330.31f}};
    // Items of different pages share the three places, top to bottom: item 5 has (5 - 1) % 3 = 1
    // and sits in the middle, item 10 has 9 % 3 = 0 and sits at the top.
    for (int n = 1; n <= 10; ++n) expectAt(item(kShoes, n), slots[(n - 1) % 3], "slot");

    game.tap(d->categoryThumbs[kDress]);
    EXPECT_EQ(d->sidePanel->getNumberOfRunningActions(), 0) << "a panel that is in stays in";
    game.advance(1.5);
    EXPECT_EQ(shown(kDress), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(shown(kShoes).empty());
    EXPECT_EQ(effects("click_btn.mp3"), 2);
}

TEST_F(DressupLevel, ArrowsPageSilentlyThroughFourPagesWithTheTenthItemAlone) {
    enter();
    open(kHair);
    // Taken after the category is opened, so that the click of its button is not counted as a
    // sound of paging.
    int sounds = int(game.audio().effects.size());
    EXPECT_EQ(shown(kHair), (std::vector<int>{1, 2, 3}));
    next();
    EXPECT_EQ(shown(kHair), (std::vector<int>{4, 5, 6}));
    next();
    EXPECT_EQ(shown(kHair), (std::vector<int>{7, 8, 9}));

    game.tap(onScreen(d->panelNextArrow));  // two frames pass in the tap
    EXPECT_EQ(d->categoryPages[kHair], 3);
    game.frame();
    EXPECT_GT(item(kHair, 10)->getScaleX(), 0.0f) << "item 10 grows at once, alone on its page";
    game.advance(0.6);
    EXPECT_EQ(shown(kHair), (std::vector<int>{10}));
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(item(kHair, n)->getScaleX(), 0.0f) << "middle and bottom slots empty";
    expectAt(item(kHair, 10), {708.47f, 729.64f}, "item 10 in the top slot");

    game.tap(onScreen(d->panelNextArrow));
    EXPECT_EQ(d->categoryPages[kHair], 3) << "no page after the last";
    // Checked straight after the touch: a page shown afresh would have set its items growing
    // again, so an idle item shows that the arrow did nothing at the end.
    EXPECT_EQ(item(kHair, 10)->getNumberOfRunningActions(), 0);
    for (int page = 2; page >= 0; --page) {
        previous();
        EXPECT_EQ(d->categoryPages[kHair], page);
    }
    game.tap(onScreen(d->panelPreviousArrow));
    EXPECT_EQ(d->categoryPages[kHair], 0) << "no page before the first";
    EXPECT_EQ(item(kHair, 1)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(int(game.audio().effects.size()), sounds) << "paging makes no sound";
}

// Every page is ready as quickly as the first: its last item can be chosen 0.75 s after the page is
// turned, the tenth item alone on the last page too (it used to wait for its place in the whole
// category and ignore a tap 1.3 s after paging).
TEST_F(DressupLevel, EveryPageTakesATapOnItsLastItemAsSoonAsItHasGrown) {
    enter();
    open(kHair);
    for (int page = 1; page <= 3; ++page) {
        game.tap(onScreen(d->panelNextArrow));
        ASSERT_EQ(d->categoryPages[kHair], page);
        game.advance(0.75);
        // The last item of pages 1, 2 and 3 is 6, 9 and 10; without the limit the last page would
        // ask for an item 12 that does not exist.
        int last = std::min(page * 3 + 3, 10);
        game.tap(item(kHair, last));
        EXPECT_EQ(Hair_var, last) << "page " << page;
        game.advance(0.7);  // the chosen item's pulse
    }
}

TEST_F(DressupLevel, EachCategoryKeepsItsOwnPage) {
    enter();
    open(kHair);
    next();
    next();
    open(kGlasses);
    EXPECT_EQ(shown(kGlasses), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(shown(kHair).empty());
    open(kHair);
    EXPECT_EQ(shown(kHair), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(d->categoryPages[kGlasses], 0);
}

// Outside the portrait screen while the panel is out, but the arrows answer all the same.
TEST_F(DressupLevel, ArrowsBeforeAnyCategoryPageTheHairWhileThePanelWaitsOutside) {
    enter();
    // The touch goes to the arrow's own middle at x = 850, past the right edge, and not through
    // onScreen(). No category has been opened, so selectedCategory is still 0 and the hair is what
    // turns its page.
    game.tap(d->panelNextArrow);
    game.advance(1.5);
    EXPECT_EQ(d->categoryPages[kHair], 1);
    EXPECT_EQ(shown(kHair), (std::vector<int>{4, 5, 6}));
    expectAt(d->sidePanel, {880, 499.52f}, "panel still out");
    expectAt(d->panelNextArrow, {850, 250.43f}, "arrow still out");
    EXPECT_EQ(effects("click_btn.mp3"), 0);
}

// --- choosing -----------------------------------------------------------------------------------

TEST_F(DressupLevel, AFullLookDressesTheGirlAndCompletesOnceWithinHalfASecond) {
    enter();
    struct Step {
        int category, number;
        int* global;
        const char* picture;
    } look[] = {
        {kHair, 3, &Hair_var, "Dressup_Hair_2.png"},       {kDress, 8, &Dress_var, "Makeup_Use_Dress_8.png"},
        {kGlasses, 10, &Glass_var, "Dressup_Glass10.png"}, {kBag, 5, &Bag_var, "Dressup_Bag5.png"},
        {kShoes, 2, &Shooes_var, "Dressup_Shoes2.png"},
    };
    // The loop takes a reference on purpose: the test for the last step compares addresses with
    // look[4], and a copy would not match.
    for (const Step& s : look) {
        int sounds = effects("particle sound dress.mp3");
        // pick() would wait 0.7 s after its touch, longer than the 0.5 s beat of the completion
        // check, and "done phase" would already be logged. The last item is therefore opened and
        // touched by hand.
        if (&s == &look[4]) {  // the last choice, watched closely
            open(s.category);
            game.tap(item(s.category, s.number));
        } else {
            pick(s.category, s.number);
        }
        EXPECT_EQ(*s.global, s.number) << s.picture;
        EXPECT_EQ(file(worn(s.category)), s.picture);
        EXPECT_TRUE(worn(s.category)->isVisible()) << s.picture;
        EXPECT_EQ(effects("particle sound dress.mp3"), sounds + 1) << s.picture;
    }
    EXPECT_EQ(game.logCount("done phase"), 0) << "the check runs on its 0.5 s beat, not at once";
    EXPECT_TRUE(d->hairDone && d->dressDone && d->glassesDone && d->bagDone && d->shoesDone);
    game.advance(0.5);
    EXPECT_EQ(game.logCount("done phase"), 1);
    ASSERT_NE(d->successParticles, nullptr);
    EXPECT_EQ(d->successParticles->getLocalZOrder(), 300);
    expectAt(d->successParticles, {384, 512}, "success in the middle");

    // The menu button pulses between 0.9 and 1.0 every 0.8 s.
    float lo = 2, hi = 0;
    // At 60 frames a second, 48 frames are 0.8 s, one whole pulse, so both its smallest and its
    // largest size are met. The starting values 2 and 0 lie outside the pulse, so the first frame
    // replaces them.
    for (int f = 0; f < 48; ++f) {
        game.frame();
        lo = std::min(lo, d->menuButton->getScaleX());
        hi = std::max(hi, d->menuButton->getScaleX());
    }
    EXPECT_NEAR(lo, 0.9f, 0.01);
    EXPECT_NEAR(hi, 1.0f, 0.01);

    pick(kShoes, 3);
    // Glasses 10 are already on, so this touch takes them off. Neither this nor the change of
    // shoes may set off the completion a second time.
    pick(kGlasses, 10);  // off again: the flags stay
    game.advance(2.0);
    EXPECT_EQ(game.logCount("done phase"), 1);
    EXPECT_EQ(childrenNamed(d, "success.plist").size(), 1u);
    EXPECT_TRUE(d->glassesDone);
}

TEST_F(DressupLevel, CompletionFollowsTheLastChoiceWithinHalfASecondWhateverItsTiming) {
    for (double wait : {0.0, 0.2, 0.45}) {
        // The three visits share one harness, so the log must be emptied before each or the "done
        // phase" of the last one would be counted again.
        game.clearLogs();
        enter();
        pick(kHair, 2);
        pick(kDress, 2);
        pick(kGlasses, 2);
        pick(kBag, 2);
        open(kShoes);
        // Moves the last touch to a different point of the 0.5 s beat on each pass, so the result
        // cannot hang on a lucky moment.
        game.advance(wait);
        game.tap(item(kShoes, 1));
        EXPECT_EQ(game.logCount("done phase"), 0);
        game.advance(0.5);
        EXPECT_EQ(game.logCount("done phase"), 1) << "wait " << wait;
    }
}

TEST_F(DressupLevel, SparklesStandWhereThePieceWasAndGoWhenBurntOut) {
    enter();
    open(kHair);
    // Must be read before the touch: choosing a hair may move the sprite, and the sparkle belongs
    // to the place it had before.
    Vec2 hairBefore = d->hair->getPosition();
    game.tap(item(kHair, 1));
    auto sparkles = childrenNamed(d, "ToolComplete3.plist");
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->getLocalZOrder(), 3);
    expectAt(sparkles[0], hairBefore, "hair sparkle before the hair moves");
    game.advance(0.7);
    open(kDress);
    game.tap(item(kDress, 2));
    sparkles = childrenNamed(d, "ToolComplete3.plist");
    ASSERT_FALSE(sparkles.empty());
    Vec2 dressAt = d->dress->getPosition();
    expectAt(sparkles.back(), {dressAt.x, dressAt.y + 100}, "dress sparkle 100 above");
    game.advance(5.0);
    EXPECT_TRUE(childrenNamed(d, "ToolComplete3.plist").empty());
}

TEST_F(DressupLevel, HairOneGivesBackTheGirlsOwnHair) {
    for (int girl = 1; girl <= look::kGirls; ++girl) {
        whichCharecter = girl;
        enter();
        // Item 5 loads hair picture 4, since hair item 1 stands for the girl's own hair and the
        // salon's pictures start one number behind. A chosen hair also moves to the common hair
        // position, and item 1 has to move it back to the place kept for this girl.
        pick(kHair, 5);
        EXPECT_EQ(Hair_var, 5);
        EXPECT_EQ(file(d->hair), "Dressup_Hair_4.png");
        expectAt(d->hair, dressup::kHairLayer.position, "chosen hair");
        pick(kHair, 1);
        EXPECT_EQ(Hair_var, 1);
        EXPECT_EQ(file(d->hair), "Dressup_Default_Hair" + std::to_string(girl) + ".png");
        expectAt(d->hair, dressup::kOwnHairPositions[girl], "own hair");
        // The one already worn is worn again, with its sound.
        int sounds = effects("particle sound dress.mp3");
        // Unlike glasses and bag, hair does not come off when its own item is touched again: it is
        // simply put on once more.
        game.tap(item(kHair, 1));
        EXPECT_EQ(effects("particle sound dress.mp3"), sounds + 1);
    }
}

TEST_F(DressupLevel, GlassesComeOffByTheirOwnItemAndSwapForAnother) {
    enter();
    pick(kGlasses, 3);
    EXPECT_TRUE(d->glasses->isVisible());
    // The tag holds the worn item's number less one, so pair 3 gives 2 and pair 5 gives 4. It is
    // what tells a touch on the worn pair from a touch on another.
    EXPECT_EQ(d->glasses->getTag(), 2);
    EXPECT_EQ(file(d->glasses), "Dressup_Glass3.png");
    EXPECT_EQ(Glass_var, 3);

    int sounds = effects("particle sound dress.mp3");
    size_t sparkles = childrenNamed(d, "ToolComplete3.plist").size();
    game.tap(item(kGlasses, 3));
    EXPECT_FALSE(d->glasses->isVisible());
    EXPECT_EQ(d->glasses->getTag(), -1);
    // Taking the pair off clears the tag and hides the sprite, but the selection, the picture and
    // the done flag stay, so the look still counts as having had its glasses.
    EXPECT_EQ(Glass_var, 3);
    EXPECT_TRUE(d->glassesDone);
    EXPECT_EQ(file(d->glasses), "Dressup_Glass3.png");
    EXPECT_EQ(effects("particle sound dress.mp3"), sounds) << "taking off is silent";
    EXPECT_EQ(childrenNamed(d, "ToolComplete3.plist").size(), sparkles) << "and makes no sparkle";
    EXPECT_EQ(item(kGlasses, 3)->getNumberOfRunningActions(), 0) << "and does not pulse";

    // Can follow at once, because taking off starts no pulse that would block the item.
    game.tap(item(kGlasses, 3));
    game.advance(0.7);
    EXPECT_TRUE(d->glasses->isVisible());
    next();
    game.tap(item(kGlasses, 5));
    EXPECT_TRUE(d->glasses->isVisible()) << "another pair swaps, it does not take off";
    EXPECT_EQ(d->glasses->getTag(), 4);
    EXPECT_EQ(file(d->glasses), "Dressup_Glass5.png");
    EXPECT_EQ(Glass_var, 5);
}

// Two items under one finger: the glasses loop ends when a pair comes off, the bag loop goes on
// and puts the next bag under the finger on.
TEST_F(DressupLevel, ATakenOffBagLetsTheTouchGoOnToTheNextBag) {
    struct Case {
        int category;
        bool secondPutOn;
    } cases[] = {{kGlasses, false}, {kBag, true}};
    for (const Case& c : cases) {
        enter();
        pick(c.category, 1);
        ASSERT_EQ(worn(c.category)->getTag(), 0);
        item(c.category, 2)->setPosition(item(c.category, 1)->getPosition());  // stacked under one finger
        // Item 1 is the one worn, so it comes off in both cases. The glasses stop there with tag
        // -1 and Glass_var still 1. For the bag the same touch goes on to item 2, which is put on:
        // tag 1, Bag_var 2.
        game.tap(item(c.category, 1));
        if (c.secondPutOn) {
            EXPECT_TRUE(worn(c.category)->isVisible());
            EXPECT_EQ(worn(c.category)->getTag(), 1);
            EXPECT_EQ(Bag_var, 2);
            EXPECT_EQ(file(d->bag), "Dressup_Bag2.png");
        } else {
            EXPECT_FALSE(worn(c.category)->isVisible());
            EXPECT_EQ(worn(c.category)->getTag(), -1);
            EXPECT_EQ(Glass_var, 1);
        }
    }
}

TEST_F(DressupLevel, ItemsThatGrowOrPulseCannotBeChosen) {
    enter();
    game.tap(d->categoryThumbs[kDress]);
    game.advance(0.45);  // item 1 is past 0.9 of its size but still growing
    // These two checks make sure that size alone would let the item be chosen, so that the running
    // action is what refuses the touch below.
    ASSERT_GT(item(kDress, 1)->getScaleX(), 0.9f);
    ASSERT_GT(item(kDress, 1)->getNumberOfRunningActions(), 0);
    game.tap(item(kDress, 1));
    EXPECT_FALSE(d->dressDone);
    EXPECT_EQ(Dress_var, 1);

    game.advance(1.0);
    game.tap(item(kDress, 2));
    EXPECT_EQ(Dress_var, 2);
    int sounds = effects("particle sound dress.mp3");
    game.advance(0.2);  // pulsing
    game.tap(item(kDress, 2));
    game.tap(item(kDress, 3));
    EXPECT_EQ(Dress_var, 3) << "another item is free to choose";
    // Two touches but one sound: item 3 made it, and the touch on the pulsing item 2 passed
    // without effect.
    EXPECT_EQ(effects("particle sound dress.mp3"), sounds + 1) << "the pulsing item was not chosen again";
    game.advance(0.7);
    // A pulse begun again from a half-grown size would end at the wrong scale, so the item must be
    // back at 1.0.
    EXPECT_NEAR(item(kDress, 2)->getScaleX(), 1.0f, 1e-4) << "the pulse ends at its own size";
}

TEST_F(DressupLevel, ACategoryButtonTouchNeverChoosesAnItemInTheSameTouch) {
    enter();
    open(kHair);
    Sprite* under = item(kHair, 1);
    under->setPosition(d->categoryThumbs[kShoes]->getPosition());  // a still item over the shoes button
    // Full size, idle and under the finger: the item could be chosen if the touch went on after
    // the category button had answered.
    ASSERT_EQ(under->getNumberOfRunningActions(), 0);
    ASSERT_TRUE(under->getBoundingBox().containsPoint(d->categoryThumbs[kShoes]->getPosition()));
    game.tap(d->categoryThumbs[kShoes]);
    EXPECT_EQ(d->selectedCategory, kShoes);
    EXPECT_FALSE(d->hairDone);
    EXPECT_EQ(Hair_var, 1);
    EXPECT_EQ(effects("particle sound dress.mp3"), 0);
}

// --- leaving ------------------------------------------------------------------------------------

TEST_F(DressupLevel, MenuButtonAndBackKeyLeaveAtOnceKeepingTheBannerSqueeze) {
    for (bool byKey : {false, true}) {
        Director::instance().settings().setFloat("adScaleRatio", 0.8f);
        enter();
        // The counts are taken after entering and before leaving, because the second pass runs in
        // the same harness and would otherwise include the first.
        int clicks = effects("click_btn.mp3");
        int ads = game.bridgeCalls().count("showFullscreenAd");
        game.clearLogs();
        if (byKey)
            game.key();
        else
            game.tap(d->menuButton);
        // A single frame is enough for the change of screen: leaving waits for no animation.
        game.frame();
        EXPECT_EQ(game.screenName(), "Level_screen") << (byKey ? "back key" : "menu button");
        EXPECT_FLOAT_EQ(game.scene()->getScaleY(), 0.8f) << "the level choice keeps clear of the banner";
        EXPECT_EQ(game.bridgeCalls().count("showFullscreenAd"), ads) << "and no full-screen ad on the way";
        EXPECT_EQ(effects("click_btn.mp3"), clicks + (byKey ? 0 : 1));
        // The back key is no touch, so it leaves no position line, just as it makes no click.
        EXPECT_EQ(game.logCount("Vec2("), byKey ? 0 : 1) << "the touch that leaves is logged too";
    }
}

TEST_F(DressupLevel, EveryTouchEndLogsItsBarePositionAndTheNextButtonIsNeverThere) {
    enter();
    game.tap(Vec2(300, 300));
    // Aims at the place of the next button, whose scale of 0 leaves nothing to hit; the touch is
    // logged but chooses nothing.
    game.tap(GameHarness::screenPoint(d->nextButton));
    game.advance(1.5);
    EXPECT_EQ(game.screenName(), "Dressup");
    EXPECT_FALSE(d->nextChosen);
    ASSERT_EQ(game.logCount("Vec2("), 2);
    // The log gives the touch in the level's own coordinates, which the squeezed layer shifts away
    // from 300, 300. The expected line is therefore built by the same conversion, rounded to two
    // decimals like the log.
    Vec2 p = d->convertToNodeSpace(Vec2(300, 300));
    char line[64];
    std::snprintf(line, sizeof line, "Vec2(%0.2f,%0.2f);", double(p.x), double(p.y));
    EXPECT_EQ(game.logCount(line), 1);
    EXPECT_EQ(game.logCount("pos["), 0);
}

TEST(DressupAssets, EveryListedNameIsInTheAssetFolder) {
    GameHarness game;
    std::vector<std::string> names;
    appendDressupAssetNames(names);
    // A few names are asked for outright, since the check of the files below would pass on an
    // empty or shortened list.
    for (const char* must : {"Dressup_Hair_9.png", "Dressup_Default_Hair3.png", "Dressup_Eyelash_0.png",
                             "Dressup_Glass10.png", "Makeup_Panel_Hair_10_3.png", "ToolComplete3.plist"})
        EXPECT_NE(std::find(names.begin(), names.end(), must), names.end()) << must;
    for (const std::string& n : names) EXPECT_TRUE(Files::exists(Files::assetPath(n))) << n;
}

}  // namespace
