/*
 * Changes nodes over time: the manager steps the actions of running nodes, an interval action
 * turns elapsed seconds into progress from 0 to 1, and its update writes the node's state for that
 * progress. Sequences, spawns, repeats and eases hold other actions and translate the progress for
 * them; an ease may pass on a value below 0 or above 1. startWithTarget has to run before update,
 * because it takes down the values a change starts from. The create functions return autoreleased
 * actions, so whoever keeps one must hold it.
 */
#include "engine/Actions.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Director.hpp"
#include "engine/Sprite.hpp"

namespace engine {
namespace {
// Tolerance in seconds for comparing summed frame times with an end time: ten steps of 0.1 add up
// to 0.9999999999999999, which still counts as 1.
constexpr double kEps = 1e-7;
double clamp01(double t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
template <class T>
T* pooled(T* t) {
    t->autorelease();
    return t;
}
}  // namespace

// A zero duration skips the division and goes straight to 1 on the first step. Time beyond the end
// stays in elapsed_, where RepeatForever reads it to start the next round.
void ActionInterval::step(double dt) {
    elapsed_ += dt;
    // The step that finishes the action lands exactly on its end, not a rounding error short.
    update(duration_ > 0 && !isDone() ? clamp01(elapsed_ / duration_) : 1.0);
}

bool ActionInterval::isDone() const { return elapsed_ + kEps >= duration_; }

// --- instant -----------------------------------------------------------------------------------
CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = pooled(new CallFunc);
    a->fn_ = std::move(fn);
    return a;
}
void CallFunc::update(double) {
    // Not once its scene has asked to be replaced, also inside a sequence that is still stepping.
    if (fn_ && !(target_ && Director::instance().isLeaving(target_))) fn_();
}
Hide* Hide::create() { return pooled(new Hide); }
void Hide::update(double) {
    if (target_) target_->setVisible(false);
}
Show* Show::create() { return pooled(new Show); }
void Show::update(double) {
    if (target_) target_->setVisible(true);
}

// --- intervals ---------------------------------------------------------------------------------
DelayTime* DelayTime::create(double d) {
    auto* a = pooled(new DelayTime);
    // A negative time counts as zero, as in the other create functions below that take a duration.
    a->duration_ = std::max(0.0, d);
    return a;
}

MoveTo* MoveTo::create(double d, Vec2 to) {
    auto* a = pooled(new MoveTo);
    a->duration_ = std::max(0.0, d);
    a->to_ = to;
    return a;
}
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
}
// Works from the fixed start, so anything else that moves the node meanwhile is overwritten;
// MoveBy and JumpBy keep such moves.
void MoveTo::update(double t) {
    target_->setPosition(start_.x + float((to_.x - start_.x) * t), start_.y + float((to_.y - start_.y) * t));
}

MoveBy* MoveBy::create(double d, Vec2 delta) {
    auto* a = pooled(new MoveBy);
    a->duration_ = std::max(0.0, d);
    a->delta_ = delta;
    return a;
}
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = previous_ = t->getPosition();
}
void MoveBy::update(double t) {
    // With a delta of 100 from 0, the node is at 50 at half time. If something pushes it to 60,
    // start_ becomes 10, and at t = 0.6 the node goes to 70.
    Vec2 cur = target_->getPosition();
    start_ += cur - previous_;  // whatever else moved the node since our last step
    Vec2 p(start_.x + float(delta_.x * t), start_.y + float(delta_.y * t));
    target_->setPosition(p);
    previous_ = p;
}
MoveBy* MoveBy::reverse() const { return MoveBy::create(duration_, Vec2(-delta_.x, -delta_.y)); }

JumpBy* JumpBy::create(double d, Vec2 delta, float height, int jumps) {
    auto* a = pooled(new JumpBy);
    a->duration_ = std::max(0.0, d);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps;
    return a;
}
void JumpBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = previous_ = t->getPosition();
}
void JumpBy::update(double t) {
    // The fraction is the place within the current hop, and 4f(1 - f) rises from 0 to 1 and back.
    // With two jumps, t = 0.25 gives f = 0.5: full height, plus a quarter of delta_.y.
    double frac = std::fmod(t * jumps_, 1.0);
    // When an ease carries t past 1, no further hop begins; only the delta goes on.
    if (t >= 1.0) frac = 0;
    double y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    double x = delta_.x * t;
    Vec2 cur = target_->getPosition();
    start_ += cur - previous_;
    Vec2 p(start_.x + float(x), start_.y + float(y));
    target_->setPosition(p);
    previous_ = p;
}

