// The girl's face in layers, the blemishes and effects the tools work on, the hidden hit boxes, the
// blink, the page change's clean-up and the face snapshot the mask brush paints on.
#include <cstdio>
#include <limits>

#include "core/GameState.hpp"
#include "scenes/spa/SpaData.hpp"
#include "scenes/spa/SpaView.hpp"

using namespace engine;
using namespace spa;

namespace {
// A per-girl picture is a format that takes whichCharecter; any other name is copied through "%s",
// so a percent sign in it stays literal. Names over 63 characters would be cut short and ask for a
// different file.
Sprite* facePart(Node* parent, const FacePart& part) {
    char name[64];
    if (part.perCharacter)
        std::snprintf(name, sizeof name, part.picture, whichCharecter);
    else
        std::snprintf(name, sizeof name, "%s", part.picture);
    Sprite* s = Sprite::create(name);
    s->setPosition(part.pos);
    parent->addChild(s, part.z);
    return s;
}

Sprite* hitBox(Node* parent, const HitBox& box) {
    Sprite* s = Sprite::create(kHitBoxPicture);
    s->setScale(box.scaleX, box.scaleY);
    s->setRotation(box.rotation);
    s->setPosition(box.pos);
    parent->addChild(s, box.z);
    return s;
}

ParticleSystem* particles(Node* parent, const char* file, int z, Vec2 at) {
    ParticleSystem* p = ParticleSystem::create(file);
    p->setPosition(at);
    parent->addChild(p, z);
    return p;
}
}  // namespace

void SpaView::charecter_setup() {
    characterLayer = Layer::create();
    addChild(characterLayer);

    eyeWhite = facePart(characterLayer, kEyeWhite);
    eyeball = facePart(characterLayer, kEyeball);
    characterBody = facePart(characterLayer, kBody);
    darkCircleLeft = facePart(characterLayer, kDarkCircleLeft);
    darkCircleRight = facePart(characterLayer, kDarkCircleRight);
    patchLeft = facePart(characterLayer, kPatchLeft);
    patchLeft->setVisible(false);
    patchRight = facePart(characterLayer, kPatchRight);
    patchRight->setVisible(false);
    closedEyes = facePart(characterLayer, kClosedEyes);
    closedEyes->setVisible(false);
    // Has to follow the creation of closedEyes, which it dereferences at once.
    Eyeblink();
    hair = facePart(characterLayer, kHair);
    dirt = facePart(characterLayer, kDirt);
    for (int i = 1; i <= kPimpleCount; ++i) {
        pimples[i] = Sprite::create(kPimplePicture);
        pimples[i]->setPosition(kPimplePos[i]);
        characterLayer->addChild(pimples[i], kPimpleZ);
    }

    for (int i = 1; i <= kBubbleCount; ++i) {
        bubblePositions[i] = kBubblePos[i];
        bubbles[i] = Sprite::create(kBubblePicture);
        bubbles[i]->setPosition(bubblePositions[i]);
        bubbles[i]->setOpacity(0);
        // Bubbles belong to the view, not to characterLayer. Both have z 0 and the bubbles are
        // added later, so they draw over the whole face.
        addChild(bubbles[i], 0);
    }

    mask = facePart(characterLayer, kMask);
    mask->setOpacity(0);
    char name[64];
    for (int n = 1; n <= kBrowHairs; ++n) {
        std::snprintf(name, sizeof name, kBrowLeftPicture, n);
        browHairsLeft[n] = Sprite::create(name);
        std::snprintf(name, sizeof name, kBrowRightPicture, n);
        browHairsRight[n] = Sprite::create(name);
    }
    for (int n = 1; n <= kBrowHairs; ++n) {
        browHairsLeft[n]->setPosition(kBrowLeftPos[n]);
        browHairsLeft[n]->setTag(kHairOnFace);
        characterLayer->addChild(browHairsLeft[n], kBrowZ);
        browHairsRight[n]->setPosition(kBrowRightPos[n]);
        browHairsRight[n]->setTag(kHairOnFace);
        characterLayer->addChild(browHairsRight[n], kBrowZ);
    }

    for (int k = 1; k <= kToolCount; ++k) {
        std::snprintf(name, sizeof name, kMoveToolPicture, k);
        moveTools[k] = Sprite::create(name);
        moveTools[k]->setPosition(kFarA);
        moveTools[k]->setVisible(false);
        addChild(moveTools[k], kMoveToolZ);
    }
    secondShineParticles = particles(this, kShineFile, 1, kFarD);
    showerParticles = particles(this, kShowerFile, 0, kFarA);
    showerParticles->setRotation(kShowerWaterRotation);

    for (int i = 1; i <= kDropCount; ++i) {
        dropPositions[i] = kDropPos[i];
        drops[i] = Sprite::create(kDropPicture);
        drops[i]->setPosition(dropPositions[i]);
        // Scale 0 is what keeps a waiting drop unseen: the endless drip below fades its opacity
        // back in on every round, so opacity 0 alone would not last.
        drops[i]->setScale(0);
        drops[i]->setOpacity(0);
        drops[i]->setTag(kDropWet);
        characterLayer->addChild(drops[i], kDropZ);
        // Each drop waits its own while, so they drip out of step.
        float r = float(double(rng()) / double(std::numeric_limits<uint32_t>::max()));
        // One round lasts r + 1.7 s: 0.7 down, 0.2 fading out, 0.7 back up unseen, 0.1 fading in.
        // With r at 0.5 that is 2.2 s. The wait is part of the loop, so the drops differ in period
        // and not just in start.
        auto* drip = MoveBy::create(kDripMoveTime, kDripMove);
        drops[i]->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(r), drip, FadeOut::create(kDripFadeOut), drip->reverse(), FadeIn::create(kDripFadeIn))));
    }

    rinseArea = hitBox(this, kRinseBox);
    towelArea = hitBox(this, kTowelBox);
    steamParticles = particles(this, kSteamFile, 100, kFarA);
    steamParticles->setVisible(false);
    faceArea = hitBox(this, kFaceBox);
    pimpleArea = hitBox(this, kPimpleBox);
    browMarkLeft = hitBox(this, kBrowMarkLeft);
    browMarkRight = hitBox(this, kBrowMarkRight);
    pluckArea = hitBox(this, kPluckBox);
    shineParticles = particles(this, kShineFile, 12, kFarC);

    for (int i = 1; i <= kMarkerCount - 1; ++i) markerPositions[i] = kMarkerPos[i];
    for (int i = 1; i <= kMarkerCount; ++i) {
        maskMarkers[i] = Sprite::create(kBrushPicture);
        // markerPositions is filled for 1 to 32 only, so marker 33 takes the origin directly
        // instead of reading an unset entry.
        maskMarkers[i]->setPosition(i < kMarkerCount ? markerPositions[i] : Vec2(0, 0));
        maskMarkers[i]->setOpacity(0);
        maskMarkers[i]->setTag(0);
        addChild(maskMarkers[i], kMarkerZ);
    }

    maskCanvas = RenderTexture::create(768, 1024);
    Size win = Director::instance().getWinSize();
    // The canvas is placed by its centre, half of 768 x 1024; a window wider than it is high gets
    // the two values swapped.
    maskCanvas->setPosition(win.width > win.height ? Vec2(512, 384) : Vec2(384, 512));
    characterLayer->addChild(maskCanvas);
}

