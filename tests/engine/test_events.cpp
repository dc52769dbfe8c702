// Touch and key delivery: order, claims, swallowing menus, transitions.
#include "engine_fixture.h"

#include "engine/event.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/transition.h"

using namespace engine;

namespace {
// Fixture with one running scene and a shared log. Tests hang listeners on nodes of the scene,
// queue touches or keys, tick so they are delivered, and then compare the log, whose order is the
// order of delivery.
class Touching : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        // The scene asked for above only becomes the running one on a tick, so this has to come
        // before any input.
        ticks(1);
    }
    // A layer whose one-by-one listener logs its name and claims when asked.
    Layer* listener(const std::string& name, bool claims, bool swallow, int z = 0) {
        Layer* l = Layer::create();
        scene->addChild(l, z);
        auto* t = TouchOneByOneListener::create();
        t->setSwallowTouches(swallow);
        // Name and claims are captured by copy because the callback is called long after this
        // method has returned. The returned value decides whether this listener hears the moves
        // and the end of the touch.
        t->onTouchBegan = [=, this](Touch*, Event*) {
            heard.push_back(name + ":began");
            return claims;
        };
        t->onTouchMoved = [=, this](Touch*, Event*) { heard.push_back(name + ":moved"); };
        t->onTouchEnded = [=, this](Touch*, Event*) { heard.push_back(name + ":ended"); };
        // Tying the listener to the layer makes its place in the drawing order, here z, decide
        // when it is asked.
        director().eventDispatcher().addWithSceneGraphPriority(t, l);
        return l;
    }
    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

using EventTest = Touching;
}  // namespace

TEST_F(EventTest, ListenersAreAskedFrontToBackAndOnlyClaimersHearTheRest) {
    // The layers are added in a different order from their z values, so the expected log can only
    // come from sorting by z: 5, 2, 0. The front one declines and hears nothing more; the middle
    // one claims without swallowing, so the back one is still asked.
    listener("back", true, false, 0);
    listener("front", false, false, 5);
    listener("middle", true, false, 2);
    down(10, 10);
    move(12, 12);
    up(12, 12);
    ticks(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began", "middle:began", "back:began", "middle:moved",
                                               "back:moved", "middle:ended", "back:ended"}));
}

TEST_F(EventTest, ASwallowingClaimHidesTheTouchFromLaterListeners) {
    listener("back", true, false, 0);
    listener("front", true, true, 5);
    auto* all = TouchAllAtOnceListener::create();
    // This would add an entry if the touch got through, so the log proves that a swallowed touch
    // is kept from all-at-once listeners as well as from the layer behind.
    all->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { heard.push_back("all:began"); };
    director().eventDispatcher().addWithSceneGraphPriority(all, scene);
    down(10, 10);
    up(10, 10);
    ticks(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST_F(EventTest, AMenuItemTakesTheTouchBeforeTheLayersBehindIt) {
    listener("board", true, false, 0);
    // Gives the picture a known size without a file, so the touch points below can be chosen:
    // (220, 310) is 20 and 10 away from the menu's position, within a 100 by 50 item.
    TextureCache::instance().setPlaceholderSize("btn.png", 100, 50);
    int pressed = 0;
    auto* item = MenuItemImage::create("btn.png", "btn.png", "", [&](Ref*) { ++pressed; });
    Menu* menu = Menu::createWithItems({item});
    menu->setPosition(200, 300);
    scene->addChild(menu, 1);
    down(220, 310);
    ticks(1);
    EXPECT_TRUE(item->isSelected());
    up(220, 310);
    ticks(1);
    EXPECT_EQ(pressed, 1);
    // The board behind claims any touch it is asked about, so an empty log means the menu
    // swallowed this one.
    EXPECT_TRUE(heard.empty());
    // A release outside the item does not activate it; a touch beside the item goes through.
    down(220, 310);
    up(400, 600);
    down(600, 900, 1);
    up(600, 900, 1);
    ticks(1);
    EXPECT_EQ(pressed, 1);
    // Only the touch beside the item reaches the board. The first one was claimed by the menu when
    // it began, and lifting it elsewhere does not hand it over.
    EXPECT_EQ(heard, (std::vector<std::string>{"board:began", "board:ended"}));
    // Hidden, disabled or squashed items take nothing.
    heard.clear();
    // Each round sets all three properties, so exactly one obstacle applies: hidden in round 0,
    // disabled in round 1, scaled to nothing in round 2.
    for (int variant = 0; variant < 3; ++variant) {
        item->setVisible(variant != 0);
        item->setEnabled(variant != 1);
        menu->setScale(variant == 2 ? 0.0f : 1.0f);
        down(220, 310);
        up(220, 310);
        ticks(1);
    }
    EXPECT_EQ(pressed, 1);
    // In each of the three rounds the board hears a beginning and an end, 3 x 2 = 6 entries.
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(EventTest, NoTouchesOrKeysDuringATransition) {
    listener("old", true, false);
    Scene* next = Scene::create();
    Layer* l = Layer::create();
    next->addChild(l);
    auto* t = TouchOneByOneListener::create();
    t->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("new:began");
        return true;
    };
    director().eventDispatcher().addWithSceneGraphPriority(t, l);
    director().pushScene(TransitionScene::create(TransitionKind::ProgressInOut, 1.0f, next));
    ticks(2);
    down(10, 10);
    up(10, 10);
    // 32 of the transition's 60 ticks have passed, so it is still running. The 40 that follow take
    // it past its end.
    ticks(30);
    EXPECT_TRUE(heard.empty());
    ticks(40);
    down(10, 10);
    ticks(1);
    // One entry only: the touch made during the transition was dropped, not kept for later, and
    // the covered scene's listener no longer hears anything.
    EXPECT_EQ(heard, (std::vector<std::string>{"new:began"}));
}

TEST_F(EventTest, ATouchThatBeganBeforeASceneNeverReachesIt) {
    listener("old", true, false);
    down(10, 10);
    ticks(1);
    Scene* next = Scene::create();
    Layer* l = Layer::create();
    next->addChild(l);
    auto* t = TouchOneByOneListener::create();
    // It would claim if asked, but the finger went down before this scene was there, so it is
    // never asked and must not hear the end.
    t->onTouchBegan = [&](Touch*, Event*) { return true; };
    t->onTouchEnded = [&](Touch*, Event*) { heard.push_back("new:ended"); };
    director().eventDispatcher().addWithSceneGraphPriority(t, l);
    director().replaceScene(next);
    ticks(1);
    up(10, 10);
    ticks(1);
    // No end is logged for the old listener either, because its scene has gone by the time the
    // finger lifts.
    EXPECT_EQ(heard, (std::vector<std::string>{"old:began"}));
}

TEST_F(EventTest, KeysReachEveryListenerFrontToBackAndNothingSwallows) {
    auto keyOn = [&](Node* n, const std::string& name) {
        auto* k = KeyboardListener::create();
        k->onKeyReleased = [=, this](int code, Event*) { heard.push_back(name + std::to_string(code)); };
        director().eventDispatcher().addWithSceneGraphPriority(k, n);
    };
    Layer* back = Layer::create();
    Layer* front = Layer::create();
    scene->addChild(back, 0);
    scene->addChild(front, 3);
    keyOn(back, "back");
    // A second listener on the same node shows that equals are called in the order they were
    // added.
    keyOn(back, "back2-");
    keyOn(front, "front");
    // Both the press and the release are queued, but the listeners only set the release callback,
    // so each logs once. The 6 in the expected names is the value of kKeyBack.
    director().queueKey(kKeyBack, true);
    director().queueKey(kKeyBack, false);
    ticks(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"front6", "back6", "back2-6"}));
}

