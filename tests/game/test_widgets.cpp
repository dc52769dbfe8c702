// The toolkit components nothing in the game creates: the gesture sprite, the scroll strip and
// its menu, the object array, the skeleton sprite and the one-shot actions.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AddAnimationAction.h"
#include "GlobalZOrderAction.h"
#include "LocalZOrderAction.h"
#include "QIRGestureSprite.h"
#include "QIRImage.h"
#include "QIRScrollview.h"
#include "SetAnimationAction.h"
#include "SkeletonSprite.h"
#include "SoundEffectAction.h"
#include "TagChangeAction.h"
#include "engine/skeleton.h"
#include "engine/store.h"
#include "kit_fixture.h"

using engine::Touch;
using engine::Vec2;

namespace {
// Drives the toolkit components directly, and most tests build on one fixture chain: the base here
// adds textures of known size and a store directory of its own, and further fixtures add a gesture
// sprite, a button strip or a skeleton. Gesture sprites get hand-made touches passed straight to
// their handlers, while strips receive input through the window, one event per frame. Actions and
// animations advance only through tick(), which steps a sixtieth of a second and also drains the
// autorelease pool. An object checked after a tick therefore needs an owner, either a parent or an
// explicit retain. Most expected positions follow from the texture sizes set here and a 768 by
// 1024 drawing area.
class WidgetTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        auto& textures = engine::TextureCache::instance();
        textures.setPlaceholderSize("gesture.png", 200, 200);
        textures.setPlaceholderSize("close.png", 40, 40);
        textures.setPlaceholderSize("btn.png", 100, 80);
        // mkdtemp overwrites the X characters in place, so the template has to be a writable array
        // and not a string literal.
        char dir[] = "/tmp/kit_store_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        storeDir = dir;
        // A new directory for each test keeps a count saved by one test from reaching the next,
        // which matters because the store is a singleton.
        engine::KeyValueStore::instance().setPath(storeDir);
    }
    void TearDown() override {
        KitTest::TearDown();
        std::system(("rm -rf " + storeDir).c_str());
    }
    // A touch that moved from one drawing point to another.
    static Touch* touch(int id, Vec2 from, Vec2 to) {
        // The first call records where the touch started and the second moves it on, so one object
        // carries both ends. Points are given in drawing coordinates and converted because a touch
        // holds UI coordinates.
        Touch* t = engine::makeAutoreleased<Touch>();
        t->setTouchInfo(id, director().convertToUI(from), true);
        t->setTouchInfo(id, director().convertToUI(to), false);
        return t;
    }
    // A touch that has not moved: start and current point are the same.
    static Touch* at(int id, Vec2 p) { return touch(id, p, p); }

    std::string storeDir;
};

// ---------------------------------------------------------------- gesture sprite

class GestureSpriteTest : public WidgetTest {
protected:
    // Centres the 200 by 200 sprite at (384, 512), so it covers x 284 to 484 and y 412 to 612. The
    // touch points in the gesture tests are picked against that box.
    QIRGestureSprite* place(bool withClose) {
        QIRGestureSprite* s = withClose ? QIRGestureSprite::create("gesture.png", "close.png")
                                        : QIRGestureSprite::create("gesture.png");
        s->setPosition(384, 512);
        root->addChild(s);
        return s;
    }
    // Two fingers on a horizontal line through the centre, from d0 to d1 either side of it.
    static void pinch(QIRGestureSprite* s, float d0, float d1) {
        // The touches already hold their end points when the began handler sees them, and the same
        // pair goes to all three calls. The scale change can thus come only from the two points
        // inside each touch: d0 40 and d1 80 means 80 units apart growing to 160, a factor of 2.
        std::vector<Touch*> both{touch(0, {384 - d0, 512}, {384 - d1, 512}), touch(1, {384 + d0, 512}, {384 + d1, 512})};
        s->ccTouchesBegan(both, nullptr);
        s->ccTouchesMoved(both, nullptr);
        s->ccTouchesEnded(both, nullptr);
    }
};
}  // namespace

