// The toolkit's builders, run on the engine and watched over time: node builders, action
// builders, button effects, sounds, timers and navigation.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "QIRImage.h"
#include "engine/render.h"
#include "engine/image.h"
#include "kit_fixture.h"

using engine::Vec2;

namespace {
// Fixture for the whole file. It registers placeholder sizes for the pictures the tests name, so
// widths, heights and texture rects can be checked against fixed numbers: small.png is 50 by 40,
// large.png 200 by 100.
class ToolkitTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        auto& textures = engine::TextureCache::instance();
        textures.setPlaceholderSize("small.png", 50, 40);
        textures.setPlaceholderSize("large.png", 200, 100);
        // Each frame picture is a square ten times its number wide (f3.png is 30 by 30), so a
        // sprite's width alone tells which frame it shows.
        for (int i = 1; i <= 5; ++i) textures.setPlaceholderSize(engine::format("f%d.png", i), 10 * i, 10 * i);
    }
    // The default point (100, 200) is the base of the expected positions in the action tests: a
    // move by (10, 0) must end at (110, 200). Changing it means changing those rows too.
    QIRImage* sprite(float x = 100, float y = 200) { return QIRImage::imageAdd(root, "small.png", x, y); }
};

// Moves add up tick by tick, so their ends are compared to a thousandth of a unit.
::testing::AssertionResult near(const Vec2& got, const Vec2& want) {
    // Each axis is checked on its own and the limit is strict. A NaN coordinate fails as well,
    // because a comparison with NaN is false.
    if (std::fabs(got.x - want.x) < 1e-3f && std::fabs(got.y - want.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y
                                         << ")";
}
}  // namespace

// ---------------------------------------------------------------- node builders

TEST_F(ToolkitTest, ImageAddPlacesAtTheWindowPointWithPlainAddChild) {
    QIRImage* first = QIRImage::imageAdd(root, "small.png", 384, 512);
    QIRImage* second = QIRImage::imageAdd(root, "large.png");
    // The form without a parent leaves the sprite unattached, so root must end up with two
    // children, not three.
    QIRImage* loose = QIRImage::imageAdd("small.png");
    EXPECT_EQ(first->getPosition(), Vec2(384, 512)) << "positions are never scaled";
    EXPECT_EQ(second->getPosition(), Vec2(0, 0));
    EXPECT_EQ(first->getParent(), root);
    EXPECT_EQ(loose->getParent(), nullptr);
    for (QIRImage* s : {first, second}) {
        EXPECT_EQ(s->getLocalZOrder(), 0);
        EXPECT_EQ(s->getTag(), engine::kInvalidTag);
    }
    // Both sprites share z-order 0, so only the order in which they were added decides which one
    // is drawn later. The size assertion keeps the indexing below in range.
    std::vector<engine::Node*> order = root->sortedChildren();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], first) << "the later sibling draws on top";
    EXPECT_EQ(order[1], second);
}

TEST_F(ToolkitTest, BtnAddMakesOneItemMenusAndIgnoresFurtherItems) {
    QIRButtonImage* item = QIRButtonImage::imageAdd("small.png", "small.png");
    QIRButtonImage* extra = QIRButtonImage::imageAdd("large.png", "large.png");
    // The item list ends at the nullptr. Only the first item goes into the menu; the coordinates
    // move the menu, not the item.
    QIRButton* placed = QIRButton::btnAdd(item, root, 100, 200, extra, nullptr);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getChildrenCount(), 1u);
    EXPECT_EQ(item->getParent(), placed);
    EXPECT_EQ(item->getPosition(), Vec2(0, 0)) << "the item stays at the menu's origin";
    EXPECT_EQ(extra->getParent(), nullptr) << "the second item is in no menu";
    EXPECT_EQ(placed->getPosition(), Vec2(100, 200));

    // The two argument orders, item first or parent first, must build the same menu. Without
    // coordinates it stands at (384, 512), the middle of a 768 by 1024 board.
    QIRButton* centred = QIRButton::btnAdd(QIRButtonImage::imageAdd("small.png", "small.png"), root, nullptr);
    QIRButton* reversed = QIRButton::btnAdd(root, QIRButtonImage::imageAdd("small.png", "small.png"), nullptr);
    for (QIRButton* m : {centred, reversed}) {
        EXPECT_EQ(m->getPosition(), Vec2(384, 512)) << "the engine's default menu position";
        EXPECT_EQ(m->getChildrenCount(), 1u);
        EXPECT_EQ(m->getParent(), root);
    }
    // The first item still has its parent from the menu built above, so it is passed over, and the
    // unattached one becomes the single child.
    QIRButton* all = QIRButton::btnAddWithArray({item, extra});
    EXPECT_EQ(all->getChildrenCount(), 1u) << "item already belongs to a menu";
    EXPECT_EQ(all->getParent(), nullptr);
}

