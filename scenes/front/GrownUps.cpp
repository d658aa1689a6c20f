/*
 * Shows a page of settings with music and effects switches, photo deletion, an about page and the
 * way back to the menu. init builds it all once, the about page hidden, and later calls only
 * change pictures, words and visibility. Touches and the back key go to the topmost thing showing:
 * the confirm card, then the about page, then the main page. The switches change the audio, store
 * the setting and refresh through showSwitches. Deleting all photos passes from askDeleteAll
 * through the confirm card to deleteAllPhotos, which reports in photosNote.
 */
#include "scenes/front/GrownUps.hpp"

#include <algorithm>
#include <sstream>

#include "common/Helpers.hpp"
#include "common/PhotoWall.hpp"
#include "common/WallLook.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "core/Strings.hpp"
#include "core/Switches.hpp"
#include "scenes/front/FrontLayout.hpp"
#include "scenes/front/GrownUpsLook.hpp"

#ifndef POMELUNE_VERSION
// A build that defines no version shows 0 in the about page's version line.
#define POMELUNE_VERSION "0"
#endif

using namespace engine;
using namespace front;

namespace {
constexpr float kTouchDelay = 0.3f;
const Colour4 kInk = kTextInk;
const Colour4 kTitleInk{255, 79, 154, 255};
const Colour4 kWhite{255, 255, 255, 255};
// The rows, top down: the switches, the photos' two buttons and what came of them, the rest.
constexpr float kTitleY = 930, kMusicY = 790, kEffectsY = 640, kPhotosY = 504, kPhotosNoteY = 412;
// Both lie 162 from the middle of the page: 384 - 162 = 222 and 384 + 162 = 546.
constexpr float kDeleteOneX = 222, kDeleteAllX = 546;
// Higher than the about page's 10, so the question is drawn above everything this screen adds.
constexpr int kConfirmZ = 20;
constexpr float kAboutY = 330, kBackY = 190;
constexpr float kLabelX = 84, kStateX = 468, kSwitchX = 612;

// The words go in at z 2, over row and button pictures at 1. A maxHeight of 0 or less sets no
// height limit.
Label* addText(Node* parent, const std::string& words, float size, float width, Vec2 at, Colour4 ink, float maxHeight) {
    Label* l = Label::create(words, kTextFont, size, width);
    l->setPosition(at);
    l->setColour(ink);
    if (maxHeight > 0) l->setMaxHeight(maxHeight);
    parent->addChild(l, 2);
    return l;
}
}  // namespace

std::vector<std::string> licenceLines(const std::string& copyrightFile) {
    std::vector<std::string> out;
    // The added newlines guarantee a blank line at the end, so the last stanza is flushed like the
    // others.
    std::istringstream in(copyrightFile + "\n\n");
    std::string line, field, files, copyright, licence;
    auto flush = [&] {
        // A stanza lacking Files or License, such as the file's header or a licence's full text,
        // yields no line.
        if (!files.empty() && !licence.empty()) {
            std::string l = (copyright.empty() ? std::string() : "\u00a9 " + copyright + " \u00b7 ") + licence;
            if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
        }
        files.clear();
        copyright.clear();
        licence.clear();
        field.clear();
    };
    while (std::getline(in, line)) {
        // With Windows line ends a blank line would still hold '\r', fail the blank test below and
        // run two stanzas together.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) {
            flush();
            continue;
        }
        if (line[0] == ' ' || line[0] == '\t') continue;  // a continuation: only first lines show
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        field = line.substr(0, colon);
        // Skips the padding after the colon. A field with nothing on its first line gives an empty
        // value, which flush treats as absent.
        size_t start = line.find_first_not_of(" \t", colon + 1);
        std::string value = start == std::string::npos ? "" : line.substr(start);
        if (field == "Files") files = value;
        if (field == "Copyright") copyright = value;
        if (field == "License") licence = value;
    }
    return out;
}

Scene* GrownUps::createScene() { return createGameScene<GrownUps>(true); }
GrownUps* GrownUps::create() { return createGameLayer<GrownUps>(); }

bool GrownUps::init() {
    if (!GameLayer::init()) return false;
    // Not squeezed for the tall screen as the play screens are: this is a page of words, and words
    // must keep their shape.
    bg = Sprite::create(kGrownUpsBackdrop);
    bg->setPosition(384, 512);
    addChild(bg, 0);
    title = addText(this, text("grownups.title"), 56, 640, Vec2(384, kTitleY), kTitleInk, 80);
    addRow(kMusicY, "grownups.music", musicSwitch, musicLabel, musicState, kGrownUpsMusicOn);
    addRow(kEffectsY, "grownups.effects", effectsSwitch, effectsLabel, effectsState, kGrownUpsEffectsOn);
    deleteOneBtn = addPhotoButton(kDeleteOneX, "photos.deleteOne");
    deleteAllBtn = addPhotoButton(kDeleteAllX, "photos.deleteAll");
    photosNote = addText(this, "", 24, 640, Vec2(384, kPhotosNoteY), kInk, 46);
    aboutBtn = addButton(this, kAboutY, "grownups.about");
    backBtn = addButton(this, kBackY, "grownups.back");
    // Both rows were built with the "on" picture and an empty state, so this has to follow them to
    // show the real settings.
    showSwitches();
    buildAbout();
    registerTouchesAfter(kTouchDelay);
    return true;
}