ScaleTo* ScaleTo::create(double d, float sx, float sy) {
    auto* a = pooled(new ScaleTo);
    a->duration_ = std::max(0.0, d);
    a->sx_ = sx;
    a->sy_ = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    sx0_ = t->getScaleX();
    sy0_ = t->getScaleY();
}
void ScaleTo::update(double t) {
    // Weighted ends rather than start + change: a scale coming back from a huge one lands on its
    // end value instead of cancelling to zero.
    target_->setScale(float(double(sx0_) * (1 - t) + double(sx_) * t), float(double(sy0_) * (1 - t) + double(sy_) * t));
}

namespace {
// The shorter turn from `from` to `to`, in degrees.
float shortTurn(float& from, float to) {
    // The wrapped start is written back through the reference, because update adds the turn to it.
    // From 710 to 10 the start becomes 350 and the difference of -340 becomes 20, so the turn ends
    // at 370, which looks like 10.
    from = std::fmod(from, 360.0f);
    float diff = to - from;
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return diff;
}
}  // namespace

RotateTo* RotateTo::create(double d, float angle) {
    auto* a = pooled(new RotateTo);
    a->duration_ = std::max(0.0, d);
    a->to_.z = angle;
    return a;
}
RotateTo* RotateTo::create(double d, Vec3 angles) {
    auto* a = pooled(new RotateTo);
    a->duration_ = std::max(0.0, d);
    a->to_ = angles;
    // Lets x and y take part. Without it only the z angle is turned, through setRotation.
    a->threeAngles_ = true;
    return a;
}
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getRotation3D();
    diff_.z = shortTurn(start_.z, to_.z);
    if (threeAngles_) {
        diff_.x = shortTurn(start_.x, to_.x);
        diff_.y = shortTurn(start_.y, to_.y);
    }
}
void RotateTo::update(double t) {
    if (threeAngles_) {
        target_->setRotation3D(
            Vec3{start_.x + float(diff_.x * t), start_.y + float(diff_.y * t), start_.z + float(diff_.z * t)});
    } else {
        target_->setRotation(start_.z + float(diff_.z * t));
    }
}

RotateBy* RotateBy::create(double d, float angle) {
    auto* a = pooled(new RotateBy);
    a->duration_ = std::max(0.0, d);
    a->angle_ = angle;
    return a;
}
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getRotation();
}
// The angle is not shortened as in RotateTo: 720 makes two full turns.
void RotateBy::update(double t) { target_->setRotation(start_ + float(angle_ * t)); }

SkewBy* SkewBy::create(double d, float dx, float dy) {
    auto* a = pooled(new SkewBy);
    a->duration_ = std::max(0.0, d);
    a->dx_ = dx;
    a->dy_ = dy;
    return a;
}
void SkewBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    sx0_ = t->getSkewX();
    sy0_ = t->getSkewY();
}
void SkewBy::update(double t) {
    target_->setSkewX(sx0_ + float(dx_ * t));
    target_->setSkewY(sy0_ + float(dy_ * t));
}
SkewBy* SkewBy::reverse() const { return SkewBy::create(duration_, -dx_, -dy_); }

FadeTo* FadeTo::create(double d, uint8_t opacity) {
    auto* a = pooled(new FadeTo);
    a->duration_ = std::max(0.0, d);
    a->to_ = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(double t) {
    double v = from_ + (double(to_) - from_) * t;
    // An ease can pass 1.1, which takes a fade from 0 to 255 to about 280. Without the clamp the
    // byte would wrap round to a nearly transparent value.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))));
}
FadeIn* FadeIn::create(double d) {
    auto* a = pooled(new FadeIn);
    a->duration_ = std::max(0.0, d);
    a->to_ = 255;
    return a;
}
FadeOut* FadeOut::create(double d) {
    auto* a = pooled(new FadeOut);
    a->duration_ = std::max(0.0, d);
    a->to_ = 0;
    return a;
}

Blink* Blink::create(double d, int times) {
    auto* a = pooled(new Blink);
    a->duration_ = std::max(0.0, d);
    // At least one, since update divides by it.
    a->times_ = std::max(1, times);
    return a;
}
void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    original_ = t->isVisible();
}
void Blink::update(double t) {
    if (!target_) return;
    if (t >= 1.0) {
        target_->setVisible(original_);
        return;
    }
    // Each blink is hidden for its first half and shown for its second. With two blinks the node
    // is hidden up to t = 0.25, shown up to 0.5, and so on.
    double slice = 1.0 / times_;
    double m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}