TEST_F(ToolkitTest, AMenuButtonFiresItsMemberFunction) {
    struct Target {
        int calls = 0;
        engine::Ref* sender = nullptr;
        void hit(engine::Ref* s) {
            ++calls;
            sender = s;
        }
    } target;
    // The callback binds any object with a member taking the sender.
    auto* item = QIRButtonImage::imageAdd("small.png", "small.png", &target, &Target::hit);
    QIRButton::btnAdd(item, root, 300, 300, nullptr);
    down(300, 300);
    up(300, 300);
    tick(2);
    EXPECT_EQ(target.calls, 1);
    // The member receives the item that was tapped, not the menu around it.
    EXPECT_EQ(target.sender, item);
}

TEST_F(ToolkitTest, HiddenReadersAnswerTheirOwnWay) {
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        QIRImage* image = sprite();
        QIRButtonImage* button = QIRButtonImage::imageAdd("small.png", "small.png");
        QIRLayer* layer = QIRLayer::layerAdd(root);
        // Puts the image into the opposite state first, so the call on the next line has to change
        // something in both rounds.
        image->setVisible(hidden);
        image->applyHidden(hidden);
        button->applyHidden(hidden);
        layer->applyHidden(hidden);
        EXPECT_EQ(image->isVisible(), !hidden);
        // The readers disagree by design of this check: after hiding, the image answers true,
        // while the button and the layer answer false, because theirs report visibility. Code that
        // swaps one node type for another has to flip the test.
        EXPECT_EQ(image->fetchHidden(), hidden);
        EXPECT_EQ(button->fetchHidden(), !hidden) << "the visibility switch as it stands";
        EXPECT_EQ(layer->checkHidden(), !hidden);
    }
}

TEST_F(ToolkitTest, ImageChangeKeepsTheSpritesSize) {
    QIRImage* image = sprite();
    // The new picture is 200 by 100, yet the sprite stays 50 by 40 and so does its texture rect.
    // The frame animation further down behaves differently: there the size follows the picture.
    image->imageChange("large.png");
    EXPECT_EQ(image->pictureName(), "large.png");
    EXPECT_EQ(image->fetchWidth(), 50);
    EXPECT_EQ(image->fetchHeight(), 40);
    EXPECT_EQ(image->getTextureRect().size, engine::Size(50, 40));
}

// The fraction is cut off, not rounded (127.9 gives 127), and values outside the range are held at
// its ends. A bare conversion to a byte would wrap instead: 300 would become 44 and -3 would
// become 253.
TEST_F(ToolkitTest, AlphaIsTruncatedToAWholeNumber) {
    struct AlphaCase {
        float given;
        int opacity;
    } cases[] = {{0.5f, 0}, {127.9f, 127}, {255, 255}, {300, 255}, {-3, 0}};
    // The same three nodes serve every row, so each value must fully replace the one before it.
    QIRImage* image = sprite();
    QIRButtonImage* button = QIRButtonImage::imageAdd("small.png", "small.png");
    QIRButton* menu = QIRButton::btnAdd(QIRButtonImage::imageAdd("small.png", "small.png"), root, 0, 0, nullptr);
    for (const AlphaCase& c : cases) {
        SCOPED_TRACE(c.given);
        image->applyAlpha(c.given);
        button->applyAlpha(c.given);
        menu->applyAlpha(c.given);
        EXPECT_EQ(image->fetchAlpha(), c.opacity);
        EXPECT_EQ(button->fetchAlpha(), c.opacity);
        EXPECT_EQ(menu->fetchAlpha(), c.opacity);
    }
}