// Hands the new nodes back through the reference parameters, so the caller's members point at them
// for showSwitches and the touch tests.
void GrownUps::addRow(float y, const char* key, Sprite*& sw, Label*& label, Label*& state, const char* picture) {
    Sprite* row = Sprite::create(kGrownUpsRow);
    row->setPosition(384, y);
    addChild(row, 1);
    label = addText(this, text(key), 40, 330, Vec2(kLabelX, y), kInk, 96);
    state = addText(this, "", 32, 110, Vec2(kStateX, y), kInk, 44);
    // Anchored at its left edge, so labels of any length start at kLabelX; the 330 width limit
    // ends them by 84 + 330 = 414, about where the state's column begins.
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setCentred(false);
    sw = Sprite::create(picture);
    sw->setPosition(kSwitchX, y);
    addChild(sw, 2);
}

Sprite* GrownUps::addButton(Node* parent, float y, const char* key) {
    Sprite* b = Sprite::create(kGrownUpsButton);
    b->setPosition(384, y);
    parent->addChild(b, 1);
    // The words ride on the button, so they pulse with it.
    Label* l = Label::create(text(key), kTextFont, 38, float(kGrownUpsButtonWidth - 60));
    // Leaves 20 free above and below the words, as the width limit leaves 30 at either side.
    l->setMaxHeight(float(kGrownUpsButtonHeight - 40));
    l->setColour(kWhite);
    // A child's position counts from its parent's bottom left corner, so half the size is the
    // middle; the 3 lifts the words slightly.
    l->setPosition(float(kGrownUpsButtonWidth) / 2, float(kGrownUpsButtonHeight) / 2 + 3);
    b->addChild(l, 1);
    return b;
}

Sprite* GrownUps::addPhotoButton(float x, const char* key) {
    // The rose of a delete, as on the wall and the card that asks.
    Sprite* b = Sprite::create(look::kGalleryYes);
    b->setPosition(x, kPhotosY);
    addChild(b, 1);
    Label* l = Label::create(text(key), kTextFont, 32, float(look::kGalleryAnswerWidth - 36));
    l->setMaxHeight(float(look::kGalleryAnswerHeight - 28));
    l->setColour(kWhite);
    l->setPosition(float(look::kGalleryAnswerWidth) / 2, float(look::kGalleryAnswerHeight) / 2 + 4);
    b->addChild(l, 1);
    return b;
}

// Called once from init. The page is a plain node at the origin holding card, texts and button, so
// one visibility flag shows or hides them together.
void GrownUps::buildAbout() {
    aboutPage = Node::create();
    aboutPage->setVisible(false);
    addChild(aboutPage, 10);
    Sprite* card = Sprite::create(kGrownUpsAboutCard);
    card->setPosition(384, 512);
    aboutPage->addChild(card, 0);
    std::string licences, why;
    std::string shown;
    if (Files::readFile(Files::assetPath(kLicencesFile), licences, 1u << 20, &why)) {
        for (const std::string& l : licenceLines(licences)) shown += (shown.empty() ? "" : "\n") + l;
    } else {
        // A failed read does not stop the page: `shown` stays empty and only the list under the
        // licences heading is blank.
        log("pomelune: cannot read \"%s\" (%s): the about page lists no licences", kLicencesFile, why.c_str());
    }
    // Top to bottom, with y the middle of each text. The licence list may be 210 high around 322,
    // so it stays between 427 and 217, under its heading and over the back button.
    struct Piece {
        std::string words;
        float size, y, maxHeight;
        Colour4 ink;
    } pieces[] = {
        {text("about.title"), 46, 932, 64, kTitleInk},
        {text("about.collects"), 27, 820, 130, kInk},
        {text("about.network"), 27, 668, 150, kInk},
        {text("about.ads"), 27, 560, 44, kInk},
        {textWith("about.version", {POMELUNE_VERSION}), 27, 510, 40, kInk},
        {text("about.licences"), 32, 452, 44, kTitleInk},
        {shown, 19, 322, 210, kInk},
    };
    for (const Piece& p : pieces)
        aboutTexts.push_back(addText(aboutPage, p.words, p.size, 620, Vec2(384, p.y), p.ink, p.maxHeight));
    aboutBack = addButton(aboutPage, 124, "grownups.back");
}

// Redraws pictures and words from the live state, `sound` and the audio's mute flag, and keeps no
// copy of its own. Whatever changes either must call it afterwards.
void GrownUps::showSwitches() {
    musicSwitch->setTexture(sound ? kGrownUpsMusicOn : kGrownUpsMusicOff);
    bool effects = !Director::instance().audio().effectsMuted();
    effectsSwitch->setTexture(effects ? kGrownUpsEffectsOn : kGrownUpsEffectsOff);
    musicState->setString(text(sound ? "grownups.on" : "grownups.off"));
    effectsState->setString(text(effects ? "grownups.on" : "grownups.off"));
}

