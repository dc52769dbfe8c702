// Transforms, bounding boxes, conversion and drawing order.
#include "engine_fixture.h"

#include <cmath>

#include "engine/layer.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

using NodeTest = EngineTest;

TEST_F(NodeTest, BoundingBoxesOfScaledRotatedAndAnchoredNodesIncludeTheirEdges) {
    // The box is 40 x 20 before scaling. Centred on (100, 100) its corner is at 100 - 20 = 80 and
    // 100 - 10 = 90. A quarter turn swaps the sides to 20 x 40. With anchor (1, 1) the node spans
    // x from -40 to 0, which the scale of -1 mirrors to 0 to 40.
    struct Case {
        Vec2 anchor, pos;
        float sx, sy, rot;
        Rect box;
    } cases[] = {
        {{0.5f, 0.5f}, {100, 100}, 1, 1, 0, {80, 90, 40, 20}},
        {{0, 0}, {100, 100}, 2, 3, 0, {100, 100, 80, 60}},
        {{0.5f, 0.5f}, {0, 0}, 1, 1, 90, {-10, -20, 20, 40}},
        {{1, 1}, {0, 0}, -1, 1, 0, {0, -20, 40, 20}},
        {{0.5f, 0.5f}, {5, 5}, 0, 0, 0, {5, 5, 0, 0}},
    };
    for (auto& c : cases) {
        Node* n = Node::create();
        n->setContentSize(Size(40, 20));
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.pos);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-3);
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-3);
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3);
        EXPECT_TRUE(b.containsPoint(Vec2(c.box.maxX(), c.box.maxY())));  // edges are inside
    }
    EXPECT_TRUE(Rect(5, 5, 0, 0).containsPoint(Vec2(5, 5)));
    // Touching at the single corner (10, 10) already counts as meeting.
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersectsRect(Rect(10, 10, 5, 5)));
}

TEST_F(NodeTest, RotationTurnsClockwise) {
    Node* n = Node::create();
    n->setContentSize(Size(10, 0));
    n->setRotation(90);
    // With y pointing up, a clockwise quarter turn carries a tip on the +x axis down to -y.
    Vec2 tip = n->convertToWorldSpace(Vec2(10, 0));
    EXPECT_NEAR(tip.x, 0, 1e-4);
    EXPECT_NEAR(tip.y, -10, 1e-4);
}

TEST_F(NodeTest, ConversionThroughAZeroScaleHitsNothing) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setScale(0);
    Vec2 p = child->convertToNodeSpace(Vec2(10, 10));
    // A zero scale has no inverse, so the answer is a point far outside any ordinary box. One flat
    // axis is enough, as the second half shows.
    EXPECT_EQ(p, Vec2(-1e9f, -1e9f));
    parent->setScale(2, 0);
    EXPECT_EQ(child->convertToNodeSpace(Vec2(1, 1)), Vec2(-1e9f, -1e9f));
}

TEST_F(NodeTest, LayersAndScenesPlaceTheirCornerAndTurnAboutTheAnchor) {
    Scene* s = Scene::create();
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 1.0f));
    s->setScaleY(0.9f);
    // The top edge stays where it was, the bottom moves up.
    EXPECT_NEAR(s->convertToWorldSpace(Vec2(0, 1024)).y, 1024, 1e-3);
    // The pivot sits at y = 1024, so the bottom lands at 1024 - 1024 * 0.9 = 102.4.
    EXPECT_NEAR(s->convertToWorldSpace(Vec2(0, 0)).y, 102.4, 1e-3);
    Layer* l = Layer::create();
    l->setPosition(10, 20);
    EXPECT_EQ(l->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
    l->setContentSize(Size(100, 100));
    l->setScale(2);
    // The pivot is now (50, 50), and scaling leaves it in place: 10 + 50 and 20 + 50.
    EXPECT_EQ(l->convertToWorldSpace(Vec2(50, 50)), Vec2(60, 70));  // the pivot follows the size
}

TEST_F(NodeTest, DrawingOrderIsZThenArrivalAndARealZChangeGoesLast) {
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    p->addChild(a);
    p->addChild(b);
    p->addChild(c, -1);
    EXPECT_EQ(p->sortedChildren(), (std::vector<Node*>{c, a, b}));
    a->setLocalZOrder(0);  // the value it has: nothing changes
    EXPECT_EQ(p->sortedChildren(), (std::vector<Node*>{c, a, b}));
    // Going to 1 and back makes two real changes, so a ends up behind b although its z is 0 again.
    a->setLocalZOrder(1);
    a->setLocalZOrder(0);
    EXPECT_EQ(p->sortedChildren(), (std::vector<Node*>{c, b, a}));
}

TEST_F(NodeTest, PicturesKeepTheirSizeAndMissingOnesArePlaceholders) {
    TextureCache::instance().setPlaceholderSize("big.png", 300, 200);
    Sprite* s = Sprite::create("big.png");
    EXPECT_EQ(s->getContentSize(), Size(300, 200));
    EXPECT_EQ(logs.size(), 1u);
    Sprite* again = Sprite::create("big.png");
    EXPECT_EQ(again->getTexture(), s->getTexture());
    // The second sprite shares the cached texture, so the missing picture is not logged again.
    EXPECT_EQ(logs.size(), 1u);
    s->setPosition(5, 6);
    s->setFlippedX(true);
    s->setTexture("other.png");
    EXPECT_EQ(s->getContentSize(), Size(300, 200));  // the rectangle stays
    EXPECT_TRUE(s->isFlippedX());
    Sprite* empty = Sprite::create("");
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    // The second line comes from other.png; the empty name logs nothing.
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(NodeTest, AutoreleasedObjectsGoAtTheEndOfTheFrame) {
    struct Counted : Node {
        int* alive = nullptr;
        // The destructor writes through the pointer, so it must be set before the object dies.
        ~Counted() override { --*alive; }
    };
    int alive = 1;
    Counted* c = makeAutoreleased<Counted>();
    c->alive = &alive;
    Scene* s = Scene::create();
    director().runWithScene(s);
    ticks(1);
    EXPECT_EQ(alive, 0);
    Counted* kept = makeAutoreleased<Counted>();
    alive = 1;
    kept->alive = &alive;
    s->addChild(kept);
    ticks(1);
    EXPECT_EQ(alive, 1);
    // The parent held the last reference, so kept is destroyed inside this call and must not be
    // used after it.
    kept->removeFromParent();
    EXPECT_EQ(alive, 0);
}