// One blink loop at a time: a tool put back without ever closing the eyes (a tap on the bar) and
// the first pad's late blink would otherwise each start one more loop, and the eyes would be shut
// most of the time.
void SpaView::Eyeblink() {
    closedEyes->stopAllActions();
    closedEyes->setVisible(false);
    closedEyes->runAction(RepeatForever::create(Sequence::create(DelayTime::create(2.0), Blink::create(1.0, 1))));
}

// Ends the loop before showing closedEyes, so that no blink can hide them again. The eyes stay
// shut until something hides closedEyes, as Eyeblink does.
void SpaView::StopEyeBlink() {
    closedEyes->stopAllActions();
    closedEyes->setVisible(true);
}

// Finished work stays on the face until the tool that takes it away has done so; its own tool is
// done by then, so it could never be made again. Only work still in progress is wiped.
void SpaView::reset() {
    // The finished foam waits for the shower.
    if (!(shampooDone && !showerDone)) {
        // Reached while shampooing is unfinished, or once the shower is done too. Opacity and
        // lather level are cleared together, so the stored progress matches what is seen.
        for (int i = 1; i <= kBubbleCount; ++i) {
            bubbles[i]->setOpacity(0);
            latherLevels[i] = 0;
        }
    }
    // The painted mask waits for the mask shower, and so does how far the washing has gone.
    if (!(maskPainted && !maskWashDone)) {
        mask->setOpacity(0);
        maskFade = 0;
    }
    // Drops are only ever out once a shower has finished, and wait for a towel: they stay as they
    // are.
}

// Paints the current face into maskCanvas. The scene and this view are set to scale 1 meanwhile,
// so that the tall-screen squeeze does not get into the picture.
void SpaView::visit_method() {
    Scene* scene = Director::instance().getRunningScene();
    float sceneScaleY = scene ? scene->getScaleY() : 1.0f;
    if (scene) scene->setScaleY(1.0f);
    setScaleY(1.0f);

    maskCanvas->beginWithClear(0, 0, 0, 0);
    // The order of this list, not the nodes' z, decides what covers what: characterBody goes over
    // the eye white, the eyeball and the dirt.
    Node* order[] = {eyeWhite, eyeball, closedEyes, dirt, characterBody, closedEyes};
    for (Node* n : order) maskCanvas->drawNode(n);
    for (int n = 1; n <= kPimpleCount; ++n) {
        maskCanvas->drawNode(pimples[n]);
        if (n <= 2) maskCanvas->drawNode(browHairsLeft[n]);
    }
    maskCanvas->end();
    // Flushed before the scales are put back, so that queued drawing is carried out while they are
    // still 1.
    Director::instance().renderer().flush();

    // The scene gets back its saved scale, but the view gets a fixed one: 0.85 on tall screens,
    // otherwise the 1 set above.
    if (scene) scene->setScaleY(sceneScaleY);
    if (isIphone5) setScaleY(kTallScreenSqueeze);
}
