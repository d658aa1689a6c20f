// Where nodes sit: squeezed layers and scenes, touches converted through them, and bounding boxes.
#include "Fixture.hpp"

namespace enginetest {
namespace {

class TransformTest : public EngineTest {};

void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

TEST_F(TransformTest, LayerAndSceneSqueezeMapYAroundTheirAnchors) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Node* child = Node::create();
    layer->addChild(child);

    // A layer squeezed to 0.85 keeps its middle; a top-anchored scene keeps its top edge.
    for (float y : {0.0f, 100.0f, 512.0f, 900.0f, 1024.0f}) {
        child->setPosition(200, y);
        layer->setScaleY(0.85f);
        scene->setScaleY(1);
        expectNear(child->convertToWorldSpace({0, 0}), {200, 512 + (y - 512) * 0.85f});

        layer->setScaleY(1);
        scene->setAnchorPoint({0.5f, 1});
        for (float r : {0.9f, 0.75f}) {
            scene->setScaleY(r);
            expectNear(child->convertToWorldSpace({0, 0}), {200, 1024 + (y - 1024) * r});
        }
        scene->setAnchorPoint({0.5f, 0.5f});
    }
}

TEST_F(TransformTest, TouchReachesNodeSpaceThroughBothSqueezesOnAnOddWindow) {
    startView(384, 640, false);  // half as wide, 0.625 as tall: exact fit stretches each axis
    Scene* scene = runScene();
    scene->setAnchorPoint({0.5f, 1});
    scene->setScaleY(0.8f);
    Layer* layer = Layer::create();
    layer->setScaleY(0.85f);
    scene->addChild(layer);
    Sprite* pic = Sprite::create("red16.png");
    pic->setPosition(300, 400);
    pic->setScale(2);
    layer->addChild(pic);

    // The picture's top-right corner in design units, then in view pixels (origin top left).
    float layerY = 512 + ((400 + 16) - 512) * 0.85f;
    Vec2 design(316, 1024 + (layerY - 1024) * 0.8f);
    Vec2 view(design.x * 384 / 768, (1024 - design.y) * 640 / 1024);
    expectNear(d.convertToGL(view), design, 1e-2f);

    Vec2 seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen = pic->convertToNodeSpace(t->getLocation());
        return false;
    };
    d.events().addEventListenerWithSceneGraphPriority(l, pic);
    d.queueTouch(EventDispatcher::TouchPhase::Began, 0, view);
    frames(1);
    expectNear(seen, {16, 16}, 2e-2f);
}

TEST_F(TransformTest, BoundingBoxesIncludeEdgesAndZeroBoxesHoldNothing) {
    Sprite* a = Sprite::create("red16.png");  // 16 x 16, anchor centre
    a->setPosition(100, 100);
    Rect box = a->getBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 92);
    EXPECT_FLOAT_EQ(box.maxY(), 108);
    for (Vec2 p : {Vec2(92, 92), Vec2(108, 108), Vec2(92, 108), Vec2(100, 100)})
        EXPECT_TRUE(box.containsPoint(p)) << p.x << "," << p.y;
    EXPECT_FALSE(box.containsPoint({108.01f, 100}));
    EXPECT_TRUE(box.intersectsRect(Rect(108, 108, 5, 5)));  // touching corners count

    // A rotated picture's box is the axis-aligned box around it.
    a->setRotation(45);
    EXPECT_NEAR(a->getBoundingBox().size.width, 16 * std::sqrt(2.0f), 1e-3);
    a->setRotation(0);

    for (Vec2 scale : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
        a->setScale(scale.x, scale.y);
        Rect z = a->getBoundingBox();
        EXPECT_TRUE(z.empty());
        EXPECT_FALSE(z.containsPoint({100, 100}));
        EXPECT_FALSE(z.intersectsRect(Rect(0, 0, 768, 1024)));
        EXPECT_FALSE(Rect(0, 0, 768, 1024).intersectsRect(z));
    }
}

// A picture whose parent is squeezed flat cannot be touched, not even at its parent's origin.
TEST_F(TransformTest, NothingUnderAFlatParentIsHit) {
    Node* parent = Node::create();
    parent->setPosition(200, 300);
    Sprite* child = Sprite::create("red16.png");
    child->setPosition(0, 0);
    parent->addChild(child);
    for (Vec2 scale : {Vec2(0, 1), Vec2(1, 0), Vec2(0, 0)}) {
        parent->setScale(scale.x, scale.y);
        for (Vec2 touch : {Vec2(200, 300), Vec2(0, 0), Vec2(384, 512)}) {
            Vec2 p = parent->convertToNodeSpace(touch);
            EXPECT_FALSE(child->getBoundingBox().containsPoint(p)) << scale.x << "," << scale.y;
        }
    }
    parent->setScale(1);
    EXPECT_TRUE(child->getBoundingBox().containsPoint(parent->convertToNodeSpace({200, 300})));
}

TEST_F(TransformTest, RotationIsClockwiseAndSkewLeans) {
    Node* n = Node::create();
    n->setRotation(90);  // clockwise on screen: up turns to the right
    expectNear(n->convertToWorldSpace({0, 10}), {10, 0});
    n->setRotation(0);
    n->setSkewX(45);  // the top leans right
    expectNear(n->convertToWorldSpace({0, 10}), {10, 10});
    n->setSkewX(0);
    // A half turn about y mirrors x; a quarter turn about x flattens y to nothing.
    n->setRotation3D({0, 180, 0});
    expectNear(n->convertToWorldSpace({10, 5}), {-10, 5});
    n->setRotation3D({90, 0, 0});
    expectNear(n->convertToWorldSpace({10, 5}), {10, 0});
}

}  // namespace
}  // namespace enginetest
