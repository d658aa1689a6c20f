// Choosing items: what goes on the girl, what is stored, the sparkle, the swing and the sound,
// and the completion once every family has had a choice.
#include <cmath>

#include "tests/makeup/MakeupFixture.hpp"

using namespace engine;
using namespace makeup;

namespace {
// Looks at direct children only, so a success effect placed deeper in the tree would not be
// counted.
int successCount(const Node* layer) {
    int n = 0;
    for (const Node* c : layer->getChildren())
        if (c->label() == kSuccess) ++n;
    return n;
}
}  // namespace

// Families are chosen one after another in a single visit, with differing items so that a value
// stored in the wrong global would show. Necklace item 1 counts as well: a family is done through
// the act of choosing, whatever the item's number.
TEST_F(MakeupVisit, AFullLookIsStoredAndCompletesOnceWithinHalfASecond) {
    struct Pick {
        int family, item;
        int* global;
    } look[] = {{1, 4, &Hair_var},  {2, 6, &Eyeball_var}, {3, 2, &EyeLash_var}, {4, 9, &EyeShadow_var},
                {5, 3, &Blush_Var}, {6, 7, &Lips_var},    {7, 5, &Earing_var},  {8, 1, &necklash_var}};
    for (const Pick& p : look) {
        EXPECT_FALSE(view->levelComplete) << "before family " << p.family;
        openAndChoose(p.family, p.item);
        EXPECT_EQ(*p.global, p.item) << kFamily[p.family].name;
        EXPECT_TRUE(done(p.family)) << kFamily[p.family].name;
        if (p.family < 8) {
            // Longer than the 0.5 s between checks, so at least one check has run with the
            // families chosen so far. The last family is left out because completion is then due.
            game.advance(0.6);
            EXPECT_FALSE(view->levelComplete) << "seven families are not a look";
            EXPECT_EQ(view->successParticles, nullptr);
        }
    }
    EXPECT_EQ(game.audio().count(kChoiceSound), 8);
    EXPECT_EQ(game.logCount("hair is 4"), 1);

    game.advance(0.5);
    ASSERT_TRUE(view->levelComplete) << "the check runs every 0.5 s";
    ASSERT_NE(view->successParticles, nullptr);
    EXPECT_EQ(view->successParticles->getPosition(), Vec2(384, 512));
    EXPECT_EQ(view->successParticles->getLocalZOrder(), 300);
    EXPECT_GT(view->nextButton->getNumberOfRunningActions(), 0) << "the next button pulses";
    EXPECT_EQ(game.screenName(), "MakeupView") << "completion does not move on by itself";

    // More choices after completion make no second success.
    choose(8, 2);
    // Four more check periods, in which a check that was still running would add another success
    // effect.
    game.advance(2.0);
    EXPECT_EQ(necklash_var, 2);
    EXPECT_EQ(successCount(view), 1);
}

