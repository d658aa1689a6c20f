/*
 * Delivers touches and keys to listeners whose nodes are running inside the scene passed in. Each
 * dispatch ranks that scene's nodes in draw order and calls the matching listeners from the
 * highest rank down. A touch is kept by finger id from its Began to its Ended or Cancelled, and
 * only listeners that claimed the Began hear the rest. Handlers may remove listeners during a
 * delivery: removal just sets a flag, and the entries are erased once the outermost dispatch is
 * done.
 */
#include "engine/Events.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.hpp"
#include "engine/Node.hpp"

namespace engine {

// Converted on each call through the director's current view; with no view, y is taken from 1024,
// so 1000 becomes 24.
Vec2 Touch::getLocation() const { return Director::instance().convertToGL(view_); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return make<EventListenerTouchOneByOne>(); }
EventListenerKeyboard* EventListenerKeyboard::create() { return make<EventListenerKeyboard>(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    // A plain pointer that holds no reference: the node's listeners must be removed before it is
    // destroyed, since ordered() calls through it.
    listener->node_ = node;
    listener->removed_ = false;
    // A listener added from a handler waits for the next event, because the list being walked was
    // built beforehand.
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    // The flag works at once, even during a delivery, as both dispatch loops test it before
    // calling a listener.
    listener->removed_ = true;
    purge();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    bool any = false;
    for (auto& l : listeners_)
        if (l->node_ == node) {
            l->removed_ = true;
            any = true;
        }
    if (any) purge();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) l->removed_ = true;
    purge();
}

void EventDispatcher::purge() {
    // While an event is being delivered the list stays as it is; removed listeners are skipped.
    if (dispatching_) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Ptr<EventListener>& l) {
                                        if (!l->removed_) return false;
                                        // Leaves no pointer to a node that may soon be gone; the
                                        // caller can still hold the listener.
                                        l->node_ = nullptr;
                                        return true;
                                    }),
                     listeners_.end());
}

size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (auto& l : listeners_)
        if (!l->removed_) ++n;
    return n;
}

// Later moves and ends of these fingers find no entry and are dropped. Claims still held by
// listeners are erased when the id next begins.
void EventDispatcher::resetTouches() { touches_.clear(); }

std::vector<EventListener*> EventDispatcher::ordered(Node* scene) const {
    // Draw order of the running scene, then reversed: the front-most node hears first.
    std::unordered_map<const Node*, int> rank;
    int next = 0;
    // Children with negative z order rank below their parent, the others above it. This relies on
    // children being sorted by z order. A node with children at -1 and 0 gives ranks 0 for the
    // first child, 1 for itself and 2 for the second, so the second child hears first.
    std::function<void(const Node*)> walk = [&](const Node* n) {
        const auto& kids = n->getChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i]);
        rank[n] = next++;
        for (; i < kids.size(); ++i) walk(kids[i]);
    };
    if (scene) walk(scene);
    std::vector<std::pair<int, EventListener*>> found;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        EventListener* l = listeners_[i].get();
        if (l->removed_ || !l->node_ || !l->node_->isRunning()) continue;
        auto it = rank.find(l->node_);
        if (it == rank.end()) continue;
        found.emplace_back(it->second, l);
    }
    // Stable, so listeners on the same node keep their order of registration.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<EventListener*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 viewPoint, Node* runningScene) {
    if (!enabled_) return;
    Ptr<Touch> touch;
    auto it = touches_.find(id);
    if (phase == TouchPhase::Began) {
        touch = make<Touch>();
        touch->id_ = id;
        touch->view_ = touch->previous_ = touch->start_ = viewPoint;
        touches_[id] = touch;
    } else {
        if (it == touches_.end()) return;  // a finger we never saw go down
        touch = it->second;
        // Saved before the position is overwritten: a move from x 10 to x 14 leaves previous at
        // 10.
        touch->previous_ = touch->view_;
        touch->view_ = viewPoint;
        // The local reference keeps the touch alive for the handlers below.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(it);
    }
    if (phase == TouchPhase::Began) {
        // A new finger with this id: whatever claimed the last one (whose end may have been lost
        // while delivery was off) has no hold on it.
        for (auto& l : listeners_)
            if (auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l.get())) t->claimed_.erase(id);
    }
    auto list = ordered(runningScene);
    std::vector<Ptr<EventListener>> keep(list.begin(), list.end());
    // A counter, not a flag: if a handler dispatches another event, the inner call's purge must
    // not change the list under the outer one.
    ++dispatching_;
    Event ev(Event::Type::Touch);
    for (EventListener* base : list) {
        auto* l = dynamic_cast<EventListenerTouchOneByOne*>(base);
        if (!l || l->removed_) continue;
        if (phase == TouchPhase::Began) {
            bool claimed = l->onTouchBegan ? l->onTouchBegan(touch.get(), &ev) : false;
            // A listener that removed itself in its own handler gets no claim and swallows
            // nothing.
            if (claimed && !l->removed_) {
                l->claimed_.insert(id);
                if (l->swallow_) break;
            }
        } else if (l->claimed_.count(id)) {
            if (phase == TouchPhase::Moved) {
                if (l->onTouchMoved) l->onTouchMoved(touch.get(), &ev);
            } else {
                // Dropped before the handler runs, so a claim made on the same id from inside the
                // handler is not wiped out afterwards.
                l->claimed_.erase(id);
                auto& fn = phase == TouchPhase::Ended ? l->onTouchEnded : l->onTouchCancelled;
                if (fn) fn(touch.get(), &ev);
            }
            if (l->swallow_) break;
        }
        if (!enabled_) break;  // a handler switched delivery off
    }
    --dispatching_;
    purge();
}

// Keys have no claims or swallowing: each running key listener is called, front-most first, unless
// one is removed or delivery is switched off on the way.
void EventDispatcher::dispatchKey(int keyCode, bool pressed, Node* runningScene) {
    if (!enabled_) return;
    auto list = ordered(runningScene);
    std::vector<Ptr<EventListener>> keep(list.begin(), list.end());
    ++dispatching_;
    Event ev(Event::Type::Keyboard);
    for (EventListener* base : list) {
        auto* l = dynamic_cast<EventListenerKeyboard*>(base);
        if (!l || l->removed_) continue;
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(keyCode, &ev);
        if (!enabled_) break;
    }
    --dispatching_;
    purge();
}

}  // namespace engine
