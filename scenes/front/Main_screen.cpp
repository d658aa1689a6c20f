#include "scenes/front/Main_screen.hpp"

#include "common/Helpers.hpp"
#include "common/ParentGate.hpp"
#include "common/PhotoCapture.hpp"
#include "common/SceneMusic.hpp"
#include "common/WallLook.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "platform/Bridge.hpp"
#include "scenes/front/GrownUpsLook.hpp"

using namespace engine;
using namespace front;

namespace {
constexpr float kTouchDelay = 2.0f;
constexpr float kBannerDelay = 1.0f;
constexpr float kButtonPulse = 0.8f;
const Vec2 kGalleryAt{70, 505};
constexpr float kGalleryDelay = 0.5f;  // the pulse shows, then the wall
// The title loop runs as good as forever: the largest count our repeat takes.
constexpr unsigned kTitleLoops = 4294967294u;

// Rocks to `left` degrees, back, to `right`, back, `step` seconds each, forever.
RepeatForever* sway(float left, float right, double step) {
    return RepeatForever::create(Sequence::create(RotateTo::create(step, left), RotateTo::create(step, 0.0f),
                                                  RotateTo::create(step, right), RotateTo::create(step, 0.0f)));
}
}  // namespace

Scene* Main_screen::createScene() { return createGameScene<Main_screen>(true); }
Main_screen* Main_screen::create() { return createGameLayer<Main_screen>(); }

bool Main_screen::init() {
    if (!GameLayer::init()) return false;
    playSceneMusic("Main_screen");
    screenShift = isIphone5 ? kMenuShift : 0;

    bg = Sprite::create(kBackground);
    bg->setPosition(384, 512);
    addChild(bg, 0);

    bgParticle = ParticleSystem::create(kBackgroundParticles);
    bgParticle->setPosition(kMenuParticlesAt);
    addChild(bgParticle, 0);

    girls = Sprite::create(kMenuGirls);
    girls->setPosition(kMenuGirlsAt.x, kMenuGirlsAt.y - screenShift);
    addChild(girls, 0);

    addPlayButton();
    soundBtn = addSideButton(kSoundButton);
    moreBtn = addSideButton(kMoreGamesButton);
    shareBtn = addSideButton(kShareButton);
    addTitle();
    grownUpsBtn = Sprite::create(kMenuGrownUps);
    grownUpsBtn->setPosition(kMenuGrownUpsX, kMenuGrownUpsY);
    keepRound(grownUpsBtn);
    addChild(grownUpsBtn, 1);
    // The photo wall, on the left across from the side buttons, clear of the corners.
    galleryBtn = Sprite::create(look::kGalleryButton);
    galleryBtn->setPosition(kGalleryAt);
    keepRound(galleryBtn);
    addChild(galleryBtn, 1);
    galleryBtn->runAction(sway(-20, 20, 1.0));

    // Muted earlier (and back from the character choice): the switch shows it at once.
    if (sound == 0) {
        soundBtn->setTexture(kMenuSoundOff);
        Director::instance().audio().setBackgroundMusicVolume(0.0f);
    }
    if (isIphone5) setScaleY(0.85f);
    scheduleOnce([this] { addCall(); }, kBannerDelay, "addCall");
    registerTouchesAfter(kTouchDelay);
    return true;
}

void Main_screen::addPlayButton() {
    playBtn = Sprite::create(kMenuPlay);
    playBtn->setScale(1.0f);
    playBtn->setPosition(kPlayStart);
    keepRound(playBtn);
    addChild(playBtn, 1);
    // In place from the first frame, then three little hops.
    playBtn->runAction(Sequence::create(DelayTime::create(0), EaseBackInOut::create(MoveTo::create(0, kPlayAt)),
                                        JumpBy::create(1.0, Vec2(0, 0), 20, 3)));
    playBtn->runAction(sway(-40, 40, 2.0));
}

Sprite* Main_screen::addSideButton(const SideButton& button) {
    Sprite* s = Sprite::create(button.file);
    s->setScale(1.0f);
    s->setPosition(kSideButtonStartX, button.target.y);
    keepRound(s);
    addChild(s, button.z);
    s->runAction(
        Sequence::create(DelayTime::create(button.delay), EaseBackOut::create(MoveTo::create(0.7, button.target))));
    s->runAction(sway(-20, 40, 1.0));
    return s;
}

