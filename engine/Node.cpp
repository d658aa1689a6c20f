/*
 * Keeps a tree of nodes and works out where each one lands on the screen. Transform setters store
 * a value and mark the cached matrix stale; it is rebuilt when drawing, a bounding box or a world
 * conversion next asks for it. A parent holds a reference to each child and keeps its children
 * sorted by z, which drawing relies on. Actions, timers and listeners sit in the Director's
 * managers under the node's pointer, so both cleanup and the destructor take them out there.
 */
#include "engine/Node.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Actions.hpp"
#include "engine/Director.hpp"
#include "engine/Events.hpp"
#include "engine/Log.hpp"
#include "engine/Scheduler.hpp"

namespace engine {
namespace {
// One count for all parents, raised at each successful add; it breaks ties between children of
// equal z.
uint64_t g_arrival = 0;
}

Node* Node::create() { return make<Node>(); }

Node::Node() = default;

// The managers know this node by its raw pointer, so its entries must go before the memory does. A
// child may outlive its parent if someone else holds it, hence the cleared parent link.
Node::~Node() {
    Director& d = Director::instance();
    d.actions().removeAllActionsFromTarget(this);
    d.scheduler().unscheduleAll(this);
    d.events().removeEventListenersForTarget(this);
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    markDirty();
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markDirty();
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    markDirty();
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markDirty();
}
void Node::setRotation(float degrees) {
    rotation3D_.z = degrees;
    markDirty();
}
void Node::setRotation3D(Vec3 r) {
    rotation3D_ = r;
    markDirty();
}
void Node::setSkewX(float d) {
    skewX_ = d;
    markDirty();
}
void Node::setSkewY(float d) {
    skewY_ = d;
    markDirty();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markDirty();
}

void Node::setKeepShape(float drawnFor) {
    // Zero, negative and NaN all end as 0, so the divisions by keepShape_ elsewhere only see a
    // positive number.
    keepShape_ = drawnFor > 0 ? drawnFor : 0;
    markDirty();
}

float Node::parentSqueeze() const {
    if (!parent_) return 1;
    // How long the parents make a unit along each of their axes on the screen.
    const Affine t = parent_->nodeToWorldTransform();
    const float wide = std::hypot(t.a, t.b), tall = std::hypot(t.c, t.d);
    // Under parents squeezed flat there is no shape to keep: nothing is undone.
    if (!(wide > 0) || !(tall > 0) || !std::isfinite(wide) || !std::isfinite(tall)) return 1;
    // The x factor that evens out the parents' axes: under a parent scaled 2 by 1, wide is 2 and
    // tall is 1, so 0.5 brings x back in line with y.
    return tall / wide;
}

// The undo and widen factors of nodeToParentTransform in one number: a squeeze of 0.5 and a
// picture drawn for 0.8 give 0.5 / 0.8 = 0.625.
float Node::shapeCorrection() const { return keepShape_ > 0 ? parentSqueeze() / keepShape_ : 1; }

const Affine& Node::nodeToParentTransform() const {
    // A node that keeps its shape depends on its parents too: the cached transform holds while
    // their squeeze does.
    if (keepShape_ > 0) {
        const float squeeze = parentSqueeze();
        // A parent's setters mark only the parent dirty, so a change above is noticed here by
        // comparing with the squeeze the cache was built for.
        if (squeeze != parentSqueeze_) {
            parentSqueeze_ = squeeze;
            dirty_ = true;
        }
    }
    if (!dirty_) return transform_;
    Vec2 ap(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    float x = position_.x, y = position_.y;
    // Cancels the anchor shift at the end of the matrix. Size 100x50, anchor 0.5,0.5 and position
    // 10,20 give x,y = 60,45: at scale 1 the corner lands on 10,20, while at scale 2 the centre
    // stays at 60,45.
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // Rotation: clockwise on screen about z, then the x and y angles, projected onto the screen.
    float a, b, c, d;
    if (rotation3D_.x == 0 && rotation3D_.y == 0) {
        float r = degToRad(rotation3D_.z);
        float cs = std::cos(r), sn = std::sin(r);
        // With y pointing up, 90 degrees gives b = -1 and c = 1, so the point (1, 0) goes to (0,
        // -1): a clockwise turn.
        a = cs;
        b = -sn;
        c = sn;
        d = cs;
    } else {
        // R = Rz(clockwise) * Ry * Rx; keep the 2x2 block that acts on the screen plane.
        float rx = degToRad(rotation3D_.x), ry = degToRad(rotation3D_.y), rz = degToRad(rotation3D_.z);
        float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry), cz = std::cos(rz),
              sz = std::sin(rz);
        // Ry*Rx = [[cy, sy*sx, sy*cx], [0, cx, -sx], [-sy, cy*sx, cy*cx]]
        // Rz    = [[cz, sz, 0], [-sz, cz, 0], [0, 0, 1]]
        float m00 = cz * cy, m01 = cz * sy * sx + sz * cx;
        float m10 = -sz * cy, m11 = -sz * sy * sx + cz * cx;
        // Affine holds its matrix by columns (x' = a x + c y), so the off-diagonal m01 goes to c
        // and m10 to b.
        a = m00;
        c = m01;
        b = m10;
        d = m11;
    }
    Affine rot{a, b, c, d, 0, 0};
    Affine skew{1, std::tan(degToRad(skewY_)), std::tan(degToRad(skewX_)), 1, 0, 0};
    Affine scale{scaleX_, 0, 0, scaleY_, 0, 0};
    if (keepShape_ > 0) {
        // The parents' squeeze undone outside the node's own turn, the picture's narrowing inside it.
        Affine undo{parentSqueeze_, 0, 0, 1, 0, 0}, widen{1 / keepShape_, 0, 0, 1, 0, 0};
        transform_ = Affine::translation(x, y) * undo * rot * skew * scale * widen * Affine::translation(-ap.x, -ap.y);
    } else {
        // Read from right to left: the anchor moves to the origin, then scale, skew and rotation
        // act around it, and the result is placed at the position.
        transform_ = Affine::translation(x, y) * rot * skew * scale * Affine::translation(-ap.x, -ap.y);
    }
    dirty_ = false;
    return transform_;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    Affine t = nodeToWorldTransform();
    // The inverse of a flat transform is all zeros and would send every point to (0, 0), which
    // could count as a hit; the far point avoids that.
    return t.invertible() ? t.inverse().apply(world) : Vec2(1e9f, 1e9f);
}

Rect Node::getBoundingBox() const {
    Rect r = nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
    // A zero scale on either axis leaves no area at all, whatever rounding says.
    if (scaleX_ == 0 || scaleY_ == 0 || contentSize_.width == 0 || contentSize_.height == 0)
        r.size = Size(scaleX_ == 0 || contentSize_.width == 0 ? 0 : r.size.width,
                      scaleY_ == 0 || contentSize_.height == 0 ? 0 : r.size.height);
    return r;
}

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder, int tag) {
    // Tested here as well because setTag needs a real child before the other overload can check.
    if (!child) return;
    child->setTag(tag);
    addChild(child, zOrder);
}

