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

// On-screen width over height of a node's content rectangle.
float screenAspect(const Node* n) {
    const Size s = n->getContentSize();
    const Vec2 o = n->convertToWorldSpace({0, 0});
    const Vec2 right = n->convertToWorldSpace({s.width, 0}), up = n->convertToWorldSpace({0, s.height});
    return std::hypot(right.x - o.x, right.y - o.y) / std::hypot(up.x - o.x, up.y - o.y);
}

// A picture drawn 0.8 as wide as it should look, under a top-anchored scene and a squeezed layer:
// whatever the two squeeze, it shows 1 / 0.8 wider than its pixels, its own scale on top.
TEST_F(TransformTest, AKeptShapeShowsAsDrawnUnderEverySqueeze) {
    Scene* scene = runScene();
    scene->setAnchorPoint({0.5f, 1});
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* button = Sprite::create("red16.png");
    button->setPosition(300, 700);
    button->setKeepShape(0.8f);
    layer->addChild(button);
    struct Case {
        float scene, layer, ownX, ownY;
    } cases[] = {{1, 1, 1, 1},    {1, 0.85f, 1, 1},  {0.9f, 0.85f, 1, 1}, {0.75f, 0.85f, 1.1f, 1.1f},
                 {0.9f, 1, 2, 1}, {1.2f, 0.5f, 1, 1}};
    for (const Case& c : cases) {
        scene->setScaleY(c.scene);
        layer->setScaleY(c.layer);
        button->setScale(c.ownX, c.ownY);
        EXPECT_NEAR(screenAspect(button), c.ownX / c.ownY / 0.8f, 1e-4)
            << "scene " << c.scene << ", layer " << c.layer << ", own " << c.ownX << " x " << c.ownY;
        // it widens around its anchor: the middle stays where it was put
        expectNear(layer->convertToNodeSpace(button->convertToWorldSpace({8, 8})), {300, 700}, 1e-3f);
    }
    // Turned off, the picture shows its pixels as they are squeezed.
    button->setScale(1);
    button->setKeepShape(0);
    EXPECT_NEAR(screenAspect(button), 1 / (1.2f * 0.5f), 1e-4);
    // Turned as a swaying button is, under both squeezes, a circle drawn 0.8 wide is still a circle:
    // the drawing's two axes come out as long as each other and square to each other.
    button->setKeepShape(0.8f);
    scene->setScaleY(0.9f);
    layer->setScaleY(0.85f);
    for (float turn : {0.0f, 20.0f, -40.0f, 90.0f}) {
        button->setRotation(turn);
        const Affine t = button->nodeToWorldTransform() * Affine{0.8f, 0, 0, 1, 0, 0};
        EXPECT_NEAR(std::hypot(t.a, t.b) / std::hypot(t.c, t.d), 1, 1e-4) << turn << " degrees";
        EXPECT_NEAR(t.a * t.c + t.b * t.d, 0, 1e-4) << turn << " degrees";
    }
    // Under a parent squeezed flat there is no squeeze to undo, and nothing to divide by.
    button->setRotation(0);
    layer->setScale(0, 0.85f);
    EXPECT_FLOAT_EQ(button->shapeCorrection(), 1 / 0.8f);
}

// The squeeze animated on the scene: the kept shape follows it frame by frame, and so do the box
// and the touches, which land on what is drawn.
TEST_F(TransformTest, AKeptShapeFollowsAnAnimatedSqueezeAndItsTouches) {
    Scene* scene = runScene();
    scene->setAnchorPoint({0.5f, 1});
    Sprite* button = Sprite::create("red16.png");
    button->setPosition(400, 500);
    button->setScale(4);  // 64 x 64 as laid out
    button->setKeepShape(1);
    scene->addChild(button);
    scene->runAction(ScaleTo::create(1.0, 1.0f, 0.5f));
    for (int f = 0; f < 60; f += 15) {
        frames(15);
        EXPECT_NEAR(screenAspect(button), 1, 1e-4) << "frame " << f + 15;
    }
    ASSERT_NEAR(scene->getScaleY(), 0.5f, 1e-4);
    // Squeezed to half its height, it is half as wide too: 32 x 32 on the screen.
    const Rect box = button->getBoundingBox();
    EXPECT_NEAR(box.size.width, 32, 1e-3);
    int hits = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        if (button->getBoundingBox().containsPoint(scene->convertToNodeSpace(t->getLocation()))) ++hits;
        return false;
    };
    d.events().addEventListenerWithSceneGraphPriority(l, button);
    const Vec2 middle = button->convertToWorldSpace({8, 8});
    tap(middle + Vec2(15, 0));  // inside the drawn circle's width
    tap(middle + Vec2(20, 0));  // inside the width it had as laid out, outside what is drawn
    EXPECT_EQ(hits, 1);
}

class KeptShapePixels : public PixelTest {};

// What reaches the pixels keeps the shape too: a 64-unit square under a scene squeezed to half its
// height is drawn 32 x 32.
TEST_F(KeptShapePixels, TheDrawnPictureKeepsItsShape) {
    Scene* scene = runScene();
    scene->setAnchorPoint({0.5f, 1});
    scene->setScaleY(0.5f);
    Sprite* button = Sprite::create("red16.png");
    button->setPosition(400, 500);
    button->setScale(4);
    button->setKeepShape(1);
    scene->addChild(button);
    const Vec2 middle = button->convertToWorldSpace({8, 8});
    for (Vec2 inside : {Vec2(14, 0), Vec2(-14, 0), Vec2(0, 14), Vec2(0, -14)})
        EXPECT_GT(screenAt(middle + inside).r, 200) << inside.x << "," << inside.y;
    for (Vec2 outside : {Vec2(18, 0), Vec2(-18, 0), Vec2(0, 18), Vec2(0, -18)})
        EXPECT_LT(screenAt(middle + outside).r, 50) << outside.x << "," << outside.y;
}

}  // namespace
}  // namespace enginetest