void GrownUps::switchMusic() {
    // The same switch as the menu's sound button.
    sound = sound ? 0 : 1;
    // Music is silenced by its volume and not stopped, so switching it on needs no restart here.
    Director::instance().audio().setBackgroundMusicVolume(sound ? 1.0f : 0.0f);
    keepSwitch(kSoundKey, sound != 0);
    showSwitches();
}

void GrownUps::switchEffects() {
    Audio& audio = Director::instance().audio();
    audio.setEffectsMuted(!audio.effectsMuted());
    // Stores "effects on", the opposite of the mute flag, read back after the change: muted
    // effects become unmuted and true is kept.
    keepSwitch(kEffectsKey, !audio.effectsMuted());
    showSwitches();
}

bool GrownUps::aboutShown() const { return aboutPage->isVisible(); }

void GrownUps::showAbout(bool shown) { aboutPage->setVisible(shown); }

void GrownUps::Redirect() { replace(makeMainMenuScene()); }

void GrownUps::openWallForDeleting() {
    // Set before makeGalleryScene runs, so the flag already stands while the wall is being built.
    galleryForGrownUps = true;
    replace(makeGalleryScene());
}

// Deletes nothing itself. With no photos it only writes the note; one photo has its own wording,
// and more put their number in the question. The deletion is handed to the card as the action to
// run.
void GrownUps::askDeleteAll() {
    size_t count = wall::listPhotos(wall::lookFolder(gameConfig().picturesFolder)).size();
    if (count == 0) {
        photosNote->setString(text("photos.none"));
        return;
    }
    std::string question = count == 1 ? text("photos.askOnly") : textWith("photos.askAll", {std::to_string(count)});
    confirm.show(this, kConfirmZ, question, text("photos.yes"), text("photos.no"), [this] { deleteAllPhotos(); });
}

// Lists the folder afresh instead of relying on the count in the question, so it works on what is
// there when the answer comes. A photo that cannot be deleted is logged and counted, and the loop
// goes on to the rest.
void GrownUps::deleteAllPhotos() {
    const std::string folder = wall::lookFolder(gameConfig().picturesFolder);
    const std::string cache = Files::savingDisabled() ? "" : wall::thumbnailFolder(Files::writablePath());
    int kept = 0;
    std::string lastWhy;
    for (const wall::Photo& photo : wall::listPhotos(folder)) {
        std::string why;
        if (wall::deletePhoto(folder, cache, photo, why)) continue;
        ++kept;
        lastWhy = why;
        log("pomelune: the photo wall keeps \"%s\": it cannot be deleted (%s)", photo.name.c_str(), why.c_str());
    }
    if (kept == 0) {
        photosNote->setString(text("photos.allDeleted"));
    } else {
        // Only the last failure's reason fits in the note. If two of five photos fail, it gives 2
        // and the second one's reason; the log has both.
        photosNote->setString(kept == 1 ? textWith("photos.oneOfAllKept", {lastWhy})
                                        : textWith("photos.someKept", {std::to_string(kept), lastWhy}));
    }
}

bool GrownUps::onTouchBegan(Touch*, Event*) {
    // The about page sits at the layer's origin, unscaled: its buttons' boxes are the layer's too.
    auto hit = [this](Node* n) { return n->getBoundingBox().containsPoint(touchPoint); };
    // While the card is up it takes every touch, so nothing beneath it can be pressed.
    if (confirm.shown()) {
        confirm.touch(touchPoint);
        return true;
    }
    if (aboutShown()) {
        if (hit(aboutBack)) {
            TapSound();
            showAbout(false);
        }
        // Touches beside the button end here too, or they would reach the main page's buttons
        // hidden under the about page.
        return true;
    }
    if (hit(musicSwitch)) {
        switchMusic();
        TapSound();
    } else if (hit(effectsSwitch)) {
        switchEffects();
        // Heard only once the effects are back on.
        TapSound();
    } else if (hit(deleteOneBtn)) {
        TapSound();
        deleteOneBtn->runAction(pulseTo(0.9f));
        openWallForDeleting();
    } else if (hit(deleteAllBtn)) {
        TapSound();
        deleteAllBtn->runAction(pulseTo(0.9f));
        askDeleteAll();
    } else if (hit(aboutBtn)) {
        TapSound();
        aboutBtn->runAction(pulseTo(0.9f));
        showAbout(true);
    } else if (hit(backBtn)) {
        TapSound();
        backBtn->runAction(pulseTo(0.9f));
        Redirect();
    }
    return true;
}

// Peels off one thing per press: an open question is answered no, an open about page is closed,
// and only then does the key leave. From the about page the menu is thus two presses away.
void GrownUps::onBackKey() {
    if (confirm.shown()) {
        confirm.answer(false);
        return;
    }
    if (aboutShown()) {
        showAbout(false);
        return;
    }
    Redirect();
}