TEST_F(GestureSpriteTest, CloseButtonsAreCountedInTheStore) {
    // The tags checked below are absolute, so the count has to be reloaded before the first sprite
    // takes a number.
    QIRGestureSprite::ReloadGestures();
    QIRGestureSprite* first = place(true);
    QIRGestureSprite* second = place(true);
    QIRGestureSprite* plain = place(false);
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_EQ(second->getTag(), 2);
    // A sprite without a close button takes no number: it keeps the invalid tag and leaves the
    // stored count at 2.
    EXPECT_EQ(plain->getTag(), engine::kInvalidTag);
    EXPECT_EQ(engine::KeyValueStore::instance().getIntegerForKey("GestureTag"), 2);
    EXPECT_TRUE(logged("START TAG : 1"));
    EXPECT_TRUE(logged("START TAG : 2"));
    // The button carries the same tag as its sprite, which is how the tests here find it.
    engine::Node* close = second->getChildByTag(2);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), Vec2(200, 200)) << "on the top right corner";
    EXPECT_EQ(close->getLocalZOrder(), 100);
    EXPECT_TRUE(plain->getChildren().empty());

    // Hiding and showing act on the siblings too: the call on the first sprite hides the second
    // one's button, and the call on the second brings both back.
    first->HideCloseButton();
    EXPECT_FALSE(first->getChildByTag(1)->isVisible());
    EXPECT_FALSE(close->isVisible()) << "every handed-out button of the parent's sprites";
    second->ShowCloseButton();
    EXPECT_TRUE(first->getChildByTag(1)->isVisible());
    EXPECT_TRUE(close->isVisible());
    EXPECT_FALSE(first->isRunning()) << "its enter hook is empty";
}

TEST_F(GestureSpriteTest, APinchIsHeldBetweenTheLimits) {
    struct PinchCase {
        float upper;  // SetMinScale
        float d0, d1;
        float scale;
    } cases[] = {
        {1, 40, 80, 1},     // would be 2: the upper limit
        {1, 50, 5, 0.5f},   // would be 0.1: the lower limit
        {1, 50, 40, 0.8f},  // within
        {2, 40, 80, 2},     // a higher upper limit lets it grow
        {4, 10, 50, 3},     // the first hold still stops it at 3
    };
    // Sprites from earlier rounds stay on the root, which does no harm because the handlers are
    // called on one sprite and not through the window.
    for (const PinchCase& c : cases) {
        SCOPED_TRACE(c.d1 / c.d0);
        QIRGestureSprite* s = place(false);
        // SetMinScale takes the upper limit. With 1 and a pinch from 40 to 80 the factor 2 is cut
        // to 1; with 4 and a pinch from 10 to 50 the factor 5 ends at 3, below the limit that was
        // set.
        s->SetMinScale(c.upper * meanFactor());
        // Turning is switched off so that only the scale can change, which the zero rotation below
        // confirms.
        s->SetRotateOff(true);
        pinch(s, c.d0, c.d1);
        EXPECT_FLOAT_EQ(s->getScale(), c.scale * meanFactor());
        EXPECT_EQ(s->getRotation(), 0);
        EXPECT_EQ(s->fingerCount(), 0);
    }
    QIRGestureSprite* off = place(false);
    off->SetScaleOff(true);
    off->SetRotateOff(true);
    pinch(off, 40, 80);
    EXPECT_EQ(off->getScale(), 1) << "scaling switched off";
    QIRGestureSprite* low = place(false);
    low->SetMaxScale(0.7f);
    low->SetRotateOff(true);
    pinch(low, 50, 5);
    EXPECT_FLOAT_EQ(low->getScale(), 0.7f) << "SetMaxScale sets the lower limit";
}

TEST_F(GestureSpriteTest, TwoFingersTurnTheSprite) {
    isIphone5 = false;
    QIRGestureSprite* s = place(false);
    std::vector<Touch*> both{touch(0, {484, 512}, {384, 612}), at(1, {384, 412})};
    s->ccTouchesBegan(both, nullptr);
    s->ccTouchesMoved(both, nullptr);
    EXPECT_NEAR(s->getRotation(), -90, 1e-3) << "a quarter turn anticlockwise";
}