TEST_F(EventTest, LayerSwitchesRegisterOnceAndListenersAddedDuringDeliveryWaitForTheNextEvent) {
    struct L : Layer {
        int began = 0;
        bool onTouchBegan(Touch*, Event*) override {
            ++began;
            return true;
        }
    };
    L* l = makeAutoreleased<L>();
    scene->addChild(l);
    l->setTouchMode(Layer::TouchMode::OneByOne);
    l->setTouchEnabled(true);
    // Enabling twice must leave one listener; with two, a single touch would be counted twice.
    l->setTouchEnabled(true);
    EXPECT_EQ(director().eventDispatcher().listenerCount(l), 1u);
    int late = 0;
    auto* first = TouchOneByOneListener::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        auto* added = TouchOneByOneListener::create();
        // It counts its calls and claims, so late stays 0 only if this listener is not asked about
        // the touch during which it was added.
        added->onTouchBegan = [&](Touch*, Event*) { return ++late > 0; };
        director().eventDispatcher().addWithSceneGraphPriority(added, scene);
        // Declining lets the same touch go on to the layer, which shows that adding a listener in
        // the middle of a delivery does not cut it short.
        return false;
    };
    director().eventDispatcher().addWithSceneGraphPriority(first, scene);
    down(1, 1);
    ticks(1);
    EXPECT_EQ(l->began, 1);
    EXPECT_EQ(late, 0);
}

TEST_F(EventTest, ListenersOfARemovedNodeGo) {
    Layer* l = listener("gone", true, false);
    size_t before = director().eventDispatcher().listenerCount();
    l->removeFromParent();
    // Checked without a tick in between: removing the node takes its listener off immediately.
    EXPECT_EQ(director().eventDispatcher().listenerCount(), before - 1);
    down(1, 1);
    ticks(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventTest, PausingCancelsTheFingersThatAreDownAndDropsTheirLift) {
    Layer* l = listener("held", true, false);
    // The listener made by the fixture sets no cancel callback, so a second one on the same layer
    // records the cancel. Both claim the touch, since only claimers hear how it goes on.
    auto* t = TouchOneByOneListener::create();
    t->onTouchBegan = [](Touch*, Event*) { return true; };
    t->onTouchCancelled = [&](Touch*, Event*) { heard.push_back("held:cancelled"); };
    director().eventDispatcher().addWithSceneGraphPriority(t, l);
    down(10, 10);
    ticks(1);
    director().pause();
    director().pause();  // a second pause cancels nothing more
    // Lifted while paused. Were it kept until the resume, an end would show up in the log before
    // the second beginning.
    up(10, 10);
    ticks(1);
    director().resume();
    down(20, 20);
    ticks(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"held:began", "held:cancelled", "held:began"}));
}