// A node has one parent at a time: it must be removed before it can be added elsewhere. onEnter
// comes last, so the child already sees its parent, z and place in the list.
void Node::addChild(Node* child, int zOrder) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("engine: a node was added while it still had a parent; ignored");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = ++g_arrival;
    insertChild(child, zOrder);
    if (running_) child->onEnter();
}

// Needs children_ sorted already. The new child goes after those of equal z: z 0 into 0, 0, 5
// lands at index 2 and is drawn over the older two.
void Node::insertChild(Node* child, int z) {
    auto it =
        std::upper_bound(children_.begin(), children_.end(), z, [](int zz, const Node* n) { return zz < n->zOrder_; });
    children_.insert(it, child);
}

// Equal z falls back to the order of adding: if A was added before B, raising A and then lowering
// it to B's z puts it behind B again.
void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
    });
}

void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    if (parent_) parent_->sortChildren();
}

// A node that is not a direct child is ignored. Exit and cleanup run while the child is still
// linked to its parent; release comes last because it may destroy the child. Without cleanup its
// actions, timers and listeners stay registered.
void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanupNode) {
    // This may drop the last reference, so a caller that goes on using the node must hold one of
    // its own.
    if (parent_) parent_->removeChild(this, cleanupNode);
}

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back(), true);
}

