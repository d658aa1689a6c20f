#include "scenes/gallery/Gallery.hpp"

#include <algorithm>
#include <cmath>

#include "common/Helpers.hpp"
#include "common/ParentGate.hpp"
#include "common/WallLook.hpp"
#include "core/AssetNames.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "core/Strings.hpp"
#include "platform/Bridge.hpp"

using namespace engine;

namespace {

// Three columns of three cards; the back button above the left column, the arrows below.
constexpr float kColumnX[] = {144, 384, 624};
constexpr float kRowY[] = {760, 510, 260};
const Vec2 kBackAt{76, 956};
const Vec2 kPrevAt{90, 70};
const Vec2 kNextAt{678, 70};
const Vec2 kShareAt{692, 956};
const Vec2 kDeleteAt{384, 956};
const Vec2 kHintAt{384, 956};
const Vec2 kNoteAt{384, 90};
const Colour4 kInk = kTextInk;
const Colour4 kWhite{255, 255, 255, 255};
const Vec2 kEmptyAt{384, 520};
// A look shown large fits in this box.
const Vec2 kLargeAt{384, 515};
constexpr float kLargeWidth = 560, kLargeHeight = 740;
constexpr int kShadeZ = 50, kLargeZ = 51, kButtonZ = 60, kPictureZ = 2, kConfirmZ = 70;
constexpr float kSwipe = 60;  // a finger that travels this far sideways turns the page
constexpr float kSquash = 0.85f;
constexpr float kPulse = 0.85f;

const char* kPrefix = "Gallery_photo_";
const char* kLargePrefix = "Gallery_photo_large_";

Sprite* addPicture(Node* parent, const char* file, Vec2 at, int z) {
    Sprite* s = Sprite::create(file);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

// A button in reach (scale 1) or out of it (scale 0, an empty box). A press's pulse still running
// would scale a button put out of reach back when it ends, so it stops; one kept in reach pulses on.
void reach(Sprite* s, bool inReach) {
    if (inReach && s->getNumberOfRunningActions() > 0) return;
    s->stopAllActions();
    s->setScale(inReach ? 1.0f : 0.0f);
}

// The scale that fits a w x h picture in the box.
float fit(float w, float h, float boxW, float boxH) {
    if (w <= 0 || h <= 0) return 1;
    return std::min(boxW / w, boxH / h);
}

}  // namespace

Scene* Gallery::createScene() { return createGameScene<Gallery>(true); }
Gallery* Gallery::create() { return createGameLayer<Gallery>(); }

std::string Gallery::thumbnailTexture(const std::string& photo) { return kPrefix + photo; }
std::string Gallery::largeTexture(const std::string& photo) { return kLargePrefix + photo; }

Gallery::~Gallery() {
    if (link_) link_->screen = nullptr;
    // The cache holds what the wall showed until the next scene trims it: let go of it now.
    TextureCache& cache = Director::instance().textures();
    for (const std::string& n : thumbnailsHeld) cache.forget(thumbnailTexture(n));
    for (const std::string& n : largeHeld) cache.forget(largeTexture(n));
}

bool Gallery::init() {
    if (!GameLayer::init()) return false;
    link_ = std::make_shared<Link>();
    link_->screen = this;
    // The corner's word holds for this opening only: the next wall the menu opens is the child's.
    grownUp = galleryForGrownUps;
    galleryForGrownUps = false;
    folder_ = wall::lookFolder(gameConfig().picturesFolder);
    if (!Files::savingDisabled()) cache_ = wall::thumbnailFolder(Files::writablePath());
    photos = wall::listPhotos(folder_);

    bg = addPicture(this, look::kGalleryBackground, Vec2(384, 512), 0);
    emptyWall = addPicture(this, look::kGalleryEmpty, kEmptyAt, 1);
    for (int i = 0; i < kPerPage; ++i) {
        cards.push_back(addPicture(this, look::kGalleryCard, Vec2(kColumnX[i % 3], kRowY[i / 3]), 1));
        pictures.push_back(nullptr);
    }
    shade = addPicture(this, look::kGalleryShade, Vec2(384, 512), kShadeZ);
    Size s = shade->getContentSize();
    if (s.width > 0 && s.height > 0) shade->setScale(1400 / s.width, 1600 / s.height);
    shade->setVisible(false);
    backBtn = addPicture(this, look::kGalleryBack, kBackAt, kButtonZ);
    prevBtn = addPicture(this, look::kGalleryArrow, kPrevAt, kButtonZ);
    prevBtn->setFlippedX(true);
    nextBtn = addPicture(this, look::kGalleryArrow, kNextAt, kButtonZ);
    shareBtn = addPicture(this, look::kGalleryShare, kShareAt, kButtonZ);
    shareBtn->setScale(0);
    for (Sprite* button : {backBtn, prevBtn, nextBtn, shareBtn}) keepRound(button);
    if (grownUp) {
        deleteBtn = addPicture(this, look::kGalleryDelete, kDeleteAt, kButtonZ);
        keepRound(deleteBtn);
        deleteBtn->setScale(0);
        hint = Label::create(text("photos.pick"), kTextFont, 30, 420);
        hint->setMaxHeight(110);
        hint->setColour(kInk);
        hint->setPosition(kHintAt);
        addChild(hint, kButtonZ);
        note = Label::create("", kTextFont, 26, 420);
        note->setMaxHeight(130);
        note->setColour(kWhite);
        note->setPosition(kNoteAt);
        addChild(note, kButtonZ);
    }

    if (isIphone5) setScaleY(kSquash);
    showPage(0);
    registerTouchesAfter(0);
    return true;
}

int Gallery::pages() const { return std::max(1, int((photos.size() + kPerPage - 1) / kPerPage)); }

int Gallery::indexOf(const std::string& name) const {
    for (size_t i = 0; i < photos.size(); ++i)
        if (photos[i].name == name) return int(i);
    return -1;
}

void Gallery::ask(const wall::Photo& photo, bool whole) {
    std::set<std::string>& asked = whole ? largeAsked_ : thumbnailsAsked_;
    if (!asked.insert(photo.name).second) return;
    std::shared_ptr<Link> link = link_;
    std::string folder = folder_, cache = cache_;
    // Read, checked, decoded (and for the wall made small and kept) on the picture worker; only
    // handing the pixels to the screen is left for the main thread.
    Director::instance().textures().prefetcher().post([link, photo, folder, cache, whole] {
        auto picture = std::make_shared<Image>();
        std::string why, note;
        bool ok = whole ? wall::readPhoto(folder, photo, *picture, why)
                        : wall::thumbnail(folder, cache, photo, look::kThumbWidth, look::kThumbHeight, *picture, why,
                                          nullptr, &note);
        if (!ok) picture.reset();
        Director::instance().runOnMainThread([link, name = photo.name, whole, picture, why, note] {
            if (!note.empty()) log("pomelune: %s", note.c_str());
            if (link->screen) link->screen->pictureReady(name, whole, picture, why);
        });
    });
}

void Gallery::pictureReady(const std::string& name, bool whole, std::shared_ptr<Image> picture,
                           const std::string& why) {
    (whole ? largeAsked_ : thumbnailsAsked_).erase(name);
    int index = indexOf(name);
    if (index < 0) return;
    if (!picture) {
        // A look that cannot be shown leaves the wall, said once.
        log("pomelune: the photo wall skips \"%s\" (%s)", name.c_str(), why.c_str());
        photos.erase(photos.begin() + index);
        if (shown >= 0) {
            showLarge(std::min(shown, int(photos.size()) - 1));
        } else {
            showPage(page);
        }
        return;
    }
    TextureCache& cache = Director::instance().textures();
    if (whole) {
        // Only the look shown large and its two neighbours.
        if (shown < 0 || std::abs(index - shown) > 1) return;
        cache.addPicture(largeTexture(name), *picture);
        largeHeld.insert(name);
        if (index == shown) showLarge(shown);
        return;
    }
    int first = (page - 1) * kPerPage, last = (page + 2) * kPerPage - 1;
    if (index < first || index > last) return;  // the wall has moved on since it asked
    cache.addPicture(thumbnailTexture(name), *picture);
    thumbnailsHeld.insert(name);
    if (index / kPerPage == page) layOutPage();
    if (shown == index && large && large->getTexture() && large->getTexture()->name() != largeTexture(name))
        showLarge(shown);
}

void Gallery::keepNear() {
    TextureCache& cache = Director::instance().textures();
    int first = std::max(0, (page - 1) * kPerPage);
    int last = std::min(int(photos.size()), (page + 2) * kPerPage);
    std::set<std::string> near;
    // The page shown first, so its looks come before its neighbours'.
    for (int i = page * kPerPage; i < std::min(last, (page + 1) * kPerPage); ++i)
        if (!thumbnailsHeld.count(photos[i].name)) ask(photos[i], false);
    for (int i = first; i < last; ++i) {
        near.insert(photos[i].name);
        if (!thumbnailsHeld.count(photos[i].name)) ask(photos[i], false);
    }
    for (auto it = thumbnailsHeld.begin(); it != thumbnailsHeld.end();) {
        if (near.count(*it) || (shown >= 0 && shown < int(photos.size()) && photos[shown].name == *it)) {
            ++it;
            continue;
        }
        cache.forget(thumbnailTexture(*it));
        it = thumbnailsHeld.erase(it);
    }
}

void Gallery::keepNearLarge() {
    TextureCache& cache = Director::instance().textures();
    std::set<std::string> near;
    if (shown >= 0)
        for (int i = std::max(0, shown - 1); i <= std::min(int(photos.size()) - 1, shown + 1); ++i) {
            near.insert(photos[i].name);
            if (!largeHeld.count(photos[i].name)) ask(photos[i], true);
        }
    for (auto it = largeHeld.begin(); it != largeHeld.end();) {
        if (near.count(*it)) {
            ++it;
            continue;
        }
        cache.forget(largeTexture(*it));
        it = largeHeld.erase(it);
    }
}

void Gallery::layOutPage() {
    TextureCache& cache = Director::instance().textures();
    emptyWall->setVisible(photos.empty());
    for (int slot = 0; slot < kPerPage; ++slot) {
        int index = page * kPerPage + slot;
        bool used = index < int(photos.size());
        // A card off the page is hidden by scale 0, so no touch can land on it.
        cards[slot]->setScale(used ? 1.0f : 0.0f);
        cards[slot]->setVisible(used);
        Texture* t = used && thumbnailsHeld.count(photos[index].name) ? cache.find(thumbnailTexture(photos[index].name))
                                                                      : nullptr;
        Sprite*& p = pictures[slot];
        if (!t) {
            if (p) p->removeFromParent();
            p = nullptr;
            continue;
        }
        if (p && p->getTexture() == t) continue;
        if (p) p->removeFromParent();
        p = Sprite::createWithTexture(t);
        p->setPosition(cards[slot]->getPosition());
        // A look smaller than the box is shown at the box's size.
        p->setScale(fit(float(t->width()), float(t->height()), look::kThumbWidth, look::kThumbHeight));
        addChild(p, kPictureZ);
    }
    updateArrows();
}

void Gallery::updateArrows() {
    bool hasPrev = shown >= 0 ? shown > 0 : page > 0;
    bool hasNext = shown >= 0 ? shown + 1 < int(photos.size()) : page + 1 < pages();
    reach(prevBtn, hasPrev);
    reach(nextBtn, hasNext);
}

void Gallery::showPage(int p) {
    page = std::clamp(p, 0, pages() - 1);
    keepNear();
    layOutPage();
}

void Gallery::showLarge(int i) {
    if (i < 0 || photos.empty()) {
        shown = -1;
        if (large) large->removeFromParent();
        large = nullptr;
        shade->setVisible(false);
        reach(shareBtn, false);
        if (grownUp) {
            reach(deleteBtn, false);
            hint->setVisible(true);
            note->setString("");
        }
        keepNearLarge();
        showPage(page);
        return;
    }
    int shownBefore = shown;
    shown = std::clamp(i, 0, int(photos.size()) - 1);
    // The wall follows, so Back lands on the page of the look seen last.
    if (shown / kPerPage != page) showPage(shown / kPerPage);
    shade->setVisible(true);
    reach(shareBtn, true);
    if (grownUp) {
        reach(deleteBtn, true);
        hint->setVisible(false);
        if (shown != shownBefore) note->setString("");
    }
    keepNearLarge();
    TextureCache& cache = Director::instance().textures();
    const std::string& name = photos[shown].name;
    // The whole look once it is in; its small copy, stretched, until then.
    Texture* t = largeHeld.count(name) ? cache.find(largeTexture(name)) : nullptr;
    if (!t && thumbnailsHeld.count(name)) t = cache.find(thumbnailTexture(name));
    if (!t) {
        ask(photos[shown], false);
        t = cache.find(look::kGalleryCard) ? cache.find(look::kGalleryCard) : cache.addImage(look::kGalleryCard);
    }
    if (!large || large->getTexture() != t) {
        if (large) large->removeFromParent();
        large = Sprite::createWithTexture(t);
        large->setPosition(kLargeAt);
        addChild(large, kLargeZ);
    }
    large->setScale(fit(float(t->width()), float(t->height()), kLargeWidth, kLargeHeight));
    updateArrows();
}

void Gallery::step(int by) {
    if (shown >= 0) {
        int next = shown + by;
        if (next >= 0 && next < int(photos.size())) showLarge(next);
    } else {
        int next = page + by;
        if (next >= 0 && next < pages()) showPage(next);
    }
}

void Gallery::Redirect() { replace(grownUp ? makeGrownUpsScene() : makeMainMenuScene()); }

void Gallery::askDelete() {
    if (!grownUp || shown < 0) return;
    confirm.show(this, kConfirmZ, text("photos.askOne"), text("photos.yes"), text("photos.no"),
                 [this] { deleteShown(); });
}

bool Gallery::deleteShown() {
    if (!grownUp || shown < 0 || shown >= int(photos.size())) return false;
    const wall::Photo photo = photos[size_t(shown)];
    std::string why;
    if (!wall::deletePhoto(folder_, cache_, photo, why)) {
        log("pomelune: the photo wall keeps \"%s\": it cannot be deleted (%s)", photo.name.c_str(), why.c_str());
        note->setString(textWith("photos.oneKept", {why}));
        return false;
    }
    log("pomelune: the photo wall deleted \"%s\"", photo.name.c_str());
    note->setString("");
    photos.erase(photos.begin() + shown);
    // The next look takes its place; the wall, with what is left, when it was the last. The held
    // pictures of the look that went are let go as the wall and the large view keep what is near.
    if (photos.empty()) {
        showLarge(-1);
    } else {
        shown = std::min(shown, int(photos.size()) - 1);
        showPage(shown / kPerPage);
        showLarge(shown);
    }
    return true;
}

bool Gallery::hit(Sprite* s) const { return s && s->isVisible() && s->getBoundingBox().containsPoint(touchPoint); }

void Gallery::press(Sprite* s) {
    TapSound();
    s->stopAllActions();
    float sx = s->getScaleX(), sy = s->getScaleY();
    s->runAction(Sequence::create(ScaleTo::create(0.1, sx * kPulse, sy * kPulse), ScaleTo::create(0.1, sx, sy)));
}

bool Gallery::onTouchBegan(Touch*, Event*) {
    touchStart_ = touchPoint;
    return true;
}

void Gallery::onTouchEnded(Touch*, Event*) {
    // The grown-up's yes or no first: the wall waits behind the card.
    if (confirm.shown()) {
        confirm.touch(touchStart_);
        return;
    }
    Vec2 d{touchPoint.x - touchStart_.x, touchPoint.y - touchStart_.y};
    if (std::fabs(d.x) >= kSwipe && std::fabs(d.x) > std::fabs(d.y)) {
        // A finger pulled to the left brings what lies to the right.
        step(d.x < 0 ? 1 : -1);
        return;
    }
    // A tap: where the finger went down and came up again.
    touchPoint = touchStart_;
    if (hit(backBtn)) {
        press(backBtn);
        onBackKey();
    } else if (hit(prevBtn)) {
        press(prevBtn);
        step(-1);
    } else if (hit(nextBtn)) {
        press(nextBtn);
        step(1);
    } else if (shown >= 0 && hit(shareBtn)) {
        press(shareBtn);
        // The look leaves the game: a grown-up first, as for the menu's share.
        std::string path = folder_ + "/" + photos[size_t(shown)].name;
        askGrownUp([path] { bridge().shareImage(path); });
    } else if (shown >= 0 && grownUp && hit(deleteBtn)) {
        press(deleteBtn);
        askDelete();
    } else if (shown < 0) {
        for (int slot = 0; slot < kPerPage; ++slot)
            if (hit(cards[slot])) {
                TapSound();
                showLarge(page * kPerPage + slot);
                break;
            }
    }
}

void Gallery::onBackKey() {
    // Back from the grown-ups' gate to the look, not off the wall.
    if (closeParentGate()) return;
    if (confirm.shown()) {
        confirm.answer(false);
        return;
    }
    if (shown >= 0) {
        showLarge(-1);
        return;
    }
    Redirect();
}

void appendGalleryAssetNames(std::vector<std::string>& out) {
    for (const char* n : {look::kGalleryBackground, look::kGalleryBack, look::kGalleryArrow, look::kGalleryShare,
                          look::kGalleryCard, look::kGalleryEmpty, look::kGalleryShade, look::kGalleryDelete,
                          look::kGalleryConfirm, look::kGalleryYes, look::kGalleryNo})
        out.emplace_back(n);
}