TEST_F(GestureSpriteTest, OneFingerDragsWithinEachAxisBand) {
    struct DragCase {
        Vec2 to;
        Vec2 end;
    } cases[] = {
        {{400, 600}, {400, 600}},
        {{400, 950}, {400, 512}},  // above the band: sideways only
        {{700, 600}, {384, 600}},  // right of the band: up and down only
    };
    // Each axis is judged on its own: a target outside the band on one axis leaves that coordinate
    // where it was, while the other still follows the finger. For (700, 600), x stays 384 and y
    // becomes 600.
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.to.y);
        QIRGestureSprite* s = place(false);
        // The finger lands on the sprite's centre, so the expected position equals the finger's
        // position with no grab offset to work out.
        s->ccTouchesBegan({at(0, {384, 512})}, nullptr);
        EXPECT_TRUE(s->isDragging());
        s->ccTouchesMoved({at(0, c.to)}, nullptr);
        EXPECT_EQ(s->getPosition(), c.end);
        s->ccTouchesEnded({at(0, c.to)}, nullptr);
        EXPECT_FALSE(s->isDragging());
        EXPECT_TRUE(loggedPart("location.X : "));
        EXPECT_TRUE(logged("touchcount0"));
    }
    QIRGestureSprite* still = place(false);
    still->SetMoveOff(true);
    still->ccTouchesBegan({at(0, {384, 512})}, nullptr);
    still->ccTouchesMoved({at(0, {400, 600})}, nullptr);
    EXPECT_EQ(still->getPosition(), Vec2(384, 512));
}

TEST_F(GestureSpriteTest, TheCloseButtonRemovesTheSpriteOnlyWhenShown) {
    QIRGestureSprite* kept = place(true);
    // The extra reference keeps the sprite alive after it leaves its parent, so its finger count
    // and drag state can still be read.
    kept->retain();
    // Looking the button up by the sprite's own tag makes this test independent of the number the
    // count has reached.
    kept->getChildByTag(kept->getTag())->setVisible(false);
    // The button's centre is the sprite's top right corner, (484, 612), and the button is 40 by
    // 40, so (480, 608) lies inside both the button and the sprite.
    kept->ccTouchesBegan({at(0, {480, 608})}, nullptr);
    kept->ccTouchesEnded({at(0, {480, 608})}, nullptr);
    EXPECT_EQ(kept->getParent(), root) << "a hidden close button does nothing";

    kept->getChildByTag(kept->getTag())->setVisible(true);
    kept->ccTouchesBegan({at(0, {480, 608})}, nullptr);
    kept->ccTouchesEnded({at(0, {480, 608})}, nullptr);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->fingerCount(), 0) << "its own state was finished before it left";
    EXPECT_FALSE(kept->isDragging());
    kept->release();

    // Held by nobody else, it goes with the removal; nothing touches it afterwards.
    QIRGestureSprite* gone = place(true);
    gone->ccTouchesBegan({at(0, {480, 608})}, nullptr);
    gone->ccTouchesEnded({at(0, {480, 608})}, nullptr);
    // Zero children shows that both sprites have left the root, the retained one as well as this
    // one.
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(GestureSpriteTest, FingersAreCountedAcrossEvents) {
    QIRGestureSprite* s = place(false);
    s->ccTouchesBegan({at(0, {384, 512})}, nullptr);
    // The point (10, 10) is far outside the sprite, yet the finger is counted and ends the drag.
    // Each event brings one touch, so the total of 2 has to be kept between calls.
    s->ccTouchesBegan({at(1, {10, 10})}, nullptr);
    EXPECT_EQ(s->fingerCount(), 2);
    EXPECT_FALSE(s->isDragging()) << "a second finger outside stops the drag";
    // A cancelled touch lowers the count just as an ended one does.
    s->ccTouchesCancelled({at(1, {10, 10})}, nullptr);
    EXPECT_EQ(s->fingerCount(), 1);
    s->setTouchEnabled(false);
    EXPECT_FALSE(s->isTouchEnabled());
}

