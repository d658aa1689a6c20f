/*
 * Keeps timed calls for nodes, each found by its target and key, and runs the due ones from
 * update. New timers wait in a second list that update merges in at its start, so a callback can
 * schedule more without changing the list being walked. Unscheduling only marks a timer dead; the
 * end of update erases it.
 */
#include "engine/Scheduler.hpp"

#include <algorithm>

#include "engine/Director.hpp"
#include "engine/Node.hpp"

namespace engine {
namespace {
// Summed frame times can fall a hair short of an interval; without this slack such a timer would
// fire a frame late.
constexpr double kEps = 1e-7;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::scheduleOnce(Node* target, const std::string& key, double delay, std::function<void()> fn) {
    // A live timer under the same key wins, even a repeating one: the new delay and function are
    // dropped.
    if (!target || find(target, key)) return;
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = delay < 0 ? 0 : delay;
    t->once = true;
    t->frame = Director::instance().frameCount();
    added_.push_back(std::move(t));
}

void Scheduler::schedule(Node* target, const std::string& key, double interval, std::function<void()> fn) {
    if (!target) return;
    if (Timer* t = find(target, key)) {
        // The elapsed time is kept, so rescheduling does not restart the wait.
        t->interval = interval < 0 ? 0 : interval;
        t->fn = std::move(fn);
        t->once = false;
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval < 0 ? 0 : interval;
    t->frame = Director::instance().frameCount();
    added_.push_back(std::move(t));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->dead = true;
}

void Scheduler::unscheduleAll(const Node* target) {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (t->target == target) t->dead = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const { return find(target, key) != nullptr; }

size_t Scheduler::count() const {
    size_t n = 0;
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t->dead) ++n;
    return n;
}

void Scheduler::update(double dt) {
    // Timers asked for before this frame join now; those asked for during it wait a frame.
    for (auto& t : added_) timers_.push_back(std::move(t));
    added_.clear();
    running_ = true;
    const Director& director = Director::instance();
    const uint64_t frame = director.frameCount();
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i].get();
        // A scene that has asked to be replaced runs none of its calls any more, also in the
        // frame in which it asked.
        if (t->dead || t->frame == frame || !t->target->isRunning() || director.isLeaving(t->target)) continue;
        t->elapsed += dt;
        if (t->elapsed + kEps < t->interval) continue;
        if (t->once) {
            // Marked before the call, so the callback can schedule the same key again.
            t->dead = true;
        } else {
            // The overshoot carries over: with interval 0.5, elapsed 0.6 leaves 0.1. A timer fires
            // at most once per update, so 1.2 leaves 0.7 and it fires again next time.
            t->elapsed = t->interval > 0 ? t->elapsed - t->interval : 0;
        }
        // Holds the node through the call, which may drop other references to it.
        Ptr<Node> keep(t->target);
        auto fn = t->fn;  // the call may unschedule (and so replace) this timer's function
        fn();
    }
    running_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->dead; }), timers_.end());
}

}  // namespace engine