void Blink::stop() {
    if (target_) target_->setVisible(original_);
}

Animate* Animate::create(std::vector<std::string> files, double delayPerFrame, bool restoreOriginal) {
    auto* a = pooled(new Animate);
    a->duration_ = std::max(0.0, delayPerFrame * double(files.size()));
    a->files_ = std::move(files);
    a->restore_ = restoreOriginal;
    return a;
}
void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // No frame is shown yet, so the first update sets a picture, also when the action is started
    // again.
    shown_ = -1;
    if (auto* s = dynamic_cast<Sprite*>(t)) original_ = s->getFileName();
}
void Animate::update(double t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    if (!s || files_.empty()) return;
    int n = static_cast<int>(files_.size());
    // Four files at t = 0.5 give index 2. At t = 1 the product is 4, one past the last, hence the
    // minimum.
    int i = std::min(n - 1, static_cast<int>(t * n));
    if (i != shown_) {
        s->setTexture(files_[static_cast<size_t>(i)]);
        shown_ = i;
    }
}
void Animate::stop() {
    if (restore_ && !original_.empty())
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(original_);
}

// --- composition -------------------------------------------------------------------------------
Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = pooled(new Sequence);
    double at = 0;
    for (auto* a : actions) {
        if (!a) continue;
        // The parts lie end to end on one time line. Durations of 0.5, 0 and 1 give 0 to 0.5, 0.5
        // to 0.5 and 0.5 to 1.5. In state, 0 is waiting, 1 running and 2 finished.
        Part p;
        p.action = a;
        p.begin = at;
        at += a->getDuration();
        p.end = at;
        s->parts_.push_back(p);
    }
    s->duration_ = at;
    return s;
}
void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Parts are started only when their time comes, so a second move starts from where the first
    // one left the node.
    for (auto& p : parts_) p.state = 0;
}
void Sequence::update(double t) {
    // A back-out ease carries t past 1 before its end: the earlier parts are over by then, the last
    // one follows the overshoot, and the sequence finishes only at the real end (t exactly 1).
    bool overshoot = t > 1.0;
    double now = t >= 1.0 && !overshoot ? duration_ : t * duration_;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        if (p.state == 2) continue;
        if (now + kEps < p.begin) break;  // not reached yet
        double len = p.end - p.begin;
        bool last = i + 1 == parts_.size();
        if (overshoot && last && len <= 0) break;  // a call-back at the end waits for the real end
        // Hold a strong reference: a call-back may stop this sequence while it runs.
        Ptr<FiniteTimeAction> a = p.action;
        if (p.state == 0) {
            a->startWithTarget(target_);
            p.state = 1;
        }
        if (overshoot && last) {
            // A last part from 1 to 2 seconds at t = 1.05 gets (2.1 - 1) / 1 = 1.1. It is not
            // finished here, so it can still come back to its end.
            a->update((now - p.begin) / len);
            break;
        }
        // One long frame may pass several parts. Each is brought to its end and stopped before the
        // next one starts, so no call-back is skipped and start values are right.
        if (now + kEps >= p.end) {
            a->update(1.0);
            a->stop();
            p.state = 2;
        } else {
            a->update(len > 0 ? clamp01((now - p.begin) / len) : 1.0);
            break;
        }
        if (!target_) break;
    }
}
void Sequence::stop() {
    for (auto& p : parts_)
        if (p.state == 1) {
            p.action->stop();
            p.state = 2;
        }
    // A stopped sequence runs no further part, even when it was stopped from inside one of them.
    target_ = nullptr;
}

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = pooled(new Spawn);
    for (auto* a : actions)
        if (a) {
            s->actions_.push_back(a);
            s->duration_ = std::max(s->duration_, a->getDuration());
        }
    return s;
}
void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    finished_.assign(actions_.size(), false);
    // All parts start together, so each takes its start values before any of them has changed the
    // node.
    for (auto& a : actions_) a->startWithTarget(t);
}
void Spawn::update(double t) {
    // A back-out ease carries t past 1 before its end: the parts as long as the spawn follow the
    // overshoot and finish only at the real end (t exactly 1).
    bool overshoot = t > 1.0;
    double now = t >= 1.0 ? duration_ : t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        Ptr<FiniteTimeAction> a = actions_[i];
        // Each part runs on its own duration. In a spawn of 2 seconds, a part of 1 second gets 0.5
        // at t = 0.25 and finishes at t = 0.5.
        double d = a->getDuration();
        if (overshoot && d + kEps >= duration_) {
            a->update(t);
        } else if (now + kEps >= d) {
            a->update(1.0);
            a->stop();
            finished_[i] = true;
        } else {
            a->update(d > 0 ? now / d : 1.0);
        }
        if (!target_) break;  // stopped from inside a part
    }
}
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    target_ = nullptr;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* r = pooled(new Repeat);
    r->inner_ = action;
    r->times_ = times;
    r->duration_ = action ? action->getDuration() * double(times) : 0;
    return r;
}
void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    done_ = 0;
    innerRunning_ = false;
}
void Repeat::update(double t) {
    if (!inner_ || times_ <= 0) return;
    Ptr<FiniteTimeAction> inner = inner_;
    double d = inner->getDuration();
    // With three rounds of 1 second and now at 2.5, the loop completes what is left of the first
    // two, and the third is then updated to 0.5.
    double now = t >= 1.0 ? duration_ : t * duration_;
    // Finish every repetition whose end has passed (a zero-length one runs all at once, bounded).
    int guard = 0;
    while (done_ < times_ && guard++ < 100000) {
        double end = (done_ + 1) * d;
        if (now + kEps < end) break;
        if (!innerRunning_) inner->startWithTarget(target_);
        // Set before the update, so that a stop from inside a call-back also reaches the inner
        // action.
        innerRunning_ = true;
        inner->update(1.0);
        if (!target_) return;  // stopped from inside the repetition
        inner->stop();
        innerRunning_ = false;
        done_ += 1;
        if (!target_) return;
    }
    if (done_ >= times_) return;
    if (!innerRunning_) {
        inner->startWithTarget(target_);
        innerRunning_ = true;
    }
    double local = now - done_ * d;
    inner->update(d > 0 ? clamp01(local / d) : 1.0);
}
void Repeat::stop() {
    if (innerRunning_ && inner_) inner_->stop();
    innerRunning_ = false;
    target_ = nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = pooled(new RepeatForever);
    r->inner_ = action;
    return r;
}
void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}
void RepeatForever::step(double dt) {
    if (!inner_) return;
    Ptr<ActionInterval> inner = inner_;
    inner->step(dt);
    if (inner->isDone() && target_) {
        // The excess goes into the next round, so the rhythm does not drift: a round of 0.5
        // seconds that reached 0.52 starts again and is stepped by 0.02. A zero-length inner
        // action gets no second step, only the restart.
        double over = inner->getElapsed() - inner->getDuration();
        inner->stop();
        inner->startWithTarget(target_);
        if (over > 0 && inner->getDuration() > 0) inner->step(over);
    }
}
void RepeatForever::stop() {
    if (inner_) inner_->stop();
    target_ = nullptr;  // no further round once stopped
}