// ---------------------------------------------------------------- scroll strip

namespace {
struct Presses {
    std::vector<int> tags;
    // Records the sender's tag, which strip() sets to the button's index, so the list shows which
    // buttons fired and in what order. The cast relies on the sender being a node.
    void press(engine::Ref* sender) { tags.push_back(static_cast<engine::Node*>(sender)->getTag()); }
};

class ScrollTest : public WidgetTest {
protected:
    QIRScroll* strip(int buttons, SlideDirection direction = SlideDirectionHorizontal) {
        std::vector<QIRButtonImage*> items;
        for (int i = 0; i < buttons; ++i) {
            QIRButtonImage* b = QIRButtonImage::imageAdd("btn.png", "btn.png", &presses, &Presses::press);
            b->setTag(i);
            items.push_back(b);
        }
        // Only one coordinate of the given point decides the menu's place: a row takes y 300 and a
        // column takes x 200, while the other coordinate comes from the strip's length.
        QIRScroll* s = QIRScroll::create(items, 20, Vec2(200, 300), direction);
        root->addChild(s);
        return s;
    }
    // Sends down, moves and up with a tick after each, so every event gets a frame of its own. The
    // list must not be empty; a single point makes a plain tap without a move. The step between
    // the last two points is the last move that decides on a fling.
    static void drag(const std::vector<Vec2>& points) {
        down(points.front().x, points.front().y);
        tick();
        for (size_t i = 1; i < points.size(); ++i) {
            move(points[i].x, points[i].y);
            tick();
        }
        up(points.back().x, points.back().y);
        tick();
    }
    // The buttons are given this object's address as their callback target, so it belongs to the
    // fixture and outlasts the call to strip().
    Presses presses;
};
}  // namespace

TEST_F(ScrollTest, AHorizontalStripStartsAtTheLeftEdge) {
    QIRScroll* s = strip(10);
    EXPECT_EQ(s->fetchCount(), 10);
    // Ten buttons 100 wide with gaps of 20 put the outer centres 540 either side of the menu. With
    // the menu at 650 the first button is centred at x 110 and starts at 60, so the half length
    // includes a margin of 60.
    EXPECT_EQ(s->halfLength(), 650);
    EXPECT_EQ(s->menu()->getPosition(), Vec2(650, 300));
    engine::Node* first = s->menu()->getChildren().front();
    EXPECT_EQ(first->getPosition(), Vec2(-540, 0)) << "aligned in a row, 20 apart";
    int locks = 0;
    // The lock is recognised by its z-order of 10; (50, 40) is the middle of a 100 by 80 button.
    for (engine::Node* child : first->getChildren())
        locks += child->getLocalZOrder() == 10 && !child->isVisible() && child->getPosition() == Vec2(50, 40);
    EXPECT_EQ(locks, 1) << "a hidden lock at the button's centre";
    QIRScroll* column = strip(3, SlideDirectionVertical);
    EXPECT_EQ(column->menu()->getPosition(), Vec2(200, 1024 - column->halfLength()));
}

TEST_F(ScrollTest, ADragPastAnEndGoesBackToThatEnd) {
    struct EndCase {
        std::vector<Vec2> points;
        float end;
    } cases[] = {
        {{{400, 300}, {450, 300}}, 650},             // menu at 700: back to the start
        {{{650, 300}, {300, 300}, {100, 300}}, 118},  // menu at 100: on to the far end, 768 - 650
    };
    // Both drags finish with a move far longer than ten units, yet the menu settles exactly on the
    // end: going back to an end takes precedence over a fling.
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.end);
        QIRScroll* s = strip(10);
        drag(c.points);
        tick(5);
        EXPECT_NE(s->menu()->getPositionX(), c.end) << "it takes 0.1 s";
        tick(1);
        EXPECT_NEAR(s->menu()->getPositionX(), c.end, 1e-3);
        // Input goes to the window and not to a chosen strip, so the old strip has to leave before
        // the next round puts another at the same place.
        s->removeFromParent();
    }
}

