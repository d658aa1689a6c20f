// A player at the spa: picks tools from the bar and drags them over the face, with every position
// taken from the nodes on screen.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "core/SceneFactories.hpp"
#include "scenes/spa/SpaData.hpp"
#include "scenes/spa/SpaView.hpp"
#include "tests/support/Harness.hpp"

class SpaTest : public ::testing::Test {
public:
    explicit SpaTest(bool pixels = false) : game(options(pixels)) {
        SpaView::seedRandom(7);
        game.show(makeSpaScene());
        game.frame();  // the listeners come on the next frame
        spa = game.screen<SpaView>();
    }
    static GameHarness::Options options(bool pixels) {
        GameHarness::Options o;
        o.pixels = pixels;
        return o;
    }

    // A point of the level's own space on the screen, and a node's middle in the level's space.
    engine::Vec2 screen(engine::Vec2 levelPoint) const { return spa->convertToWorldSpace(levelPoint); }
    engine::Vec2 at(engine::Node* node) const { return spa->convertToNodeSpace(GameHarness::screenPoint(node)); }

    // Pages the bar there; the bar has five pages, so a page that never comes fails, not hangs.
    void goToPage(int page) {
        for (int turns = 0; spa->bottomPage != page && turns < 8; ++turns) {
            game.tap(spa->bottomPage < page ? spa->bottomNextArrow : spa->bottomPreviousArrow);
            game.advance(0.35);  // the hold-off and the slots growing
        }
        if (spa->bottomPage != page) ADD_FAILURE() << "the bar never came to page " << page;
    }
    // Finger down on a tool's slot (paging there first).
    void pick(int tool) {
        int slot = spa::kTools[tool].slot;
        goToPage(spa::pageOfSlot(slot));
        finger = GameHarness::screenPoint(spa->bottomTools[slot]);
        game.down(0, finger);
        game.frame();
    }
    void moveTo(engine::Vec2 levelPoint) {
        finger = screen(levelPoint);
        game.move(0, finger);
        game.frame();
    }
    void release() {
        game.up(0, finger);
        game.frame();
    }
    // Rubs back and forth around a point until done() or `limit` moves; returns the moves made.
    int rubAt(engine::Vec2 p, const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            moveTo(p + engine::Vec2(i % 2 ? 1.5f : -1.5f, 0));
            if (done()) return i;
        }
        return -1;
    }

    // --- the tasks, as a player does them ------------------------------------------------------
    engine::Vec2 touchForShampooOver(int bubble) { return at(spa->bubbles[bubble]) - spa::kShampooCopy; }
    int lather(int bubble = 3) {
        pick(1);
        int n = rubAt(
            touchForShampooOver(bubble), [&] { return spa->shampooDone; }, 100);
        release();
        return n;
    }
    // Sweeps the shower's spray over every bubble until the foam is rinsed (or `rounds` are over).
    void rinse(int rounds = 40) {
        pick(2);
        for (int r = 0; r < rounds && !spa->showerDone; ++r)
            for (int i = 1; i <= spa::kBubbleCount && !spa->showerDone; ++i)
                moveTo(at(spa->bubbles[i]) - spa::kShowerRinse + engine::Vec2(r % 2 ? 2.f : -2.f, 0));
        release();
    }
    // Wipes the towel over each drop, `upTo` drops dried at most.
    void dry(int tool, int upTo = 99) {
        pick(tool);
        int& dried = tool == 3 ? spa->towelDrops : spa->secondTowelDrops;
        for (int pass = 0; pass < 3; ++pass)
            for (int i = 1; i <= spa::kDropCount && dried < upTo; ++i)
                if (spa->drops[i]->getScaleX() > 0) moveTo(at(spa->drops[i]));
        release();
    }
    // The brush's last stamp lands 45 left of and 100 above where the finger came from.
    engine::Vec2 brushTouchFor(int marker) { return at(spa->maskMarkers[marker]) + engine::Vec2(45, -100); }
    void paintMarker(int marker) {
        engine::Vec2 p = brushTouchFor(marker);
        moveTo(p + engine::Vec2(3, 0));
        moveTo(p);
    }
    void paintMask() {
        pick(4);
        for (int m = 1; m <= 32 && !spa->maskDone; ++m) paintMarker(m);
        release();
    }
    engine::Vec2 maskShowerTouch() { return at(spa->mask) - spa::kShowerRinse; }
    int washMask() {
        pick(5);
        int n = rubAt(
            maskShowerTouch(), [&] { return spa->maskWashDone; }, 400);
        release();
        return n;
    }
    void layPad(int tool, int pad) {
        pick(tool);
        moveTo(at(spa->eyePads[pad]));
        release();
    }
    int steam() {
        pick(9);
        int n = rubAt(
            at(spa->faceArea), [&] { return spa->steamDone; }, 200);
        release();
        return n;
    }
    void removePimples() {
        pick(10);
        for (int i = 1; i <= spa::kPimpleCount && !spa->pimplesDone; ++i) moveTo(at(spa->pimples[i]) - spa::kPimpleTip);
        release();
    }
    // side -1 keeps the patch off the nose side of the left eye, +1 of the right eye, 0 centres it.
    void placePatch(engine::Sprite* circle, int side = 0) {
        pick(11);
        moveTo(at(circle) - spa::kPatchCopy + engine::Vec2(side * 30.0f, 0));
        release();
    }
    void placePatchAt(engine::Vec2 touch) {
        pick(11);
        moveTo(touch);
        release();
    }
    void pluck() {
        pick(13);
        for (int n = 1; n <= spa::kBrowHairs; ++n)
            for (engine::Sprite* h : {spa->browHairsLeft[n], spa->browHairsRight[n]})
                if (h->getTag() == spa::kHairOnFace) moveTo(at(h) - spa::kPluckerTip);
        release();
    }
    int shine(int tool) {
        pick(tool);
        bool& done = tool == 14 ? spa->shineDone : spa->secondShineDone;
        int n = rubAt(
            at(spa->faceArea) - spa::kWandCopy, [&] { return done; }, 120);
        release();
        return n;
    }

    // --- what the player sees and hears ---------------------------------------------------------
    bool eyesBlinking() const {
        return !spa->closedEyes->isVisible() && spa->closedEyes->getNumberOfRunningActions() > 0;
    }
    bool eyesShut() const { return spa->closedEyes->isVisible() && spa->closedEyes->getNumberOfRunningActions() == 0; }
    // The last effect played from this file, or null.
    const engine::RecordingAudio::Effect* lastEffect(const std::string& file) {
        const auto& fx = game.audio().effects;
        for (auto it = fx.rbegin(); it != fx.rend(); ++it)
            if (it->file == file) return &*it;
        return nullptr;
    }

    GameHarness game;
    SpaView* spa = nullptr;
    engine::Vec2 finger;
};