TEST_F(ToolkitTest, AlignItemsLeavesItemsWhereTheyAre) {
    QIRButton* menu = QIRButton::btnAdd(QIRButtonImage::imageAdd("small.png", "small.png"), root, 0, 0, nullptr);
    engine::Node* item = menu->getChildren().front();
    // A place away from the origin, so an align call that laid the lone item out at the menu's
    // origin would be noticed.
    item->setPosition(7, 9);
    menu->alignItemsHorizontally();
    menu->alignItemsVertically();
    EXPECT_EQ(item->getPosition(), Vec2(7, 9));
}

TEST_F(ToolkitTest, APlainLayerDrawsNothingWhileAColourLayerDoes) {
    engine::Renderer renderer;
    renderer.resize(8, 8);
    // Neither layer has a parent; each is drawn by a direct visit with the identity transform onto
    // an 8 by 8 target, so no scene is involved.
    QIRLayer* plain = QIRLayer::layerAdd(nullptr);
    QIRLayer* red = QIRLayer::layerAdd(nullptr, 255, 0, 0, 255, 8, 8);
    plain->setOpacity(255);  // as a fade-in would leave it
    const engine::Color4B white(255, 255, 255, 255);
    renderer.clear(white);
    plain->visit(renderer, engine::Affine::identity());
    // The canvas was cleared to white, so a white pixel here shows that full opacity alone does
    // not make the layer paint. The red layer is then drawn on the same canvas without another
    // clear.
    EXPECT_EQ(renderer.target().pixel(4, 4), white);
    red->visit(renderer, engine::Affine::identity());
    EXPECT_EQ(renderer.target().pixel(4, 4), engine::Color4B(255, 0, 0, 255));
}

TEST_F(ToolkitTest, SpriteFrameBuilders) {
    // A null frame gives a null sprite, and so does an unknown name, which also leaves a log line.
    // Callers have to check the result.
    EXPECT_EQ(QIRImage::imageAddWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(QIRImage::imageAddWithSpriteFrameName("nope"), nullptr);
    EXPECT_TRUE(loggedPart("Invalid spriteFrameName: nope"));
    engine::Texture* t = engine::TextureCache::instance().addImage("large.png");
    // The frame cuts a 20 by 30 piece out of the 200 by 100 texture, and the sprite must take the
    // size of the piece.
    engine::SpriteFrameCache::instance().add("part", engine::SpriteFrame::create(t, engine::Rect(0, 0, 20, 30)));
    QIRImage* s = QIRImage::imageAddWithSpriteFrameName("part");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fetchWidth(), 20);
    EXPECT_EQ(s->fetchHeight(), 30);
}

// ---------------------------------------------------------------- action builders

namespace {
// One row of the table below. The action is built by a function, so it is made only when its row
// runs. At 60 ticks a second, an action of 0.5 s is expected to take 30 ticks.
struct ActionCase {
    const char* name;
    std::function<engine::Action*()> build;
    int ticks;  // until the node runs no action
    std::function<void(QIRImage*)> check;
};
}  // namespace