TEST_F(ScrollTest, OnlyALastMoveBeyondTenUnitsFlings) {
    struct FlingCase {
        float lastMove;
        float end;
    } cases[] = {{8, 542}, {12, 502}, {-12, 562 + 36}};
    for (const FlingCase& c : cases) {
        SCOPED_TRACE(c.lastMove);
        QIRScroll* s = strip(10);
        // The first move takes the menu from 650 to 550. A last move of 8 leaves it at 542, while
        // 12 takes it to 538 and the fling carries it 36 further, to 502. The negative case turns
        // back to 562 and flings the other way, to 598.
        drag({{400, 300}, {300, 300}, {300 - c.lastMove, 300}});
        tick(12);
        EXPECT_NEAR(s->menu()->getPositionX(), c.end, 1e-3);
        s->removeFromParent();
    }
}

// A column of 15 buttons 80 high, spacing 20: half length 750, start at y 1024 - 750 = 274 (the
// window's top), far end at y 750; its page moves are swapped against the row's.
TEST_F(ScrollTest, AVerticalStripSwapsItsPageMovesAndFlingsAlongY) {
    struct EndCase {
        std::vector<Vec2> points;
        float end;
    } cases[] = {
        {{{200, 500}, {200, 450}}, 274},              // menu at 224, below the start: back to the start
        {{{200, 300}, {200, 600}, {200, 900}}, 750},  // menu at 874, above the half length: on to the far end
        {{{200, 300}, {200, 400}, {200, 412}}, 422},  // menu at 386: a 12-unit last move flings 36 on
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.end);
        QIRScroll* s = strip(15, SlideDirectionVertical);
        ASSERT_EQ(s->halfLength(), 750);
        drag(c.points);
        // Twelve frames are enough for either outcome, the return to an end or the fling.
        tick(12);
        EXPECT_NEAR(s->menu()->getPositionY(), c.end, 1e-3);
        EXPECT_EQ(s->menu()->getPositionX(), 200) << "a column moves along y only";
        s->removeFromParent();
    }
}

TEST_F(ScrollTest, ButtonsFireOnATapOrAShortCentralDrag) {
    struct FireCase {
        int button;
        float dx;
        bool fires;
    } cases[] = {
        {0, 0, true},    // a tap fires anywhere (button 0 is at x 110)
        {2, 10, true},   // a 10-unit drag near the centre line (button 2 is at x 350)
        {0, 10, false},  // the same drag far from it
        {2, 20, false},  // a 20-unit drag never
        {2, -10, true},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(engine::format("button %d drag %g", c.button, c.dx));
        QIRScroll* s = strip(10);
        presses.tags.clear();
        // Button centres start at x 110 and are 120 apart. Button 2 at 350 is 34 from the centre
        // line at 384, while button 0 is 274 away.
        const float x = 110 + 120.0f * static_cast<float>(c.button);
        // A tap is sent as one point so that no move event occurs at all, not even one of zero
        // length.
        if (c.dx == 0) drag({{x, 300}});
        else drag({{x, 300}, {x + c.dx, 300}});
        EXPECT_EQ(presses.tags, c.fires ? std::vector<int>{c.button} : std::vector<int>{});
        s->removeFromParent();
        tick(15);
    }
}

