// Touches and keys: one-by-one touch listeners and key listeners attached to nodes, delivered
// front-most node first. Touches arrive in view pixels (origin top left).
#pragma once
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Node;

// The device back key; desktop Escape and the Android back key map to it.
constexpr int kKeyBack = 6;

class Touch : public Ref {
public:
    int getId() const { return id_; }
    // Where the finger is, in view pixels (origin top left).
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }
    // Where the finger is in design units (origin bottom left).
    Vec2 getLocation() const;

private:
    friend class EventDispatcher;
    int id_ = 0;
    Vec2 view_, previous_, start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type t) : type_(t) {}
    Type getType() const { return type_; }

private:
    Type type_;
};

class EventListener : public Ref {
public:
    Node* getNode() const { return node_; }
    bool isRegistered() const { return node_ != nullptr && !removed_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool removed_ = false;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    // Returning true claims the touch: this listener then gets its moves and its end or cancel.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A swallowing listener keeps a claimed touch from the listeners behind it.
    void setSwallowTouches(bool s) { swallow_ = s; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::set<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
};

class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    // Attaches a listener to a node; it hears events while the node is part of the running scene,
    // in the node's scene-graph order (front-most first).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    // Switches all delivery off or on.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Delivers one touch event (view pixels) or key event to the running scene's listeners.
    void dispatchTouch(TouchPhase phase, int id, Vec2 viewPoint, Node* runningScene);
    void dispatchKey(int keyCode, bool pressed, Node* runningScene);
    // Forgets fingers that are down (the scene they touched has gone).
    void resetTouches();
    size_t listenerCount() const;
    int touchesDown() const { return static_cast<int>(touches_.size()); }

private:
    std::vector<EventListener*> ordered(Node* scene) const;
    void purge();

    std::vector<Ptr<EventListener>> listeners_;
    std::map<int, Ptr<Touch>> touches_;
    bool enabled_ = true;
    int dispatching_ = 0;
};

}  // namespace engine
