// The scene graph: nodes with a transform, children drawn by z-order, actions and timers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Action;
class Renderer;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;

    // Second-stage set-up; subclasses build themselves here. Returns false on failure.
    virtual bool init() { return true; }

    // --- transform ---------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    // Normalised anchor (0..1 of the content size) around which the node scales and rotates.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }
    // Degrees, clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return rotation3D_.z; }
    // Three-angle rotation in degrees (x, y, z); z is the plain rotation. Drawn as an
    // orthographic projection of the 3-D rotation.
    void setRotation3D(Vec3 r);
    Vec3 getRotation3D() const { return rotation3D_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    // When true the position is where the bottom-left corner sits (scenes and layers), while scale
    // and rotation still act around the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    // Keeps the node's shape on the screen whatever its parents squeeze: the squeeze of its parents
    // (their world y scale over their x scale) is undone along x before the node's own rotation and
    // scale, and its picture, drawn `drawnFor` as wide as it should look (1: drawn true to shape),
    // is widened back. A circle so drawn shows round, turned or not. The correction follows every
    // change of a parent, an animated one too, and what is drawn, touched and boxed all follow it.
    // 0 turns it off.
    void setKeepShape(float drawnFor);
    float getKeepShape() const { return keepShape_; }
    // For a node not turned, the factor on its x scale that keeps its shape now (1 when not kept).
    float shapeCorrection() const;

    // Local to parent transform (cached; recomputed when a transform property changes).
    const Affine& nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    // World here is the design area of the screen (what the running scene's parent would be).
    // Under a node squeezed flat there is no inside: every point lands far outside everything.
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The axis-aligned box, in the parent's space, around the transformed content rectangle.
    Rect getBoundingBox() const;

    // --- appearance ----------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // 0..255; it does not cascade to children.
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // --- tree ----------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Removes a child; with cleanup its actions, timers and listeners go too.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }

    // --- actions -------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // Actions running on this node, a delayed one included; the scenes' "busy" test.
    int getNumberOfRunningActions() const;

    // --- timers --------------------------------------------------------------------------------
    // Calls fn once after delay seconds. Asking again for a key that is still pending keeps the
    // first time. Delay 0 means the next frame.
    void scheduleOnce(std::function<void()> fn, float delay, const std::string& key);
    // Calls fn every interval seconds (0: every frame) until unscheduled.
    void schedule(std::function<void()> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- lifecycle -----------------------------------------------------------------------------
    // A node runs while it is part of the running scene; only running nodes get timers, actions
    // and events.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers and removes listeners, here and below.
    virtual void cleanup();

    // --- drawing and inspection ----------------------------------------------------------------
    // Draws this subtree with the given parent transform (children by rising z, negative z first).
    virtual void visit(Renderer& renderer, const Affine& parentTransform);
    // Draws the node's own picture, if any.
    virtual void draw(Renderer& renderer, const Affine& worldTransform) {}
    // For the tree dump: the kind ("node", "sprite", ...) and the name shown after it.
    virtual const char* kind() const { return "node"; }
    virtual std::string label() const { return name_.empty() ? "-" : name_; }
    // Number of nodes in this subtree, this one included.
    int countNodes() const;

private:
    void insertChild(Node* child, int z);
    void sortChildren();
    void markDirty() { dirty_ = true; }
    float parentSqueeze() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    Vec3 rotation3D_;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchor_ = false;
    float keepShape_ = 0;
    mutable float parentSqueeze_ = 1;  // the parents' squeeze the cached transform undoes
    mutable Affine transform_;
    mutable bool dirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    int tag_ = -1;
    std::string name_;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each child retained
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    bool running_ = false;
};

// The root of what is on screen; covers the design area. Positioned by its bottom-left corner,
// scaled around its anchor (the centre unless set).
class Scene : public Node {
public:
    static Scene* create();
    Scene();
    const char* kind() const override { return "scene"; }
};

// A full-screen container that scenes build on; anchor at the centre, positioned by its corner.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
    const char* kind() const override { return "layer"; }
};

// Writes the subtree one node a line, two spaces of indent per depth:
// KIND NAME pos=x,y size=w,h anchor=x,y scale=x,y rot=r opacity=o visible=v tag=t z=z actions=n
std::string dumpTree(const Node* root);

}  // namespace engine