// Item k normally shows picture number k - 1, so blush item 3 is Makeup_Blush_2.png. Item 1 of
// hair and eyes is the girl's own instead: girl 2 gets Makeup_Hair_D2.png, at her own hair's place
// and not at the one for chosen hair.
TEST_F(MakeupVisit, ChosenItemsShowTheirPicturesAndSparkles) {
    struct Case {
        int character, family, before, item;  // before: an item chosen first (0: none)
        const char* picture;
        Vec2 at;           // the layer's place afterwards, where its picture is cropped around
        Vec2 sparkle;      // choiceSparkle, from that place
        bool secondCheek;  // secondSparkle 100 units right of the centre, choiceSparkle 100 left
    } cases[] = {
        {1, 1, 0, 5, "Makeup_Hair_4.png", kChosenHairAt, {0, 340}, false},
        {2, 1, 5, 1, "Makeup_Hair_D2.png", kOwnHairAt[2], {0, 340}, false},
        {3, 1, 5, 1, "Makeup_Hair_D3.png", kOwnHairAt[3], {0, 340}, false},
        {3, 2, 4, 1, "Default_Eyeball3.png", kFamilyLook[2].layerAt, {0, 0}, false},
        {1, 2, 0, 8, "Makeup_Eyeball7.png", kFamilyLook[2].layerAt, {0, 0}, false},
        {1, 3, 0, 1, "Makeup_Eyelash_0.png", kFamilyLook[3].layerAt, {0, 0}, false},
        {1, 4, 0, 2, "Makeup_Eyeshadow_1.png", kFamilyLook[4].layerAt, {0, 0}, false},
        {1, 6, 0, 1, "Makeup_Lips_0.png", kFamilyLook[6].layerAt, {0, 0}, false},
        {1, 5, 0, 3, "Makeup_Blush_2.png", kFamilyLook[5].layerAt, {-100, 0}, true},
        {1, 7, 0, 9, "Makeup_Earrings_8.png", kFamilyLook[7].layerAt, {0, 0}, false},
        {1, 8, 0, 4, "Makeup_Neckless_3.png", kFamilyLook[8].layerAt, {0, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kFamily[c.family].name) + " item " + std::to_string(c.item) + " girl " +
                     std::to_string(c.character));
        // A newly opened level for every case keeps the sparkles and choices of the last one from
        // passing as this one's.
        open(c.character);
        openFamily(c.family);
        // Where the expected picture is the girl's own, another item is put on first, so the test
        // sees her look come back and not merely stay.
        if (c.before) choose(c.family, c.before);
        choose(c.family, c.item);
        Sprite* l = layer(c.family);
        EXPECT_EQ(l->getFileName(), c.picture);
        EXPECT_TRUE(l->isVisible());
        EXPECT_NEAR(l->getPosition().x, c.at.x, 0.01);
        EXPECT_NEAR(l->getPosition().y, c.at.y, 0.01);
        EXPECT_EQ(*kFamily[c.family].selection, c.item);
        EXPECT_NEAR(view->choiceSparkle->getPosition().x, c.at.x + c.sparkle.x, 0.01);
        EXPECT_NEAR(view->choiceSparkle->getPosition().y, c.at.y + c.sparkle.y, 0.01);
        EXPECT_TRUE(view->choiceSparkle->isActive());
        if (c.secondCheek) {
            EXPECT_TRUE(view->secondSparkle->isActive());
            // The first sparkle sits at -100 and the second at +100 from the blush's place, which
            // makes 200 between them.
            EXPECT_NEAR(view->secondSparkle->getPosition().x - view->choiceSparkle->getPosition().x, 200, 0.01);
            EXPECT_NEAR(view->secondSparkle->getPosition().y, c.at.y, 0.01);
        } else {
            EXPECT_FALSE(view->secondSparkle->isActive()) << "only the blush sparkles on both cheeks";
        }
    }
}

