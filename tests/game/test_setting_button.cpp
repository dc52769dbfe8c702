// The settings layer: volumes from the sound switch, the parked fan, and the key that leads
// back to the level chooser.
#include <string>
#include <vector>

#include "QIRImage.h"
#include "SettingButton.h"
#include "kit_fixture.h"

namespace {
// A point as a message shows it.
std::string xy(const engine::Vec2& p) { return engine::format("(%g, %g)", p.x, p.y); }

// Looks at the layer from outside, through its child nodes and the recorded sounds, so the tests
// need no access to its members.
class SettingButtonTest : public KitTest {
protected:
    // The layer's five menus, in the order it builds them: sound, level, home, share, gear.
    static std::vector<QIRButton*> menus(SettingButton* layer) {
        // Children that are no menus are skipped and the rest keep their order. The tests rely on
        // the indices: 0 sound, 1 level, 2 home, 3 share, 4 gear.
        std::vector<QIRButton*> out;
        for (engine::Node* child : layer->getChildren())
            if (auto* m = dynamic_cast<QIRButton*>(child)) out.push_back(m);
        return out;
    }
    static std::string picture(QIRButton* menu) {
        // front() on an empty list is undefined, so a menu without an item answers with an empty
        // name.
        return menu->getChildren().empty() ? "" : menu->getChildren().front()->pictureName();
    }
    // Lists each volume set for the target, in order. Comparing with a list of one value therefore
    // also proves that it was set just once.
    std::vector<float> volumes(const std::string& target) const {
        std::vector<float> out;
        for (const auto& s : rec.sounds)
            if (s.op == "volume" && s.target == target) out.push_back(s.value);
        return out;
    }
};

struct VolumeCase {
    int music, effects;
    float volume;
    const char* picture;
};
}  // namespace

TEST_F(SettingButtonTest, VolumesFollowTheMusicSwitchAlone) {
    // Only a music value of exactly 1 turns the sound on, so 2 counts as off. The second and third
    // rows differ in the effects switch alone and give the same result.
    const VolumeCase cases[] = {
        {0, 1, 0.0f, "setting_sound_off.png"},
        {1, 1, 1.0f, "setting_sound_on.png"},
        {1, 0, 1.0f, "setting_sound_on.png"},
        {2, 1, 0.0f, "setting_sound_off.png"},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(engine::format("music %d effects %d", c.music, c.effects));
        music = c.music;
        effects = c.effects;
        // 0.5 is neither of the expected volumes, so a 0 or 1 read later must have been set by
        // creating the layer.
        engine::Audio::instance().setEffectsVolume(0.5f);
        engine::Audio::instance().setBackgroundMusicVolume(0.5f);
        // Drops the two volume writes just made, which would otherwise be counted as the layer's
        // own.
        rec.sounds.clear();
        SettingButton* layer = SettingButton::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), c.volume);
        EXPECT_EQ(engine::Audio::instance().getEffectsVolume(), c.volume);
        EXPECT_EQ(volumes("music"), std::vector<float>{c.volume});
        EXPECT_EQ(volumes("effects"), std::vector<float>{c.volume});
        EXPECT_EQ(picture(menus(layer).at(0)), c.picture);
        EXPECT_EQ(music, c.music) << "creating the layer does not touch the switch";
    }
}

TEST_F(SettingButtonTest, FiveButtonsAreParkedOutsideTheWindowAndTakeNoTouch) {
    int below = 0;
    auto* l = engine::TouchOneByOneListener::create();
    l->setSwallowTouches(true);
    // Counts the touch and claims it in one expression, since the raised count is above 0.
    l->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return ++below > 0; };
    director().eventDispatcher().addWithSceneGraphPriority(l, root);
    SettingButton* layer = SettingButton::create();
    root->addChild(layer, 500);
    std::vector<QIRButton*> all = menus(layer);
    ASSERT_EQ(all.size(), 5u);
    const char* pictures[] = {"setting_sound_on.png", "Vr_Setting_menu.png", "Vr_Setting_home.png",
                              "Vr_Setting_share.png", "Vr_setting.png"};
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(pictures[i]);
        // Points are compared as text with %g, which keeps six significant digits, so tiny float
        // differences do not fail the test and a failure shows readable coordinates.
        EXPECT_EQ(xy(all[i]->getPosition()), xy(engine::Vec2(1e10f, 1e10f)));
        EXPECT_EQ(all[i]->isVisible(), i == 4) << "only the gear menu is shown";
        EXPECT_EQ(all[i]->getLocalZOrder(), i == 4 ? 20 : 0);
        EXPECT_EQ(picture(all[i]), pictures[i]);
    }
    down(384, 512);
    up(384, 512);
    tick(2);
    EXPECT_EQ(below, 1) << "the touch reaches the scene below as if the layer were absent";
}

