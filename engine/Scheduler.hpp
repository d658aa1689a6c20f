// Per-node timers keyed by name: once after a delay, every interval, or every frame.
#pragma once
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
    // Runs due timers of running nodes. Timers made during this call start counting next frame.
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
    };
    Timer* find(const Node* target, const std::string& key) const;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> added_;
    bool running_ = false;
};

}  // namespace engine