TEST_F(MakeupVisit, TheChosenItemSwingsAndCannotBeChosenAgainUntilAnotherIs) {
    openFamily(6);
    choose(6, 9);
    Sprite* nine = item(6, 9);
    EXPECT_GT(nine->getNumberOfRunningActions(), 0);
    // The swing reaches 10 degrees either way (hair only 5, below).
    float lowest = 0, highest = 0;
    // 80 frames are about 1.3 s, time for the swing to reach both ends.
    for (int i = 0; i < 80; ++i) {
        game.frame();
        lowest = std::min(lowest, nine->getRotation());
        highest = std::max(highest, nine->getRotation());
    }
    EXPECT_NEAR(lowest, -10, 0.01);
    EXPECT_NEAR(highest, 10, 0.01);

    int sounds = game.audio().count(kChoiceSound);
    // The sparkle is stopped first: a choice would start it again, so finding it still inactive
    // proves that the tap was ignored.
    view->choiceSparkle->stopSystem();
    game.tap(GameHarness::screenPoint(nine));
    EXPECT_EQ(game.audio().count(kChoiceSound), sounds) << "the worn item does nothing";
    EXPECT_FALSE(view->choiceSparkle->isActive());

    // Items 9 and 2 are on pages 2 and 0, so this also pages the panel back, which is why item 9
    // ends at scale 0.
    choose(6, 2);
    EXPECT_EQ(Lips_var, 2);
    EXPECT_EQ(nine->getNumberOfRunningActions(), 0);
    EXPECT_EQ(nine->getRotation(), 0);
    EXPECT_EQ(nine->getScaleX(), 0) << "page 2 is away";
    EXPECT_GT(item(6, 2)->getNumberOfRunningActions(), 0);

    choose(6, 9);
    EXPECT_EQ(Lips_var, 9) << "after another item, the first can be chosen again";
    EXPECT_EQ(layer(6)->getFileName(), "Makeup_Lips_8.png");
    // One sound for item 2 and one for item 9 the second time; the ignored tap adds none.
    EXPECT_EQ(game.audio().count(kChoiceSound), sounds + 2);

    open();
    openFamily(1);
    choose(1, 2);
    highest = 0;
    for (int i = 0; i < 80; ++i) {
        game.frame();
        // The absolute value covers both directions, so one maximum is enough here.
        highest = std::max(highest, std::fabs(item(1, 2)->getRotation()));
    }
    EXPECT_NEAR(highest, 5, 0.01);
}

TEST_F(MakeupVisit, ACancelledTouchChoosesLikeALiftedOne) {
    openFamily(5);
    Vec2 at = GameHarness::screenPoint(item(5, 2));
    game.down(1, at);
    game.frame();
    game.cancel(1, at);
    game.frame();
    // The stored value and the visibility are the telling checks. The blush layer can carry
    // Makeup_Blush_1.png while still hidden, as the starting look of girl 2 shows, so the file
    // name alone would not prove a choice.
    EXPECT_EQ(Blush_Var, 2);
    EXPECT_TRUE(layer(5)->isVisible());
    EXPECT_EQ(layer(5)->getFileName(), "Makeup_Blush_1.png");
    EXPECT_EQ(game.audio().count(kChoiceSound), 1);
    EXPECT_EQ(game.logCount("bubble_pos[0]="), 1) << "and it is logged like one";
}

TEST_F(MakeupVisit, ItemsOfLaterPagesAndClosedPanelsCannotBeChosen) {
    // Nothing is open: touching where an item would be is an empty touch.
    Vec2 where = GameHarness::screenPoint(view->sidePanels[1], slotOf(1, 1));
    // The panel is closed, so the place is worked out from the panel and the slot instead of from
    // an item on screen.
    game.tap(where);
    EXPECT_EQ(Hair_var, 1);
    openFamily(1);
    // Item 4 stands where item 1 does, at scale 0 until the panel is paged: the touch finds item 1.
    game.tap(GameHarness::screenPoint(view->sidePanels[1], slotOf(1, 4)));
    EXPECT_EQ(Hair_var, 1);
    // Hair_var was 1 beforehand and cannot tell a choice of item 1 from no choice. The log can:
    // one entry means the second touch chose item 1 and the first, on the closed panel, chose
    // nothing.
    EXPECT_EQ(game.logCount("hair is 1"), 1);
    EXPECT_EQ(game.logCount("hair is 4"), 0);
    EXPECT_EQ(item(1, 4)->getNumberOfRunningActions(), 0);
}

TEST_F(MakeupVisit, AnEmptyTouchOnlyLogsItsPlace) {
    // A touch in the frame of creation is ignored, so that frame has to pass first.
    game.frame();
    game.tap(Vec2(384, 700));
    game.tap(Vec2(300, 650));
    // The number in brackets goes up with each logged touch, so two touches give one line for 0
    // and one for 1.
    EXPECT_EQ(game.logCount("bubble_pos[0]="), 1);
    EXPECT_EQ(game.logCount("bubble_pos[1]="), 1);
    EXPECT_EQ(game.audio().effects.size(), 0u);
    for (int f = 1; f <= kFamilies; ++f) EXPECT_FALSE(done(f));
}