// The parameter is the key code. Besides back and menu the suite uses 42, to show that the handler
// does not pick out certain keys.
class SettingKeyTest : public SettingButtonTest, public ::testing::WithParamInterface<int> {};

TEST_P(SettingKeyTest, AnyReleasedKeyLeadsToOneChooserWithTheStackCleared) {
    bool counterTimerFired = false;
    root->addChild(SettingButton::create(), 500);
    // A timer on the scene beneath, due after 1 s. It can fire only if that scene outlives the
    // switch to the chooser.
    root->scheduleOnce([&counterTimerFired](float) { counterTimerFired = true; }, 1.0f, "counter");
    // A repair scene pushed over the counter, carrying two handlers of the same key.
    engine::Scene* repair = engine::Scene::create();
    engine::Layer* repairLayer = engine::Layer::create();
    repair->addChild(repairLayer);
    repairLayer->addChild(SettingButton::create(), 500);
    repairLayer->addChild(SettingButton::create(), 500);
    director().pushScene(repair);
    tick();
    // The push has been recorded too, so the records are emptied before the key is sent.
    rec.scenes.clear();
    rec.sounds.clear();

    director().queueKey(GetParam(), true);
    tick();
    EXPECT_EQ(rec.sceneRequests("replace"), 0) << "a pressed key alone does nothing";
    EXPECT_EQ(rec.soundOps("stopAll"), 0);
    director().queueKey(GetParam(), false);
    tick();
    EXPECT_EQ(rec.sceneRequests("replace"), 1) << "one chooser for two handlers";
    EXPECT_EQ(rec.soundOps("stopAll"), 1) << "the effects stop once";
    tick();
    EXPECT_EQ(director().getRunningScene()->traceName(), "LevelScreen");
    // Replacing the top scene alone would leave the counter beneath and a stack of 2.
    EXPECT_EQ(director().stackSize(), 1u);
    // 90 ticks are 1.5 s at 60 ticks a second, well past the 1 s of the timer.
    tick(90);
    EXPECT_FALSE(counterTimerFired) << "the counter beneath was cleaned up";
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingKeyTest, ::testing::Values(engine::kKeyBack, engine::kKeyMenu, 42));

TEST_F(SettingButtonTest, APressedKeyAloneDoesNothing) {
    root->addChild(SettingButton::create(), 500);
    rec.scenes.clear();
    director().queueKey(engine::kKeyBack, true);
    tick(10);
    EXPECT_EQ(rec.scenes.size(), 0u);
    EXPECT_EQ(rec.soundOps("stopAll"), 0);
    EXPECT_EQ(director().getRunningScene(), scene);
}

TEST_F(SettingButtonTest, SoundActionFlipsTheSwitchAndTheVolumes) {
    SettingButton* layer = SettingButton::create();
    root->addChild(layer, 500);
    QIRButton* soundMenu = menus(layer).at(0);
    // The switch goes from 1 to 0 and from 0 to 1, while a 2 stays 2 and still sounds as off.
    const int before[] = {1, 0, 2};
    const int after[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(before[i]);
        music = before[i];
        rec.sounds.clear();
        layer->SoundAction(nullptr);
        EXPECT_EQ(music, after[i]);
        const float v = after[i] == 1 ? 1.0f : 0.0f;
        EXPECT_EQ(engine::Audio::instance().getEffectsVolume(), v);
        EXPECT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), v);
        EXPECT_EQ(picture(soundMenu), after[i] == 1 ? "setting_sound_on.png" : "setting_sound_off.png");
        ASSERT_FALSE(rec.sounds.empty());
        // The click is the first sound entry, so it is recorded ahead of the volume changes.
        EXPECT_EQ(rec.sounds.front().file, "Button.m4a");
        // The squash: three steps of 0.3 s ending at the mean factor.
        QIRButtonImage* item = static_cast<QIRButtonImage*>(soundMenu->getChildren().front());
        // 3 * 0.3 s is 0.9 s, or 54 ticks at 60 a second. Running it out also leaves the item at
        // rest for the next round.
        EXPECT_EQ(ticksUntilIdle(item), 54);
        EXPECT_EQ(item->getScaleX(), meanFactor());
    }
}