TEST_F(ToolkitTest, ActionBuildersRunForTheirDurationAndEndWhereTheySay) {
    // Declared ahead of the table because the call-function row's lambdas reach it by reference,
    // directly or through the caller.
    int calls = 0;
    struct Caller {
        int* calls;
        void call() { ++*calls; }
    } caller{&calls};
    const std::vector<ActionCase> cases = {
        {"QIRRotateTo turns by the angle from where the node stands", [] { return QIRRotateTo::applyRotate(0.5f, 10); },
         30, [](QIRImage* s) { EXPECT_FLOAT_EQ(s->getRotation(), 40); }},
        {"QIRRotateBy the same", [] { return QIRRotateBy::applyRotate(0.5f, -50); }, 30,
         [](QIRImage* s) { EXPECT_FLOAT_EQ(s->getRotation(), -20); }},
        {"a sequence takes its actions up to the first null",
         [] {
             // 0.5 + 0.25 + 0.25 s make 60 ticks. The move by (500, 500) stands after the null, so
             // it adds neither time nor distance.
             return QIRSequence::applySequence(QIRMoveBy::applyMove(0.5f, 10, 0), QIRMoveBy::applyMove(0.25f, 0, 10),
                                               QIRDelayTime::applyDelayTime(0.25f), nullptr,
                                               QIRMoveBy::applyMove(1, 500, 500));
         },
         60, [](QIRImage* s) { EXPECT_TRUE(near(s->getPosition(), Vec2(110, 210))); }},
        {"a spawn lasts as long as its longest part",
         [] { return QIRSpawn::applyWithTwoActions(QIRMoveTo::applyMove(1, 300, 300), QIRScaleTo::applyScale(0.5f, 2)); },
         60,
         [](QIRImage* s) {
             EXPECT_TRUE(near(s->getPosition(), Vec2(300, 300)));
             EXPECT_EQ(s->getScale(), 2);
         }},
        {"applySpawn to the first null",
         [] {
             // The fade is the longest part before the null, 0.75 s or 45 ticks. If the move after
             // it were taken in, the row would last 120 ticks and the position would shift by (1,
             // 1).
             return QIRSpawn::applySpawn(QIRScaleTo::applyScale(0.25f, 3, 4), QIRFadeTo::applyFade(0.75f, 128), nullptr,
                                         QIRMoveBy::applyMove(2, 1, 1));
         },
         45,
         [](QIRImage* s) {
             EXPECT_EQ(s->getScaleX(), 3);
             EXPECT_EQ(s->getScaleY(), 4);
             EXPECT_EQ(s->getOpacity(), 128);
             EXPECT_EQ(s->getPosition(), Vec2(100, 200));
         }},
        {"a call-function last step is called once",
         [&caller] {
             // The call itself takes no time, so the sequence is as long as its delay. The second
             // check, 30 ticks later, also shows that the call is not repeated.
             return QIRSequence::applyWithTwoActions(QIRDelayTime::applyDelayTime(0.5f),
                                                     QIRCallFunc::create(&caller, &Caller::call));
         },
         30, [&calls](QIRImage*) { EXPECT_EQ(calls, 1); }},
        {"fade out ends at 0", [] { return QIRFadeOut::applyFadeOut(0.5f); }, 30,
         [](QIRImage* s) { EXPECT_EQ(s->getOpacity(), 0); }},
        {"repeat n times", [] { return QIRRepeat::applyRepeat(QIRMoveBy::applyMove(0.25f, 10, 0), 3); }, 45,
         [](QIRImage* s) { EXPECT_TRUE(near(s->getPosition(), Vec2(130, 200))); }},
        {"jump to", [] { return QIRJumpTo::applyJump(0.5f, 200, 300, 50, 2); }, 30,
         [](QIRImage* s) { EXPECT_TRUE(near(s->getPosition(), Vec2(200, 300))); }},
        {"hide", [] { return QIRHide::create(); }, 1, [](QIRImage* s) { EXPECT_FALSE(s->isVisible()); }},
        {"frame animation: five frames of 0.2 s last 1 s and leave the fifth picture",
         [] {
             return QIRFrameAnimation::applyFrame(0.2f, {"f1.png", "f2.png", "f3.png", "f4.png", "f5.png"});
         },
         60,
         [](QIRImage* s) {
             EXPECT_EQ(s->pictureName(), "f5.png");
             EXPECT_EQ(s->fetchWidth(), 50);
         }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        QIRImage* s = sprite();
        // A start other than zero separates turning by an angle from turning to it: 30 plus 10
        // gives 40, where an absolute turn would end at 10.
        s->setRotation(30);
        s->applyAction(c.build());
        // Counting the ticks tests the duration as well as the result, so a builder that ends in
        // the right place at the wrong time still fails.
        EXPECT_EQ(ticksUntilIdle(s), c.ticks);
        c.check(s);
        tick(30);
        c.check(s);  // and it stays so
    }
}

TEST_F(ToolkitTest, QIRRotateToTwiceAddsUp) {
    QIRImage* s = sprite();
    s->setRotation(30);
    s->applyAction(QIRRotateTo::applyRotate(0.5f, 10));
    // The first turn has to finish before the second is applied, so that the second starts from 40
    // and ends at 50.
    ticksUntilIdle(s);
    s->applyAction(QIRRotateTo::applyRotate(0.5f, 10));
    ticksUntilIdle(s);
    EXPECT_FLOAT_EQ(s->getRotation(), 50);
}

TEST_F(ToolkitTest, FrameAnimationShowsEachPictureInTurn) {
    QIRImage* s = sprite();
    s->applyAction(QIRFrameAnimation::applyFrame(0.2f, {"f1.png", "f2.png", "f3.png", "f4.png", "f5.png"}));
    const char* expected[] = {"f1.png", "f2.png", "f3.png", "f4.png", "f5.png"};
    // Sampled in the middle of each frame's 12 ticks.
    tick(6);
    // The samples fall on ticks 6, 18, 30, 42 and 54. Staying six ticks away from each change
    // keeps a rounding difference of one tick from failing the test.
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(s->pictureName(), expected[frame]);
        EXPECT_EQ(s->fetchWidth(), 10.0f * static_cast<float>(frame + 1));
        tick(12);
    }
}