TEST_F(ScrollTest, LocksAreShownAndHiddenByNumber) {
    QIRScroll* s = strip(5);
    // Gives the visibility of the lock on the button at a zero-based index. A button without a
    // lock gives false as well, the same as a hidden one.
    auto lockShown = [s](int i) {
        engine::Node* button = s->menu()->getChildren()[static_cast<size_t>(i)];
        for (engine::Node* child : button->getChildren())
            if (child->getLocalZOrder() == 10) return child->isVisible();
        return false;
    };
    // addLock takes an inclusive range counted from 1, so 2 to 3 shows the locks at indexes 1 and
    // 2.
    s->addLock(2, 3);
    EXPECT_EQ((std::vector<bool>{lockShown(0), lockShown(1), lockShown(2), lockShown(3)}),
              (std::vector<bool>{false, true, true, false}));
    // removeLock takes an index counted from 0, unlike addLock: 1 clears the button at index 1 and
    // leaves index 2 locked.
    s->removeLock(1);
    EXPECT_FALSE(lockShown(1));
    EXPECT_TRUE(lockShown(2));
    // Five buttons allow 1 to 5. The bad range is refused as a whole and not clipped, so the first
    // button stays unlocked.
    s->addLock(0, 9);
    EXPECT_TRUE(loggedPart("Invalid Number - Please enter valid range"));
    EXPECT_FALSE(lockShown(0));
    s->removeLock(99);
    s->removeLocks();
    EXPECT_FALSE(lockShown(2));
}

TEST_F(ScrollTest, AStripHoldsAtMostTwoHundredButtons) {
    QIRScroll* s = strip(205);
    EXPECT_EQ(s->fetchCount(), 200);
    EXPECT_EQ(s->menu()->getChildrenCount(), 200u);
    // 1 to 200 is the widest range a full strip accepts, whereas 200 is one past the last index
    // for removeLock.
    s->addLock(1, 200);
    s->removeLock(200);
    EXPECT_TRUE(loggedPart("no lock 200"));
}

TEST_F(ScrollTest, SwitchesStopScrollingAndTouches) {
    QIRScroll* s = strip(10);
    // The switches are named for turning things off, so true stops scrolling and false allows it
    // again; touchOff works the same way.
    s->offScrolling(true);
    drag({{400, 300}, {450, 300}});
    tick(10);
    EXPECT_EQ(s->menu()->getPositionX(), 650) << "with scrolling off a drag moves nothing";
    s->offScrolling(false);
    s->touchOff(true);
    EXPECT_FALSE(s->menu()->isEnabled());
    presses.tags.clear();
    drag({{110 + 50, 300}});
    EXPECT_TRUE(presses.tags.empty());
    s->applyHidden(true);
    EXPECT_FALSE(s->menu()->isVisible());
}

// ---------------------------------------------------------------- object array

TEST_F(WidgetTest, TheObjectArrayKeepsItsObjectsInOrder) {
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    engine::Node* d = engine::Node::create();
    // The list ends at the first null, so d is never taken in. That leaves three objects and lets
    // d go when the pool drains.
    QIRArray* array = QIRArray::setObjects(a, b, c, nullptr, d);
    ASSERT_NE(array, nullptr);
    array->retain();
    tick();  // the pool drains: the array keeps them
    EXPECT_EQ(array->fetchObjectCount(), 3u);
    EXPECT_EQ(array->fetchObject(1), b);
    EXPECT_EQ(array->fetchObject(3), nullptr);
    EXPECT_TRUE(loggedPart("no object 3"));
    EXPECT_TRUE(engine::Node::isAlive(a));
    EXPECT_FALSE(engine::Node::isAlive(d));
    // The same object may be added twice and takes a second place. Releasing the array must then
    // give up both holds, or b would still be alive below.
    array->setObject(b);
    EXPECT_EQ(array->fetchObjectCount(), 4u);
    EXPECT_EQ(array->fetchObject(3), b);
    array->release();
    EXPECT_FALSE(engine::Node::isAlive(b));
    // A list that is empty from the start gives no array at all, so callers have to check for
    // null.
    EXPECT_EQ(QIRArray::setObjects(nullptr), nullptr);
}

// ---------------------------------------------------------------- skeleton sprite and one-shot actions