void Main_screen::addTitle() {
    title = Sprite::create(kMenuTitle);
    title->setScale(1.0f);
    title->setPosition(kTitleStart);
    addChild(title, 0);
    // It drops in leaning, straightens up, then every few seconds vanishes for a moment and
    // pops back from a tilted, enlarged pose.
    title->setSkewX(10);
    auto* loop = Sequence::create(
        DelayTime::create(4.0), Hide::create(), CallFunc::create([this] { titleCallback(); }), Show::create(),
        EaseBackOut::create(Spawn::create(ScaleTo::create(1.0, 1.0f, 1.0f), RotateTo::create(1.0, Vec3{0, 0, 0}))));
    title->runAction(Sequence::create(EaseExponentialOut::create(MoveTo::create(0.5, kTitleAt)),
                                      SkewBy::create(0.1, 10, 0)->reverse(), Repeat::create(loop, kTitleLoops)));
}

void Main_screen::titleCallback() {
    title->setScale(1.2f, 1.2f);
    title->setRotation3D(Vec3{-20, 10, -30});
}

void Main_screen::addCall() { bridge().showBanner(0); }

void Main_screen::Redirect() { replace(makeCharacterChoiceScene()); }

void Main_screen::switchSound() {
    // Only the music: the effects never ask the switch.
    if (sound == 0) {
        sound = 1;
        soundBtn->setTexture(kMenuSoundOn);
        Director::instance().audio().setBackgroundMusicVolume(1.0f);
    } else {
        sound = 0;
        soundBtn->setTexture(kMenuSoundOff);
        Director::instance().audio().setBackgroundMusicVolume(0.0f);
    }
    // Kept for the next launch.
    Director::instance().settings().setFloat(kSoundKey, float(sound));
    Director::instance().settings().flush();
}

void Main_screen::openMoreGames() { Director::instance().openURL(kStoreSearch + urlEncode(gameConfig().publisher)); }

bool Main_screen::onTouchBegan(Touch*, Event*) {
    if (playBtn->getBoundingBox().containsPoint(touchPoint)) {
        playBtn->runAction(pulseTo(kButtonPulse));
        TapSound();
        addTapSparkle(this, tapSparkle, playBtn->getPosition());
        prefetchScene(makeCharacterChoiceScene);
        scheduleOnce([this] { Redirect(); }, 1.0f, "Redirect");
    } else if (soundBtn->getBoundingBox().containsPoint(touchPoint)) {
        soundBtn->runAction(pulseTo(kButtonPulse));
        TapSound();
        switchSound();
    } else if (moreBtn->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        moreBtn->runAction(pulseTo(kButtonPulse));
        // The store is outside the game: a grown-up opens the way.
        askGrownUp([this] { openMoreGames(); });
    } else if (galleryBtn->getBoundingBox().containsPoint(touchPoint)) {
        galleryBtn->runAction(pulseTo(kButtonPulse));
        TapSound();
        scheduleOnce([] { replace(makeGalleryScene()); }, kGalleryDelay, "Gallery");
    } else if (shareBtn->getBoundingBox().containsPoint(touchPoint)) {
        shareBtn->runAction(pulseTo(kButtonPulse));
        TapSound();
        // Sharing hands the picture to a program outside the game: a grown-up first.
        askGrownUp([] { TakePhotoForSharing(); });
    } else if (grownUpsBtn->getBoundingBox().containsPoint(touchPoint)) {
        grownUpsBtn->runAction(pulseTo(kButtonPulse));
        TapSound();
        // The settings are a grown-up's: the gate first.
        askGrownUp([] { replace(makeGrownUpsScene()); });
    }
    // Every touch is followed, a miss too: its release still gets its log line.
    return true;
}

void Main_screen::onBackKey() {
    // Back from the grown-ups' gate to the menu, not out of the game.
    if (closeParentGate()) return;
    log("%s", kBackKeyLine);
    // The host leaves its loop and the process exits 0.
    Director::instance().end();
}