TEST_F(ToolkitTest, EasingWrappersReachTheirTarget) {
    using Wrap = std::function<engine::Action*(engine::FiniteAction*)>;
    // The wrappers differ in method name and in extra arguments such as the rate or the period;
    // the lambdas bring them to one signature so a single loop can run them.
    const std::vector<std::pair<const char*, Wrap>> wrappers = {
        {"bounce in", [](engine::FiniteAction* a) { return QIREaseBounceIn::applyEaseBounceIn(a); }},
        {"bounce out", [](engine::FiniteAction* a) { return QIREaseBounceOut::applyEaseBounceOut(a); }},
        {"bounce in-out", [](engine::FiniteAction* a) { return QIREaseBounceInOut::applyEaseBounceInOut(a); }},
        {"back in", [](engine::FiniteAction* a) { return QIREaseBackIn::applyAction(a); }},
        {"back out", [](engine::FiniteAction* a) { return QIREaseBackOut::applyAction(a); }},
        {"back in-out", [](engine::FiniteAction* a) { return QIREaseBackInOut::applyAction(a); }},
        {"in", [](engine::FiniteAction* a) { return QIREaseIn::applyEaseIn(a, 2); }},
        {"out", [](engine::FiniteAction* a) { return QIREaseOut::applyEaseOut(a, 2); }},
        {"in-out", [](engine::FiniteAction* a) { return QIREaseInOut::applyEaseInOut(a, 2); }},
        {"elastic in", [](engine::FiniteAction* a) { return QIREaseElasticIn::applyEaseElasticIn(a); }},
        {"elastic out", [](engine::FiniteAction* a) { return QIREaseElasticOut::applyEaseElasticOut(a, 0.4f); }},
        {"elastic in-out", [](engine::FiniteAction* a) { return QIREaseElasticInOut::applyEaseElasticInOut(a); }},
    };
    for (const auto& w : wrappers) {
        SCOPED_TRACE(w.first);
        QIRImage* s = sprite(0, 0);
        s->applyAction(w.second(QIRMoveTo::applyMove(0.5f, 200, 100)));
        // Easing bends the progress within the move but must not change its length: 0.5 s stays 30
        // ticks.
        EXPECT_EQ(ticksUntilIdle(s), 30);
        EXPECT_TRUE(near(s->getPosition(), Vec2(200, 100)));
    }
}

// ---------------------------------------------------------------- button effects

namespace {
struct EffectCase {
    int kind;
    Vec2 atCall;   // offset from (x0, y0) right after the call
    Vec2 atEnd;    // offset from (x0, y0) when it ends
    float endScale;
    int ticks;     // duration 0.5 s, delay 0.25 s
};
}  // namespace

