/*
 * Turns raw touches and keys into calls on a screen's virtual handlers, with the touch point
 * already converted to the layer's space. Registration is scheduled by the screen and adds one
 * touch and one key listener. The hold-off modes then either silence the dispatcher or remove and
 * re-register those listeners.
 */
#include "core/ScenePattern.hpp"

using namespace engine;

GameLayer::GameLayer(const char* className, PositionLog logStyle, HoldOff holdOff)
    : logStyle_(logStyle), holdOff_(holdOff) {
    setName(className);
}

void GameLayer::registerTouchesAfter(float delay) {
    scheduleOnce([this] { setTouchRegister(); }, delay, "setTouchRegister");
}

Vec2 GameLayer::layerPoint(Touch* touch) const {
    Vec2 design = Director::instance().convertToGL(touch->getLocationInView());
    return convertToNodeSpace(design);
}

void GameLayer::setTouchRegister() {
    auto* touches = EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so listeners further down still receive a touch this layer has
    // accepted.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](Touch* t, Event* e) {
        touchPoint = layerPoint(t);
        return onTouchBegan(t, e);
    };
    touches->onTouchMoved = [this](Touch* t, Event* e) {
        touchPoint = layerPoint(t);
        onTouchMoved(t, e);
    };
    touches->onTouchEnded = [this](Touch* t, Event* e) {
        touchPoint = layerPoint(t);
        onTouchEnded(t, e);
        logTouchPosition();
    };
    touches->onTouchCancelled = [this](Touch* t, Event* e) {
        touchPoint = layerPoint(t);
        onTouchCancelled(t, e);
        logTouchPosition();
    };
    Director::instance().events().addEventListenerWithSceneGraphPriority(touches, this);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, Event* e) { onKeyReleased(code, e); };
    Director::instance().events().addEventListenerWithSceneGraphPriority(keys, this);
}

void GameLayer::onKeyReleased(int keyCode, Event*) {
    if (keyCode == kKeyBack) onBackKey();
}

void GameLayer::logTouchPosition() {
    switch (logStyle_) {
        case PositionLog::Numbered:
            log("pos[%d]=Vec2(%0.2f,%0.2f);", touchLogCount, double(touchPoint.x), double(touchPoint.y));
            break;
        case PositionLog::NumberedBubble:
            log("bubble_pos[%d]=Vec2(%0.2f,%0.2f);", touchLogCount, double(touchPoint.x), double(touchPoint.y));
            break;
        case PositionLog::Bare: log("Vec2(%0.2f,%0.2f);", double(touchPoint.x), double(touchPoint.y)); break;
        // Returns before the counter below, so a layer that logs nothing keeps its count at 0.
        case PositionLog::None: return;
    }
    ++touchLogCount;
}

void GameLayer::HoldTouchOFF(float delay) {
    DisableTouch();
    // The earlier timer has to go first, or it would end the longer hold too soon. With a delay of
    // 0.5, calls at 0 and 0.3 seconds give touches back at 0.8, not at 0.5.
    unschedule("EnableTouch");
    scheduleOnce([this] { EnableTouch(); }, delay, "EnableTouch");
}

void GameLayer::DisableTouch() {
    // With HoldOff::None neither branch runs, here or in EnableTouch, so a hold changes nothing.
    if (holdOff_ == HoldOff::Dispatcher)
        Director::instance().events().setEnabled(false);
    else if (holdOff_ == HoldOff::Listeners)
        Director::instance().events().removeEventListenersForTarget(this);
}

void GameLayer::EnableTouch() {
    // Must undo the same mode DisableTouch applied. Each setTouchRegister call adds new listeners,
    // so running it without the removal before it would make every touch arrive twice.
    if (holdOff_ == HoldOff::Dispatcher)
        Director::instance().events().setEnabled(true);
    else if (holdOff_ == HoldOff::Listeners)
        setTouchRegister();
}