namespace {
std::shared_ptr<engine::SkeletonData> skeletonData() {
    auto data = std::make_shared<engine::SkeletonData>();
    engine::BoneData root;
    root.name = "root";
    engine::BoneData arm;
    arm.name = "arm";
    // The parent is an index into the bones list, so root has to come first in it.
    arm.parent = 0;
    arm.x = 10;
    arm.y = 20;
    data->bones = {root, arm};
    engine::AnimationData walk, jump;
    walk.name = "walk";
    walk.duration = 1;
    jump.name = "jump";
    jump.duration = 0.5f;
    // The animations have a name and a length but no keyed movement, so a bone value written by a
    // test stays until something resets the pose.
    data->animations = {walk, jump};
    return data;
}

class SkeletonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        skeleton = engine::SkeletonNode::createWithData(skeletonData());
        ASSERT_NE(skeleton, nullptr);
        skeleton->setPosition(300, 300);
        root->addChild(skeleton);
    }
    engine::SkeletonNode* skeleton = nullptr;
};
}  // namespace

TEST_F(SkeletonTest, SetAnimationRestartsFromTheSetupPoseAndAddAnimationQueues) {
    skeleton->findBone("arm")->x = 99;
    skeleton->runAction(SetAnimationAction::create(skeleton, "walk", true));
    tick();
    EXPECT_EQ(skeleton->findBone("arm")->x, 10) << "back in the set-up pose";
    EXPECT_EQ(skeleton->getCurrentAnimation(0), "walk");
    // Twenty frames are about 0.33 s, well inside the one-second walk. A time under 0.05 after the
    // next action can therefore only mean a restart, even though the same animation was already
    // playing.
    tick(20);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_GT(skeleton->getCurrent(0)->time, 0.3);
    skeleton->runAction(SetAnimationAction::create(skeleton, "walk", true));
    tick();
    EXPECT_LT(skeleton->getCurrent(0)->time, 0.05) << "started again";

    skeleton->runAction(AddAnimationAction::create(skeleton, "jump", false));
    tick();
    skeleton->runAction(AddAnimationAction::create(skeleton, "jump", false));
    tick();
    EXPECT_EQ(skeleton->state().queuedCount(0), 2u) << "each add queues one more";
    EXPECT_EQ(skeleton->getCurrentAnimation(0), "walk");
    EXPECT_EQ(skeleton->getNumberOfRunningActions(), 0u) << "they take no time";
}

TEST_F(SkeletonTest, ASoundEffectActionLastsAsLongAsTheAction) {
    engine::Node* node = engine::Node::create();
    root->addChild(node);
    SoundEffectAction* sound = SoundEffectAction::create("Hammering.mp3", 2.0f, 1);
    // The node lets go of the action once it has finished, and the test still reads it after that.
    sound->retain();
    node->runAction(sound);
    // The id is there before any tick, so the sound starts as soon as the action is run. It is the
    // audio player's handle, separate from the 1 passed to create, which getIDD returns.
    const unsigned id = sound->getID();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(sound->getFileName(), "Hammering.mp3");
    EXPECT_EQ(sound->getIDD(), 1);
    EXPECT_TRUE(engine::Audio::instance().isPlaying(id));
    // Two seconds are 120 frames: the sound still plays after 119 and is stopped on the next. It
    // is played as a loop, so the end of the action is what stops it.
    tick(119);
    EXPECT_TRUE(engine::Audio::instance().isPlaying(id));
    tick(1);
    EXPECT_FALSE(engine::Audio::instance().isPlaying(id));
    ASSERT_GE(rec.sounds.size(), 2u);
    EXPECT_TRUE(rec.sounds[0].loop);
    EXPECT_EQ(rec.sounds.back().op, "stop");
    EXPECT_EQ(rec.sounds.back().id, id);
    // Reversing gives another action with the same file, length and number; a sound is not played
    // backwards.
    auto* copy = static_cast<SoundEffectAction*>(sound->reverse());
    EXPECT_EQ(copy->getFileName(), "Hammering.mp3");
    EXPECT_EQ(copy->duration(), 2.0f);
    EXPECT_EQ(copy->getIDD(), 1);
    sound->release();
}