TEST_F(ToolkitTest, TheElevenEffectsAndTheOthers) {
    const float W = 768, H = 1024;
    // Kinds 0 to 3 start one board away and come back; 4 to 7 go one board away. Both take 0.25 +
    // 0.5 s, 45 ticks. Kind 8 takes 75 ticks, the delay plus twice the duration, and kind 10 takes
    // 90, three durations with no delay. Kind 9 takes 44, as 0.25 + 0.48 s is 43.8 ticks. Kinds 11
    // and -1 start nothing.
    const EffectCase cases[] = {
        {0, {0, H}, {0, 0}, 0.5f, 45},       {1, {0, -H}, {0, 0}, 0.5f, 45},     {2, {-W, 0}, {0, 0}, 0.5f, 45},
        {3, {W, 0}, {0, 0}, 0.5f, 45},       {4, {0, 0}, {0, H}, 0.5f, 45},      {5, {0, 0}, {0, -H}, 0.5f, 45},
        {6, {0, 0}, {-W, 0}, 0.5f, 45},      {7, {0, 0}, {W, 0}, 0.5f, 45},      {8, {0, 0}, {0, 0}, 1.0f, 75},
        {9, {0, 0}, {0, 0}, 0.5f, 44},       {10, {0, 0}, {0, 0}, 1.0f, 90},     {11, {0, 0}, {0, 0}, 0.5f, 0},
        {-1, {0, 0}, {0, 0}, 0.5f, 0},
    };
    const Vec2 start(300, 400);
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.kind);
        QIRImage* s = sprite(start.x, start.y);
        // Half size at the start shows which kinds set the scale themselves: 8 and 10 end at 1,
        // the rest leave 0.5 as it was.
        s->setScale(0.5f);
        QIRActionEffects::QIREntryAction(s, 0.5f, 0.25f, c.kind);
        // Checked before any tick, because the entering kinds move the node during the call
        // itself; otherwise it would be seen at its resting place first.
        EXPECT_EQ(s->getPosition(), start + c.atCall);
        // The extremes start from the position after the call: -468 for kind 2 and 1068 for kind
        // 3. Only the far side of the resting point, 300, then tells an overshoot from a plain
        // arrival.
        float minX = s->getPositionX(), maxX = minX;
        int n = 0;
        // The cap of 600 ticks, ten seconds, turns an effect that never ends into a failed count
        // instead of a hanging test.
        while (s->getNumberOfRunningActions() > 0 && n < 600) {
            tick();
            ++n;
            minX = std::min(minX, s->getPositionX());
            maxX = std::max(maxX, s->getPositionX());
        }
        EXPECT_EQ(n, c.ticks);
        EXPECT_EQ(s->getPosition(), start + c.atEnd) << "exactly";
        EXPECT_FLOAT_EQ(s->getScaleX(), c.endScale);
        EXPECT_FLOAT_EQ(s->getScaleY(), c.endScale);
        EXPECT_TRUE(s->isVisible()) << "the leaving kinds neither hide nor remove";
        if (c.kind == 2) {
            EXPECT_GT(maxX, start.x) << "back-out overshoots";
        }
        if (c.kind == 3) {
            EXPECT_GE(minX, start.x) << "a bounce comes back without passing the point";
            EXPECT_LT(minX, start.x + 200) << "and touches near it before the end";
        }
    }
}

TEST_F(ToolkitTest, TheShakeTakesItsSixteenStepsAfterTheDelay) {
    QIRImage* s = sprite(300, 400);
    QIRActionEffects::QIREntryAction(s, 5.0f, 0.5f, ActionEffectsShake);
    tick(30);
    EXPECT_EQ(s->getPosition(), Vec2(300, 400)) << "still waiting";
    tick(2);  // 0.533 s: inside step 1's 0.03 s
    EXPECT_NE(s->getPosition(), Vec2(300, 400));
    // Delay and shake together last 0.98 s, which is 58.8 ticks and so 59 whole ones; 32 have
    // already passed. The 5 s given as duration plays no part.
    EXPECT_EQ(ticksUntilIdle(s), 27) << "0.48 s after the delay whatever the duration";
    EXPECT_EQ(s->getPosition(), Vec2(300, 400));
}