// --- eases -------------------------------------------------------------------------------------
EaseAction::EaseAction(ActionInterval* inner) : inner_(inner) { duration_ = inner ? inner->getDuration() : 0; }
void EaseAction::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}
void EaseAction::update(double t) {
    // The end is passed on as exactly 1, whatever the curve's rounding gives. Sequence and Spawn
    // depend on this to tell the real end from an overshoot.
    if (inner_) inner_->update(t >= 1.0 ? 1.0 : ease(t));
}
void EaseAction::stop() {
    if (inner_) inner_->stop();
    target_ = nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* a) { return pooled(new EaseBackOut(a)); }
double EaseBackOut::ease(double t) const {
    const double s = 1.70158;
    // Shifted so that the curve ends at 0 + 1. Half way, t is -0.5 and the result about 1.09:
    // already past the target, then settling back to 1.
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
EaseBackInOut* EaseBackInOut::create(ActionInterval* a) { return pooled(new EaseBackInOut(a)); }
double EaseBackInOut::ease(double t) const {
    // Swings out at both ends: a quarter of the way in the result is about -0.1, and at three
    // quarters about 1.1, so inner actions also get progress below 0.
    const double s = 1.70158 * 1.525;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}
EaseExponentialOut* EaseExponentialOut::create(ActionInterval* a) { return pooled(new EaseExponentialOut(a)); }
// The formula alone would stop at about 0.999 for t = 1, so the end is given outright.
double EaseExponentialOut::ease(double t) const { return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t); }
EaseSineOut* EaseSineOut::create(ActionInterval* a) { return pooled(new EaseSineOut(a)); }
double EaseSineOut::ease(double t) const { return std::sin(t * 3.14159265358979323846 / 2); }

