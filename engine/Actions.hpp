// Actions: small objects that animate one node over time, composable into sequences and spawns.
// Interval actions read their start value when they start. Times are doubles so that very long
// repeats keep their precision.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Node.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Action : public Ref {
public:
    // Binds the action to its node and reads start values.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action finishes or is stopped.
    virtual void stop() {}
    // Advances by dt seconds.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// An action with a known length; update(t) sets the state at fraction t (0..1).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    virtual void update(double t) = 0;

protected:
    double duration_ = 0;
};

// Takes effect at once: finishes on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        done_ = false;
    }
    void step(double) override {
        done_ = true;
        update(1);
    }
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        elapsed_ = 0;
    }
    void step(double dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double d = 0) { duration_ = d < 0 ? 0 : d; }
    double elapsed_ = 0;
};

// --- instant actions ---------------------------------------------------------------------------
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(double) override;

private:
    std::function<void()> fn_;
};
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(double) override;
};
class Show : public ActionInstant {
public:
    static Show* create();
    void update(double) override;
};

// --- interval actions --------------------------------------------------------------------------
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double d);
    void update(double) override {}
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double d, Vec2 to);
    void startWithTarget(Node* t) override;
    void update(double t) override;

private:
    Vec2 start_, to_;
};

// Stackable: applies only its own change since its last step, so it adds up with other moves.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double d, Vec2 delta);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    MoveBy* reverse() const;

private:
    Vec2 delta_, start_, previous_;
};

// Stackable like MoveBy: two jumps on one node at once add up.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double d, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* t) override;
    void update(double t) override;

private:
    Vec2 delta_, start_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double d, float s) { return create(d, s, s); }
    static ScaleTo* create(double d, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(double t) override;

private:
    float sx0_ = 1, sy0_ = 1, sx_ = 1, sy_ = 1;
};

// Turns to an angle by the shorter way round; the three-angle form turns each axis.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double d, float angle);
    static RotateTo* create(double d, Vec3 angles);
    void startWithTarget(Node* t) override;
    void update(double t) override;

private:
    bool threeAngles_ = false;
    Vec3 to_, start_, diff_;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double d, float angle);
    void startWithTarget(Node* t) override;
    void update(double t) override;

private:
    float angle_ = 0, start_ = 0;
};

class SkewBy : public ActionInterval {
public:
    static SkewBy* create(double d, float dx, float dy);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    SkewBy* reverse() const;

private:
    float dx_ = 0, dy_ = 0, sx0_ = 0, sy0_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double d, uint8_t opacity);
    void startWithTarget(Node* t) override;
    void update(double t) override;

protected:
    uint8_t to_ = 255, from_ = 255;
};
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double d);
};
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double d);
};

// Toggles visibility `times` times over the duration and puts back what it found when it stops.
class Blink : public ActionInterval {
public:
    static Blink* create(double d, int times);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;

private:
    int times_ = 1;
    bool original_ = true;
};

// Frame animation by picture file names, `delayPerFrame` seconds each (the target is a Sprite).
class Animate : public ActionInterval {
public:
    static Animate* create(std::vector<std::string> files, double delayPerFrame, bool restoreOriginal = false);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;

private:
    std::vector<std::string> files_;
    bool restore_ = false;
    std::string original_;
    int shown_ = -1;
};

// --- composition -------------------------------------------------------------------------------
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;

private:
    struct Part {
        Ptr<FiniteTimeAction> action;
        double begin = 0, end = 0;
        int state = 0;  // 0 not started, 1 running, 2 finished
    };
    std::vector<Part> parts_;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;

private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;

private:
    Ptr<FiniteTimeAction> inner_;
    double times_ = 1;
    double done_ = 0;  // whole repetitions finished
    bool innerRunning_ = false;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* t) override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    Ptr<ActionInterval> inner_;
};

// --- eases -------------------------------------------------------------------------------------
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;
    // The curve: time fraction in, progress out.
    virtual double ease(double t) const = 0;

protected:
    explicit EaseAction(ActionInterval* inner);
    Ptr<ActionInterval> inner_;
};

class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(ActionInterval* a);
    double ease(double t) const override;
    using EaseAction::EaseAction;
};
class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(ActionInterval* a);
    double ease(double t) const override;
    using EaseAction::EaseAction;
};
class EaseExponentialOut : public EaseAction {
public:
    static EaseExponentialOut* create(ActionInterval* a);
    double ease(double t) const override;
    using EaseAction::EaseAction;
};
class EaseSineOut : public EaseAction {
public:
    static EaseSineOut* create(ActionInterval* a);
    double ease(double t) const override;
    using EaseAction::EaseAction;
};

// --- the manager -------------------------------------------------------------------------------
// Steps the actions of running nodes once a frame. Actions added during a step start next frame;
// stopping actions from inside a call-back of the same node is safe.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    int numberOfRunningActions(const Node* target) const;
    void update(double dt);
    size_t totalActions() const;

private:
    struct Entry {
        Ptr<Action> action;
        bool stopped = false;
        bool fresh = true;  // added during the current step; not stepped until the next one
    };
    std::map<const Node*, std::vector<Entry>> targets_;
    std::vector<const Node*> order_;  // the nodes of a step, kept so that a frame allocates nothing
    bool stepping_ = false;
};

}  // namespace engine