TEST_F(SkeletonTest, OneShotActionsChangeTheTargetWhenASequenceReachesThem) {
    struct Case {
        const char* name;
        // Each action is made only when its case runs. The ticks drain the pool, so one built in
        // advance with no owner would be gone before its turn.
        std::function<engine::FiniteAction*()> action;
        std::function<bool(engine::Node*)> changed;
    };
    const std::vector<Case> cases = {
        {"local z-order", [] { return LocalZOrderAction::create(5); }, [](engine::Node* n) { return n->getLocalZOrder() == 5; }},
        {"global z-order", [] { return GlobalZOrderAction::create(7); }, [](engine::Node* n) { return n->getGlobalZOrder() == 7.0f; }},
        {"tag", [] { return TagChangeAction::create(42); }, [](engine::Node* n) { return n->getTag() == 42; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = engine::Node::create();
        root->addChild(node);
        node->runAction(QIRSequence::applyWithTwoActions(QIRDelayTime::applyDelayTime(0.5f), c.action()));
        // The half-second delay is 30 frames, so nothing may change at 29. At 30 the value changes
        // and the whole sequence finishes in the same frame.
        tick(29);
        EXPECT_FALSE(c.changed(node));
        tick(1);
        EXPECT_TRUE(c.changed(node));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "no time of its own";
    }
    // Here getFileName returns the z-order passed to create.
    EXPECT_EQ(LocalZOrderAction::create(5)->getFileName(), 5u);
}

TEST_F(SkeletonTest, TheSpriteRidesItsBone) {
    SkeletonSprite* rider = SkeletonSprite::create("close.png", skeleton);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->getParent(), skeleton);
    rider->AttachBone("arm", 1, 2);
    tick();
    // The rider is a child of the skeleton, so its position is relative to it: the arm at (10, 20)
    // plus the offset (1, 2). The skeleton's own place at (300, 300) does not enter.
    EXPECT_EQ(rider->getPosition(), Vec2(11, 22));
    EXPECT_EQ(rider->getScaleX(), 1);
    EXPECT_EQ(rider->getRotation(), 0);

    rider->CanUpdatePosition(false);
    engine::Bone* arm = skeleton->findBone("arm");
    arm->x = 60;
    arm->rotation = 30;
    arm->scaleX = 2;
    // The bone was changed by hand, so its world transform is recomputed before the frame in which
    // the rider follows it.
    skeleton->state().updateWorldTransform();
    tick();
    EXPECT_EQ(rider->getPosition(), Vec2(11, 22)) << "it keeps its position";
    EXPECT_NEAR(rider->getScaleX(), 2, 1e-4) << "but follows the scale";
    // The sign flips because a bone's angle grows anticlockwise and a node's rotation grows
    // clockwise.
    EXPECT_NEAR(rider->getRotation(), -30, 1e-4) << "and the rotation";
    rider->CanUpdatePosition(true);
    tick();
    // 60 plus the offset of 1: the offset is added as given, neither turned by the bone's 30
    // degrees nor stretched by its scale of 2.
    EXPECT_NEAR(rider->getPositionX(), 61, 1e-4);
}

TEST_F(SkeletonTest, BadNamesAreReported) {
    EXPECT_EQ(SkeletonSprite::create("", skeleton), nullptr);
    EXPECT_TRUE(loggedPart("Invalid filename for sprite"));
    EXPECT_TRUE(skeleton->getChildren().empty());
    SkeletonSprite* rider = SkeletonSprite::create("close.png", engine::Rect(0, 0, 10, 12), skeleton);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->getContentSize(), engine::Size(10, 12));
    rider->AttachBone("tail");
    EXPECT_TRUE(loggedPart("Argument must be non-NULL, Can not find Bone"));
    rider->ExcludedAnimationInList("fly");
    EXPECT_TRUE(loggedPart("Invalid Animation Name"));
    rider->ExcludedAnimationInList("walk");
    // The unknown name is reported but still kept, so the list holds both.
    EXPECT_EQ(rider->excludedAnimations().size(), 2u);
    tick(3);  // no bone: nothing moves
    SkeletonSprite* loose = SkeletonSprite::create();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getSkeletonNode(), nullptr);
}