// Each of the sixteen steps ends on its own point: x offsets times the x factor, y offsets plain,
// but step 4's y is H / 1024. Ticks of 0.03 s land on every step's end.
TEST_F(ToolkitTest, TheShakeVisitsItsSixteenPointsInTurn) {
    // Offsets are measured from the point where the node stood at the call, not from the previous
    // step. The last entry is zero, which brings the node home.
    const Vec2 table[16] = {{3, 3}, {0, -4}, {-5, 0}, {3, 0}, {3, 3}, {0, -5}, {-5, 0}, {3, 3},
                            {0, -4}, {-5, 0}, {3, 3}, {3, 3}, {0, -4}, {-5, 0}, {3, 3}, {0, 0}};
    struct Window {
        float width, height;
    } windows[] = {{768, 1024}, {600, 960}};
    // The director is shared, so the usual tick length is put back by a destructor, which runs
    // even when the test returns early.
    struct StepGuard {
        ~StepGuard() { director().setTickSeconds(1.0 / 60); }
    } guard;
    director().setTickSeconds(0.03);
    for (const Window& w : windows) {
        SCOPED_TRACE(::testing::Message() << w.width << " by " << w.height);
        director().setDesignResolution(w.width, w.height, engine::ResolutionPolicy::ExactFit);
        // On the 600 wide board the factor is 0.78125, so an x offset of 3 becomes 2.34375 while a
        // y offset of 3 stays 3.
        const float sx = w.width / 768;
        QIRImage* s = sprite(300, 400);
        QIRActionEffects::QIREntryAction(s, ActionEffectsShake);
        for (int step = 0; step < 16; ++step) {
            tick();
            const Vec2 off = table[step];
            // The fourth step's y is zero in the table and is replaced here: 1 on a board 1024
            // high, 0.9375 on one 960 high.
            const float dy = step == 3 ? w.height / 1024 : off.y;
            EXPECT_TRUE(near(s->getPosition(), Vec2(300 + off.x * sx, 400 + dy))) << "step " << step + 1;
        }
        // Sixteen ticks cover the 0.48 s of the shake; after one more the action must be gone and
        // the position is compared exactly, without the tolerance.
        tick();
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(s->getPosition(), Vec2(300, 400));
    }
}

TEST_F(ToolkitTest, AShakenNodeThatWasMovingEndsWhereItWasAtTheCall) {
    QIRImage* s = sprite(300, 400);
    s->applyAction(QIRMoveBy::applyMove(0.2f, 50, 20));
    // No tick has passed since the move was applied, so the shake takes (300, 400) as its home.
    // The move alone would end at (350, 420); the shake outlasts its 0.2 s and has the last word
    // on the position.
    QIRActionEffects::QIREntryAction(s, ActionEffectsShake);
    EXPECT_EQ(ticksUntilIdle(s), 29);
    EXPECT_EQ(s->getPosition(), Vec2(300, 400));
}

TEST_F(ToolkitTest, TheSquashIgnoresTheDelay) {
    QIRImage* s = sprite();
    QIRActionEffects::QIREntryAction(s, 0.3f, 2.0f, ActionEffectsSquash);
    // Nine ticks are 0.15 s, far short of the 2 s delay, so a scale already below 1 shows that the
    // wait was skipped. With the 45 ticks that follow, the whole takes 54, three times 0.3 s.
    tick(9);
    EXPECT_LT(s->getScaleX(), 1.0f) << "no wait before the first step";
    EXPECT_EQ(ticksUntilIdle(s), 45);
    EXPECT_FLOAT_EQ(s->getScale(), meanFactor());
}