// Looks at direct children only; when several share a tag, the one lowest in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Action* Node::runAction(Action* action) {
    if (action) Director::instance().actions().addAction(action, this);
    return action;
}
void Node::stopAllActions() { Director::instance().actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().actions().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().actions().removeActionByTag(tag, this); }
int Node::getNumberOfRunningActions() const { return Director::instance().actions().numberOfRunningActions(this); }

void Node::scheduleOnce(std::function<void()> fn, float delay, const std::string& key) {
    Director::instance().scheduler().scheduleOnce(this, key, delay, std::move(fn));
}
void Node::schedule(std::function<void()> fn, float interval, const std::string& key) {
    Director::instance().scheduler().schedule(this, key, interval, std::move(fn));
}
void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return Director::instance().scheduler().isScheduled(this, key); }
void Node::unscheduleAllCallbacks() { Director::instance().scheduler().unscheduleAll(this); }
// An ordinary timer of interval 0 under the key "#update", so that key is taken. The job holds a
// bare pointer to the node and relies on the destructor to unschedule it.
void Node::scheduleUpdate() {
    Director::instance().scheduler().schedule(
        this, "#update", 0, [this] { update(static_cast<float>(Director::instance().frameDelta())); });
}
void Node::unscheduleUpdate() { unschedule("#update"); }

void Node::onEnter() {
    // Set before the children are entered: a child added meanwhile is then started by addChild
    // itself, and the running_ test below keeps any child from entering twice.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Ptr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added while the others leave is not started.
    running_ = false;
    std::vector<Ptr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->running_) c->onExit();
}

void Node::cleanup() {
    Director& d = Director::instance();
    d.actions().removeAllActionsFromTarget(this);
    d.scheduler().unscheduleAll(this);
    d.events().removeEventListenersForTarget(this);
    std::vector<Ptr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) c->cleanup();
}

// An invisible node hides its whole subtree. The first loop stops at the first z of 0 or more and
// the second goes on from there: children at -1, 0 and 3 draw as -1, the node itself, 0, 3.
void Node::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!visible_) return;
    Affine world = parentTransform * nodeToParentTransform();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

int Node::countNodes() const {
    int n = 1;
    for (const Node* c : children_) n += c->countNodes();
    return n;
}

Scene* Scene::create() { return make<Scene>(); }
// With the anchor ignored for position, a scene at 0,0 fills the design area from its corner yet
// scales around its centre. The window size is read once, here.
Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
}

Layer* Layer::create() {
    Layer* l = make<Layer>();
    return l;
}
Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
}

namespace {
// Only the numbers pass through the fixed buffer; kind and label are appended directly, so a long
// name is not cut. Children follow in z order after their parent, even those of negative z that
// are drawn before it.
void dumpNode(const Node* n, int depth, std::string& out) {
    char buf[512];
    Vec2 p = n->getPosition();
    Size s = n->getContentSize();
    Vec2 a = n->getAnchorPoint();
    std::snprintf(buf, sizeof buf,
                  " pos=%.2f,%.2f size=%.2f,%.2f anchor=%.2f,%.2f scale=%.2f,%.2f rot=%.2f opacity=%d "
                  "visible=%d tag=%d z=%d actions=%d\n",
                  p.x, p.y, s.width, s.height, a.x, a.y, n->getScaleX(), n->getScaleY(), n->getRotation(),
                  n->getOpacity(), n->isVisible() ? 1 : 0, n->getTag(), n->getLocalZOrder(),
                  n->getNumberOfRunningActions());
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += n->kind();
    out += ' ';
    out += n->label();
    out += buf;
    for (const Node* c : n->getChildren()) dumpNode(c, depth + 1, out);
}
}  // namespace

// A null root gives an empty string.
std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dumpNode(root, 0, out);
    return out;
}

}  // namespace engine
