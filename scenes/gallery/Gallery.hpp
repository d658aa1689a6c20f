// The photo wall: the looks a child kept with the camera, newest first, as cards on a pin board,
// nine to a page. A swipe or the arrows turn the page; a tap shows one look large, where a swipe or
// the arrows go to the next or the one before, and a grown-up can share it. Back goes from a large look to the wall and
// from the wall to the menu. An empty wall shows a picture of the camera filling a frame.
//
// Opened from the grown-ups' corner, the same wall is a grown-up's: a look shown large has a delete
// button, which asks first and then puts the look into the desktop's trash (in a browser, out of
// its storage); Back from that wall goes to the corner. The child's wall has no delete.
//
// Only the page shown and the pages on either side have their small copies in memory; they are
// read (or made, and kept in the data folder) on the engine's picture worker, never here.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/ConfirmCard.hpp"
#include "common/PhotoWall.hpp"
#include "core/ScenePattern.hpp"

class Gallery : public GameLayer {
public:
    static engine::Scene* createScene();
    static Gallery* create();
    Gallery() : GameLayer("Gallery", PositionLog::None, HoldOff::None) {}
    ~Gallery() override;
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    // Looks on a page of the wall.
    static constexpr int kPerPage = 9;
    int pages() const;
    // Shows page p of the wall (clamped) and asks for what it and its neighbours need.
    void showPage(int p);
    // Shows look i of `photos` large (clamped); -1 goes back to the wall.
    void showLarge(int i);
    // Back to the menu (to the grown-ups' corner from a grown-up's wall).
    void Redirect();
    // A grown-up's delete of the look shown large: asks, and on a yes deleteShown().
    void askDelete();
    // Deletes the look shown large; the wall shows the rest at once. A look that cannot go stays,
    // and the screen and the log say why. False then.
    bool deleteShown();

    // The texture names a look has on the wall and large.
    static std::string thumbnailTexture(const std::string& photo);
    static std::string largeTexture(const std::string& photo);

    std::vector<wall::Photo> photos;  // newest first
    int page = 0;
    int shown = -1;        // the look shown large, -1 on the wall
    bool grownUp = false;  // opened from the grown-ups' corner: looks can be deleted

    engine::Sprite* bg = nullptr;
    engine::Sprite* backBtn = nullptr;
    engine::Sprite* prevBtn = nullptr;
    engine::Sprite* nextBtn = nullptr;
    engine::Sprite* shareBtn = nullptr;   // on a look shown large only
    engine::Sprite* deleteBtn = nullptr;  // on a look shown large, on a grown-up's wall only
    engine::Label* hint = nullptr;        // a grown-up's wall: what to tap to delete
    engine::Label* note = nullptr;        // why a look could not be deleted
    ConfirmCard confirm;
    engine::Sprite* emptyWall = nullptr;
    engine::Sprite* shade = nullptr;
    engine::Sprite* large = nullptr;        // the look shown large (its small copy until the whole one is in)
    std::vector<engine::Sprite*> cards;     // the page's cards, one per place
    std::vector<engine::Sprite*> pictures;  // the page's looks on them, null while on the way
    // Looks whose small or whole picture is held in memory, by look name.
    std::set<std::string> thumbnailsHeld, largeHeld;

private:
    // Where a picture made on the worker is handed back: cleared when the wall goes, so a picture
    // that arrives later is let go.
    struct Link {
        Gallery* screen = nullptr;
    };
    std::shared_ptr<Link> link_;
    std::string folder_, cache_;
    std::set<std::string> thumbnailsAsked_, largeAsked_;
    engine::Vec2 touchStart_;

    void ask(const wall::Photo& photo, bool whole);
    void pictureReady(const std::string& name, bool whole, std::shared_ptr<engine::Image> picture,
                      const std::string& why);
    // Holds the small copies of the page shown and its neighbours, lets go of the rest.
    void keepNear();
    void keepNearLarge();
    void layOutPage();
    void updateArrows();
    void step(int by);
    bool hit(engine::Sprite* s) const;
    void press(engine::Sprite* s);
    int indexOf(const std::string& name) const;
};