TEST_F(ToolkitTest, AZeroLengthDropIsBackAtOnce) {
    QIRImage* s = sprite(300, 400);
    QIRActionEffects::QIREntryAction(s, ActionEffectsDropFromTop);
    // One board height, 1024, above 400. Without a duration the node is still moved away at the
    // call, and the first tick brings it back.
    EXPECT_EQ(s->getPosition(), Vec2(300, 1424));
    tick();
    EXPECT_EQ(s->getPosition(), Vec2(300, 400));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(ToolkitTest, AnEffectLeavesRunningActionsAlone) {
    QIRImage* s = sprite();
    s->applyAction(QIRRotateBy::applyRotate(1, 90));
    QIRActionEffects::QIREntryAction(s, 0.3f, ActionEffectsSquash);
    // The squash is added beside the turn and does not stop it, so both are listed and the turn
    // still reaches its full 90 degrees.
    EXPECT_EQ(s->getNumberOfRunningActions(), 2u);
    ticksUntilIdle(s);
    EXPECT_FLOAT_EQ(s->getRotation(), 90);
}

// ---------------------------------------------------------------- sound, timer, navigation

TEST_F(ToolkitTest, ALoopingEffectEndsByItsIdOrByStopAll) {
    unsigned once = QIRSound::playEffect("Button.m4a");
    unsigned loop = QIRSound::playEffect("Hammering.mp3", true);
    // Ids grow from one call to the next, so the id returned by a call stops that sound and not an
    // earlier one.
    EXPECT_GT(loop, once);
    EXPECT_TRUE(engine::Audio::instance().isPlaying(loop));
    QIRSound::stopEffect(loop);
    EXPECT_FALSE(engine::Audio::instance().isPlaying(loop));
    // The first loop is already stopped, so a new one is needed to show that stopping everything
    // works without an id.
    unsigned again = QIRSound::playEffect("Hammering.mp3", true);
    QIRSound::stopAllEffects();
    EXPECT_FALSE(engine::Audio::instance().isPlaying(again));
    ASSERT_GE(rec.sounds.size(), 3u);
    EXPECT_FALSE(rec.sounds[0].loop);
    EXPECT_TRUE(rec.sounds[1].loop);
}

TEST_F(ToolkitTest, ScheduleOnceCallsTheMemberOnceAfterTheDelay) {
    struct Ticker : engine::Layer {
        static Ticker* create() { return engine::makeAutoreleased<Ticker>(); }
        void step(float) { ++calls; }
        int calls = 0;
    };
    // The new layer is autoreleased; adding it to root keeps it alive through the ticks that
    // follow.
    Ticker* t = Ticker::create();
    root->addChild(t);
    QIRTimer::QIRScheduleOnce(t, &Ticker::step, 0.5f);
    QIRTimer::QIRScheduleOnce(t, &Ticker::step, 0.1f);  // the pending one keeps its time
    // Had the second request replaced the first, the call would have come after 0.1 s, at tick 6.
    // Nothing by tick 29 and one call at tick 30 show that the first 0.5 s still counts.
    tick(29);
    EXPECT_EQ(t->calls, 0);
    tick(1);
    EXPECT_EQ(t->calls, 1);
    tick(60);
    EXPECT_EQ(t->calls, 1);
    // The calls come at 0.5, 0.75 and 1 s: one after the delay and two repeats, on top of the one
    // counted earlier. Running on to 2 s leaves time for a surplus call to show up.
    QIRTimer::QIRSchedule(t, &Ticker::step, 0.25f, 2, 0.5f);
    tick(120);
    EXPECT_EQ(t->calls, 4) << "after the delay, then two more";
}

TEST_F(ToolkitTest, PresentViewReplacesOrDoesNothingForAnUnknownKind) {
    // The rows sit at the edges of the range: 1 and 33 switch, while 34, just past the end, and -1
    // leave the running scene in place.
    struct Case {
        int kind;
        bool switches;
    } cases[] = {{40, false}, {-1, false}, {34, false}, {1, true}, {33, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Scene* before = director().getRunningScene();
        // Emptied for each row, so the count of replace requests covers this row's call alone.
        rec.scenes.clear();
        QIRNavigation::presentView(engine::Scene::create(), c.kind, 0.5f);
        tick();
        EXPECT_EQ(rec.sceneRequests("replace"), c.switches ? 1 : 0);
        EXPECT_EQ(director().getRunningScene() != before, c.switches);
        EXPECT_EQ(director().isTransitionRunning(), c.switches);
        // 40 ticks are about 0.67 s, longer than the 0.5 s transition, so the next row starts with
        // none running.
        tick(40);
    }
    rec.scenes.clear();
    engine::Scene* next = engine::Scene::create();
    QIRNavigation::presentView(next);
    tick();
    EXPECT_EQ(director().getRunningScene(), next) << "the plain form switches at once, without a transition";
}