TEST_F(SettingButtonTest, TheGearOpensAndClosesTheFan) {
    SettingButton* layer = SettingButton::create();
    root->addChild(layer, 500);
    std::vector<QIRButton*> all = menus(layer);
    layer->SettingAction(nullptr);
    EXPECT_TRUE(logged("SettingSettingSettingSettingSettingSettingSettingSettingSettingSetting"));
    // 12 ticks are 0.2 s, so the buttons are still on their way when the gear is pressed again
    // below; closing works from the middle of the flight.
    tick(12);
    for (int i : {0, 1, 2}) EXPECT_TRUE(all[i]->isVisible()) << "sound, level and home fly in";
    EXPECT_FALSE(all[3]->isVisible()) << "the share button stays parked on the board's window";
    EXPECT_EQ(xy(all[3]->getPosition()), xy(engine::Vec2(1e10f, 1e10f)));

    layer->SettingAction(nullptr);
    EXPECT_FALSE(all[0]->fetchTouchEnable()) << "flying out, they take no touch";
    tick(72);  // the sound button waits 0.2 s, then flies for 1 s
    for (int i : {0, 1, 2, 3}) EXPECT_FALSE(all[i]->isVisible()) << "hidden at the gear";
    EXPECT_TRUE(all[4]->isVisible());
    // Together with the 72 ticks before, this makes 82 ticks or about 1.37 s, just past the 1.3 s
    // after which the gear takes touches again.
    tick(10);
    EXPECT_TRUE(all[4]->fetchTouchEnable()) << "1.3 s later only the gear takes touches";
    for (int i : {0, 1, 2, 3}) EXPECT_FALSE(all[i]->fetchTouchEnable());

    layer->SettingAction(nullptr);
    // 80 ticks are about 1.33 s, again just over the 1.3 s.
    tick(80);
    for (int i : {4, 0, 1, 2}) EXPECT_TRUE(all[i]->fetchTouchEnable()) << "opened again, the four take touches";
    EXPECT_FALSE(all[3]->fetchTouchEnable());
}

TEST_F(SettingButtonTest, SettingHideAndShow) {
    SettingButton* layer = SettingButton::create();
    root->addChild(layer, 500);
    std::vector<QIRButton*> all = menus(layer);
    // Hiding takes the gear away as well, and showing brings back the gear alone.
    layer->SettingHide();
    for (QIRButton* m : all) EXPECT_FALSE(m->isVisible());
    layer->SettingShow();
    EXPECT_TRUE(all[4]->isVisible());
    for (int i : {0, 1, 2, 3}) EXPECT_FALSE(all[i]->isVisible()) << "the fan is closed";
}

TEST_F(SettingButtonTest, TheLevelAndHomeButtonsStopTheEffectsAndSwitchScenes) {
    struct Case {
        const char* name;
        void (SettingButton::*action)(engine::Ref*);
        const char* next;
    } cases[] = {{"level", &SettingButton::LevelAction, "LevelScreen"},
                 {"home", &SettingButton::HomeAction, "HomeScreen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingButton* layer = SettingButton::create();
        // The round before has replaced the scene, so the layer goes into the one running now and
        // not under the fixture's root.
        director().getRunningScene()->addChild(layer, 500);
        rec.sounds.clear();
        rec.scenes.clear();
        (layer->*c.action)(nullptr);
        EXPECT_EQ(rec.soundOps("stopAll"), 1);
        EXPECT_EQ(rec.soundOps("play"), 1) << "the click";
        EXPECT_EQ(rec.sceneRequests("replace"), 1);
        // The action only requests the switch; the next tick carries it out.
        tick();
        EXPECT_EQ(director().getRunningScene()->traceName(), c.next);
        tick(5);
    }
}

// The fan's places are design points stretched on both axes (y raised by I5_Height 44); the board's
// own window has places of its own and leaves the share button parked.
TEST_F(SettingButtonTest, TheFanButtonsLandExactlyOnTheirPlacesAndBackAtTheGear) {
    // The places expected for one window size. The smaller window is not simply the larger one
    // halved: the gear is at half of (555, 894), but the sound button is at x 277.5 and not at 585
    // / 2 = 292.5.
    struct FanCase {
        float width, height;
        std::vector<engine::Vec2> open;  // sound, level, home, share
        engine::Vec2 gear;
    } cases[] = {
        {768, 1024, {{585, 759}, {460, 894}, {335, 894}, {1e10f, 1e10f}}, {555, 894}},
        {384, 512, {{277.5f, 379.5f}, {205, 447}, {135, 447}, {277.5f, 314.5f}}, {277.5f, 447}},
    };
    for (const FanCase& c : cases) {
        SCOPED_TRACE(engine::format("%.0f x %.0f", c.width, c.height));
        // Set before the layer is created, so that it is built and opened at this window size.
        director().setDesignResolution(c.width, c.height, engine::ResolutionPolicy::ExactFit);
        SettingButton* layer = SettingButton::create();
        root->addChild(layer, 500);
        std::vector<QIRButton*> all = menus(layer);
        layer->SettingAction(nullptr);
        tick(72);  // the longest wait, 0.2 s, and the 1-second flight
        // In the 768 x 1024 window the share button is expected at 1e10, its parked place, because
        // opening does not move it there.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(xy(all[i]->getPosition()), xy(c.open[i])) << "button " << i;
        layer->SettingAction(nullptr);
        tick(72);
        // Closing brings all four to the gear, the share button too, even where it had stayed
        // parked.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(xy(all[i]->getPosition()), xy(c.gear)) << "button " << i << " back at the gear";
        // Keeps the layer of this round from staying under root beside the next one, which is
        // built for another window size.
        layer->removeFromParent();
    }
}