// --- manager -----------------------------------------------------------------------------------
void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Entry e;
    e.action = action;
    // An action added while the manager steps waits for the next update before its first step,
    // though it starts, and takes its start values, at once.
    e.fresh = stepping_;
    targets_[target].push_back(e);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& [node, list] : targets_)
        for (auto& e : list)
            if (e.action.get() == action && !e.stopped) {
                e.stopped = true;
                e.action->stop();
            }
    // During a step the entries are only marked, because update is still walking the lists; it
    // sweeps them out when it ends.
    if (!stepping_)
        for (auto it = targets_.begin(); it != targets_.end();) {
            auto& l = it->second;
            l.erase(std::remove_if(l.begin(), l.end(), [](const Entry& e) { return e.stopped; }), l.end());
            it = l.empty() ? targets_.erase(it) : std::next(it);
        }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& e : it->second)
        if (!e.stopped && e.action->getTag() == tag) {
            e.stopped = true;
            e.action->stop();
            // Only the first running action with the tag is stopped. Its entry stays in the list,
            // marked, until a later sweep.
            break;
        }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Stop first, then drop: stop() may touch the node (a blink puts back visibility).
    std::vector<Ptr<Action>> stopping;
    for (auto& e : it->second)
        if (!e.stopped) {
            e.stopped = true;
            stopping.push_back(e.action);
        }
    for (auto& a : stopping) a->stop();
    if (!stepping_) {
        // Looked up again, as a stop() may have changed the map since.
        it = targets_.find(target);
        if (it != targets_.end()) targets_.erase(it);
    }
}

int ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return 0;
    int n = 0;
    for (auto& e : it->second)
        if (!e.stopped) ++n;
    return n;
}

size_t ActionManager::totalActions() const {
    // Counts stopped entries not yet swept out as well, unlike numberOfRunningActions.
    size_t n = 0;
    for (auto& [k, l] : targets_) n += l.size();
    return n;
}

void ActionManager::update(double dt) {
    const Director& director = Director::instance();
    stepping_ = true;
    // The nodes are listed beforehand, because a call-back may add a new node to the map while the
    // loop runs.
    order_.clear();
    for (auto& [node, list] : targets_) {
        order_.push_back(node);
        for (auto& e : list) e.fresh = false;
    }
    for (const Node* node : order_) {
        auto it = targets_.find(node);
        if (it == targets_.end()) continue;
        // A node destroyed during this step has only stopped entries left: never look at it.
        bool live =
            std::any_of(it->second.begin(), it->second.end(), [](const Entry& e) { return !e.stopped && !e.fresh; });
        // Actions of a node that is not running or is leaving stay in place and gain no time.
        if (!live || !node->isRunning() || director.isLeaving(node)) continue;
        // Keep the node alive while its actions run: a call-back may remove it from its parent.
        Ptr<Node> keep(const_cast<Node*>(node));
        size_t count = it->second.size();
        // A call-back that asks for another scene stops its own scene's actions there.
        // Nothing leaves the map while a step goes on, so the node's list stays where it is (its
        // entries may move as a call-back adds more).
        auto& list = it->second;
        for (size_t i = 0; i < count && !director.isLeaving(node); ++i) {
            if (i >= list.size()) break;
            if (list[i].stopped || list[i].fresh) continue;
            Ptr<Action> a = list[i].action;
            a->step(dt);
            // Checked again after the step, since a call-back in it may already have removed this
            // action; then it must not be stopped twice.
            if (i < list.size() && list[i].action == a && !list[i].stopped && a->isDone()) {
                list[i].stopped = true;
                a->stop();
            }
        }
    }
    stepping_ = false;
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto& l = it->second;
        l.erase(std::remove_if(l.begin(), l.end(), [](const Entry& e) { return e.stopped; }), l.end());
        it = l.empty() ? targets_.erase(it) : std::next(it);
    }
}

}  // namespace engine
