// Per-node timers keyed by name: once after a delay, every interval, or every frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    // Asking for a one-shot that is already pending keeps the first time.
    void scheduleOnce(Node* target, const std::string& key, double delay, std::function<void()> fn);
    // Every interval seconds (0: every frame); asking again changes the interval and call.
    void schedule(Node* target, const std::string& key, double interval, std::function<void()> fn);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Runs due timers of running nodes. A timer starts counting in the frame after the one that
    // asked for it, whichever part of that frame asked (so delay 0 is the next frame).
    void update(double dt);
    size_t count() const;

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        std::function<void()> fn;
        double interval = 0;
        double elapsed = 0;
        bool once = false;
        bool dead = false;
        uint64_t frame = 0;  // the frame that asked; counting starts with the frame after
    };
    Timer* find(const Node* target, const std::string& key) const;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> added_;
    bool running_ = false;
};

}  // namespace engine
