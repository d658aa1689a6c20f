// The shape every screen of the game follows: a layer with a pair of factories, a touch and key
// registration that runs a moment after the screen is built, four touch handlers, the back key,
// the position log and, in two levels, a short hold-off that blocks touches after a tap.
#pragma once
#include <new>

#include "engine/Engine.hpp"

// How a screen writes the position of every finished touch.
enum class PositionLog {
    Numbered,        // "pos[%d]=Vec2(%0.2f,%0.2f);"
    NumberedBubble,  // "bubble_pos[%d]=Vec2(%0.2f,%0.2f);"
    Bare,            // "Vec2(%0.2f,%0.2f);"
    None,
};

// How HoldTouchOFF blocks touches.
enum class HoldOff {
    None,
    Dispatcher,  // the whole event dispatcher off: no touch and no key reaches anyone
    Listeners,   // this layer's listeners removed, fresh ones registered at the end
};

class GameLayer : public engine::Layer {
public:
    // Touch handlers, called with touchPoint already set to the touch in this layer's space.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) { return true; }
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event) {}
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event) {}
    // A cancelled touch is handled exactly like a lifted one.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
    // Key released; the screens react only to the back key (code 6) in onBackKey.
    virtual void onKeyReleased(int keyCode, engine::Event* event);
    virtual void onBackKey() {}
    // Empty in every screen.
    void update(float dt) override {}

    // Registers this layer's touch and key listeners (at its scene-graph priority).
    void setTouchRegister();
    // Blocks touches for `delay` seconds; a second call within the delay extends it.
    void HoldTouchOFF(float delay);
    virtual void DisableTouch();
    virtual void EnableTouch();

    // The last touch point, in this layer's own space.
    engine::Vec2 touchPoint;
    int touchLogCount = 0;

protected:
    GameLayer(const char* className, PositionLog logStyle, HoldOff holdOff);
    // Schedules setTouchRegister once after delay seconds (0: the next frame).
    void registerTouchesAfter(float delay);
    // Touch location in view pixels -> design units -> this layer's space.
    engine::Vec2 layerPoint(engine::Touch* touch) const;

private:
    void logTouchPosition();
    PositionLog logStyle_;
    HoldOff holdOff_;
};

// Allocates a layer without throwing, constructs it and runs its initialiser; null on failure.
template <class T>
T* createGameLayer() {
    T* layer = new (std::nothrow) T();
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// An empty scene holding a new layer of type T; with anchorTop the scene's anchor is the middle of
// its top edge, so a vertical squeeze leaves the free strip at the bottom.
template <class T>
engine::Scene* createGameScene(bool anchorTop) {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = createGameLayer<T>()) {
        scene->addChild(layer);
    } else {
        engine::log("pomelune: a screen could not be built; showing an empty one");
    }
    if (anchorTop) scene->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    return scene;
}
