// The title, its settings drawer and sharing, the level chooser, the shop wall and counter top,
// and the splash, main screen and exit pop-up, played through the host driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "ExitPopup.h"
#include "GameGlobals.h"
#include "HomeScreen.h"
#include "LevelScreen.h"
#include "MW_Background.h"
#include "MW_Pannel.h"
#include "MainScreen.h"
#include "QIRImage.h"
#include "SplashScreen.h"
#include "driver.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/transition.h"

namespace {

using engine::Director;
using engine::Node;
using host::Json;

constexpr double kTick = 1.0 / 60;
constexpr double kSlack = 2.5 * kTick;  // a step may land a tick or two after its second

std::string assetsDir() {
    return std::string(TOYSHOP_SOURCE_DIR) + "/assets";
}

// The real game's start, or one of our screens run directly at the board size.
host::Options options(std::function<engine::Scene*()> first = nullptr) {
    host::Options o;
    o.assets = assetsDir();
    o.sizeTable = o.assets + "/sizes.txt";
    if (first) {
        o.start = [first] {
            Director& d = Director::instance();
            d.setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            d.runWithScene(first());
        };
    }
    return o;
}

std::vector<Json> javaCalls(const host::Driver& d, const std::string& method, size_t since = 0) {
    std::vector<Json> out;
    for (const Json& e : d.eventsSince(since, "java"))
        if (e["method"] == method) out.push_back(e);
    return out;
}

std::vector<double> soundTimes(const host::Driver& d, const std::string& file, size_t since = 0) {
    std::vector<double> out;
    for (const Json& e : d.eventsSince(since, "sound"))
        if (e["op"] == "play" && e.value("file", "") == file) out.push_back(e["t"].get<double>());
    return out;
}

std::vector<double> logTimes(const host::Driver& d, const std::string& text, size_t since = 0) {
    std::vector<double> out;
    for (const Json& e : d.eventsSince(since, "log"))
        if (e["text"] == text) out.push_back(e["t"].get<double>());
    return out;
}

// Time at which a scene of that name was first shown.
double shownAt(const host::Driver& d, const std::string& scene, size_t since = 0) {
    for (const Json& e : d.eventsSince(since, "scene"))
        if (e["stage"] == "shown" && e["scene"] == scene) return e["t"].get<double>();
    return -1;
}

std::vector<Json> sceneRequests(const host::Driver& d, size_t since = 0) {
    std::vector<Json> out;
    for (const Json& e : d.eventsSince(since, "scene"))
        if (e["stage"] == "request") out.push_back(e);
    return out;
}

template <class T>
T* first(const host::Driver& d, const std::string& className) {
    std::vector<Node*> found = d.find(className);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

class HubTest : public ::testing::Test {
protected:
    void SetUp() override {
        music = 1;
        effects = 1;
    }
    void TearDown() override { music = 1; }
};

// ---------------------------------------------------------------- the child's path

TEST_F(HubTest, ChildPlaysFromTitleThroughChooserToCounter) {
    host::Driver d(options());
    d.start();
    d.step(1);
    ASSERT_EQ(d.runningSceneName(), "HomeScreen");
    const double title = shownAt(d, "HomeScreen");
    ASSERT_GE(title, 0);

    // The title asks for the more button and the home-screen pop-up; without a VM they are skipped.
    ASSERT_EQ(javaCalls(d, "showMore").size(), 1u);
    ASSERT_EQ(javaCalls(d, "mainScreenTrue").size(), 1u);
    EXPECT_TRUE(javaCalls(d, "showMore")[0]["skipped"].get<bool>());

    // The title line and the play button come at 1.1 s, the box bursts at 2.3 s.
    d.wait(2.6);
    auto titleLine = soundTimes(d, "Title.m4a");
    ASSERT_EQ(titleLine.size(), 1u);
    EXPECT_NEAR(titleLine[0], title + 1.1, kSlack);
    auto spring = soundTimes(d, "Main_Screen_Boxing Spring.m4a");
    ASSERT_EQ(spring.size(), 1u);
    EXPECT_NEAR(spring[0], title + 2.3, kSlack);

    // The play button has landed; a tap clicks at once and leaves 1.0 s later through the fade.
    auto* home = first<HomeScreen>(d, "HomeScreen");
    ASSERT_NE(home, nullptr);
    EXPECT_NEAR(home->playButton()->getParent()->getPositionY(), 458, 0.01);
    size_t mark = d.traceMark();
    d.tap(384, 458);
    const double tapped = d.time();
    ASSERT_EQ(soundTimes(d, "Button.m4a", mark).size(), 1u);
    d.wait(0.9);
    EXPECT_TRUE(sceneRequests(d, mark).empty());
    d.wait(0.2);
    auto requests = sceneRequests(d, mark);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["op"], "replace");
    EXPECT_EQ(requests[0]["scene"], "LevelScreen");
    EXPECT_EQ(requests[0]["transition"]["kind"], "FadeColor");
    EXPECT_NEAR(requests[0]["transition"]["duration"].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(requests[0]["t"].get<double>(), tapped + 1.0, kSlack);
    d.step(1);
    ASSERT_NE(Director::instance().runningTransition(), nullptr);
    EXPECT_EQ(Director::instance().runningTransition()->color(), engine::Color3B(244, 187, 50));

    // The chooser is built with the fade: more button, pop-up hidden, a full-screen advertisement.
    EXPECT_EQ(javaCalls(d, "mainScreenFalse", mark).size(), 1u);
    EXPECT_EQ(javaCalls(d, "showMore", mark).size(), 1u);
    EXPECT_EQ(javaCalls(d, "showInterstitialAd", mark).size(), 1u);
    d.wait(0.6);
    EXPECT_FALSE(Director::instance().isTransitionRunning());
    EXPECT_EQ(d.runningSceneName(), "LevelScreen");

    // After the slide-in, the toy panel leads to the counter 0.5 s later through the same fade.
    d.wait(0.8);
    mark = d.traceMark();
    d.tap(400, 700);
    EXPECT_EQ(soundTimes(d, "Button.m4a", mark).size(), 1u);
    d.wait(0.6);
    EXPECT_EQ(javaCalls(d, "hideMore", mark).size(), 1u);
    requests = sceneRequests(d, mark);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["scene"], "Coustom");
    EXPECT_EQ(requests[0]["transition"]["kind"], "FadeColor");
    d.wait(0.6);
    EXPECT_EQ(d.runningSceneName(), "Coustom");
    EXPECT_FALSE(Director::instance().isTransitionRunning());
    EXPECT_EQ(d.find("MW_Background").size(), 1u);
    EXPECT_EQ(d.find("MW_Pannel").size(), 1u);
}

TEST_F(HubTest, BackKeyOnChooserReturnsToTitleAtOnce) {
    host::Driver d(options());
    d.start();
    d.wait(2.6);
    d.tap(384, 458);
    d.wait(1.8);
    ASSERT_EQ(d.runningSceneName(), "LevelScreen");
    ASSERT_FALSE(Director::instance().isTransitionRunning());

    size_t mark = d.traceMark();
    d.key(engine::kKeyBack);  // press, a tick, release, a tick
    auto requests = sceneRequests(d, mark);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["op"], "replace");
    EXPECT_EQ(requests[0]["scene"], "HomeScreen");
    EXPECT_FALSE(requests[0].contains("transition"));
    d.step(1);
    EXPECT_EQ(d.runningSceneName(), "HomeScreen");
    EXPECT_FALSE(Director::instance().isTransitionRunning());
    EXPECT_EQ(javaCalls(d, "mainScreenTrue", mark).size(), 1u);
}

// ---------------------------------------------------------------- the title

TEST_F(HubTest, TitleBackKeyOnlyLogsAndAsksForTheActivity) {
    host::Driver d(options());
    d.start();
    d.wait(0.5);
    size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    d.key('a');
    d.wait(0.2);
    EXPECT_EQ(logTimes(d, "Back Key Click", mark).size(), 2u);
    EXPECT_EQ(javaCalls(d, "getInstance", mark).size(), 2u);
    EXPECT_TRUE(sceneRequests(d, mark).empty());
    EXPECT_EQ(d.runningSceneName(), "HomeScreen");
}

TEST_F(HubTest, TitleTapSpeaksAgainOnlyAfterTheLock) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.wait(1.5);  // the title line has played and the title has landed at (384, 790)
    size_t mark = d.traceMark();
    d.down(384, 790);
    d.step(1);
    const double tapped = d.time();
    d.up(384, 790);
    auto until = [&](double since) { d.wait(tapped + since - d.time()); };
    // The title swells to 0.7 of the mean factor in 0.5 s and back to 0.6 in the next 0.5 s.
    Node* title = d.find("home_mendwick.png").at(0);
    until(0.5);
    EXPECT_NEAR(title->getScale(), 0.7f, 1e-4f);
    d.tap(384, 790);  // within the 1.5 s lock
    d.tap(100, 600);  // not on the title
    until(1.0);
    EXPECT_NEAR(title->getScale(), 0.6f, 1e-4f);
    until(1.45);
    d.tap(384, 790);  // the lock still holds
    EXPECT_EQ(soundTimes(d, "Title.m4a", mark).size(), 1u);
    until(1.55);
    d.tap(384, 790);
    EXPECT_EQ(soundTimes(d, "Title.m4a", mark).size(), 2u);
    EXPECT_TRUE(sceneRequests(d, mark).empty());
}

TEST_F(HubTest, TitleTapCountsWhereTheTitleIsDrawnOnAShrunkView) {
    host::Driver d(options());
    d.start();
    d.wait(1.5);
    // The Java side shrinks the view for a banner; the scene stays flush with the top.
    ASSERT_TRUE(d.java("ScaleMyView", "89"));
    d.wait(0.6);
    const float k = Director::instance().getRunningScene()->getScaleY();
    ASSERT_LT(k, 0.95f);
    ASSERT_GT(k, 0.85f);
    // The title's box is 700 to 880 on the board, drawn from 1024 - 324 k to 1024 - 144 k now.
    size_t mark = d.traceMark();
    d.tap(384, 890);
    EXPECT_EQ(soundTimes(d, "Title.m4a", mark).size(), 1u);
    d.wait(1.6);
    mark = d.traceMark();
    d.tap(384, 720);  // on the board's box, but below the drawn title
    EXPECT_TRUE(soundTimes(d, "Title.m4a", mark).empty());
}

TEST_F(HubTest, SeveralPlayTapsLeadToOneSwitch) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.wait(2.5);
    size_t mark = d.traceMark();
    d.tap(384, 458);
    const double tapped = d.time();
    d.wait(0.3);
    d.tap(384, 458);
    d.wait(0.3);
    d.tap(384, 458);
    d.wait(1.0);
    EXPECT_EQ(soundTimes(d, "Button.m4a", mark).size(), 3u);
    // One fade, and the fade's own hand-over to the chooser when it ends.
    auto requests = sceneRequests(d, mark);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["transition"]["kind"], "FadeColor");
    EXPECT_FALSE(requests[1].contains("transition"));
    EXPECT_NEAR(requests[0]["t"].get<double>(), tapped + 1.0, kSlack);
}

TEST_F(HubTest, ButtonsShakeInTurnEveryFiveSeconds) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.step(1);
    auto* home = first<HomeScreen>(d, "HomeScreen");
    ASSERT_NE(home, nullptr);
    auto itemOf = [&](const char* picture) { return first<engine::MenuItemImage>(d, picture); };
    const std::vector<std::string> order = {"home_play.png", "home_more.png", "shop.png", "sound-on.png"};
    const double shown = shownAt(d, "HomeScreen");
    // Two rounds: play, more, shop, then the parked sound button that no one sees.
    for (int shake = 0; shake < 8; ++shake) {
        d.wait(shown + 5.0 * (shake + 1) + 0.1 - d.time());
        const std::string& shaking = order[shake % 4];
        for (const std::string& picture : order) {
            engine::MenuItemImage* item = itemOf(picture.c_str());
            ASSERT_NE(item, nullptr) << picture;
            EXPECT_EQ(item->getNumberOfRunningActions(), picture == shaking ? 1u : 0u)
                << "shake " << shake << " " << picture;
        }
    }
}

TEST_F(HubTest, SpringFigureSwaysBackUprightEveryCycle) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.step(1);
    auto* home = first<HomeScreen>(d, "HomeScreen");
    ASSERT_NE(home, nullptr);
    d.wait(2.5);
    auto spring = soundTimes(d, "Main_Screen_Boxing Spring.m4a");
    ASSERT_EQ(spring.size(), 1u);
    const double opened = spring[0];  // the sway starts with the next tick
    // One cycle of the sway lasts 19 s; at each cycle's end the figure stands as it started.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        d.wait(opened + 19.0 * cycle - d.time());
        EXPECT_NEAR(home->springBody()->getRotation(), 0, 0.1) << "cycle " << cycle;
        d.wait(3.0);  // a sixth of the way into the next cycle it leans the first way
        EXPECT_NEAR(home->springBody()->getRotation(), -15, 0.1) << "cycle " << cycle;
    }
    // The breathing has ended at the plain stretched scale.
    EXPECT_NEAR(home->springBody()->getScaleY(), yFactor(), 1e-4);
}

struct Placement {
    const char* picture;
    float x, y;          // in the parent's space
    float scaleX, scaleY;
    float anchorX, anchorY;
    float rotation;
};

void expectPlacement(Node* n, const Placement& want, const char* when) {
    ASSERT_NE(n, nullptr) << want.picture;
    EXPECT_NEAR(n->getPositionX(), want.x, 0.01) << want.picture << " " << when;
    EXPECT_NEAR(n->getPositionY(), want.y, 0.01) << want.picture << " " << when;
    EXPECT_NEAR(n->getScaleX(), want.scaleX, 1e-4) << want.picture << " " << when;
    EXPECT_NEAR(n->getScaleY(), want.scaleY, 1e-4) << want.picture << " " << when;
    EXPECT_NEAR(n->getAnchorPoint().x, want.anchorX, 1e-4) << want.picture << " " << when;
    EXPECT_NEAR(n->getAnchorPoint().y, want.anchorY, 1e-4) << want.picture << " " << when;
    EXPECT_NEAR(n->getRotation(), want.rotation, 0.01) << want.picture << " " << when;
}

TEST_F(HubTest, TitleStandsAsTheBoardSaysAndTheBoxOpensToItsRest) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.wait(1.05);  // everything has dropped in; the play button is still above the board
    auto* home = first<HomeScreen>(d, "HomeScreen");
    ASSERT_NE(home, nullptr);
    const float m = meanFactor();
    const Placement landed[] = {
        {"home_bg.png", 384, 512, 1, 1, 0.5f, 0.5f, 0},
        {"home_mendwick.png", 384, 790, 0.6f * m, 0.6f * m, 0.5f, 0.5f, 0},
        {"home_toy1.png", 636, 424, 1, 1, 0.5f, 0.5f, 0},
        {"Body_SD.png", 430, 277, 1, 0.3f, 0.5f, 0, 0},
        {"Laft_Hand_SD.png", 75, 277, 1, 1, 1, 0.9f, -45},
        {"Rigjt_Hand_SD.png", 175, 277, 1, 1, 0, 0.9f, 45},
        {"Left_Eye_SD.png", 40, 470, 1, 1, 1, 0.9f, -50},
        {"Right_Eye_SD.png", 100, 460, 1, 1, 1, 0.9f, -50},
        {"Box_SD.png", 436, 297, 1, 1, 0.5f, 0.5f, 0},
        {"Box_Top_SD.png", 441, 408, 1, 1, 0.5f, 0.5f, 0},
    };
    for (const Placement& p : landed) expectPlacement(d.find(p.picture).front(), p, "landed");

    // The spring box's layer has dropped to the floor, at a plain half scale.
    Node* boxLayer = home->springBody()->getParent();
    EXPECT_NEAR(boxLayer->getPositionX(), -250, 0.01);
    EXPECT_NEAR(boxLayer->getPositionY(), 0, 0.01);
    EXPECT_FLOAT_EQ(boxLayer->getScale(), 0.5f);
    // The one-item menus of the more, shop and parked sound buttons.
    const std::pair<const char*, engine::Vec2> menus[] = {
        {"home_more.png", {127, 273}}, {"shop.png", {217, 139}}, {"sound-on.png", {1e8f, 1e8f}}};
    for (const auto& [picture, at] : menus) {
        Node* item = d.find(picture).front();
        EXPECT_FLOAT_EQ(item->getScale(), m) << picture;
        EXPECT_EQ(item->getParent()->getPosition(), at) << picture;
    }
    // The drawer's menu sits above everything else on the title.
    Node* gear = home->drawerItem(0);
    EXPECT_EQ(gear->getParent()->getLocalZOrder(), 50000);
    EXPECT_EQ(gear->getParent()->getPosition(), engine::Vec2(0, 270));

    // Long after the box opened (2.3 s), each part rests where its turns and moves add up to.
    d.wait(2.3 + 16.5 - d.time());
    const Placement opened[] = {
        {"Laft_Hand_SD.png", 75, 277, 1, 1, 1, 0.9f, 0},      // -45 + 45
        {"Rigjt_Hand_SD.png", 175, 277, 1, 1, 0, 0.9f, 0},    // 45 - 45
        {"Left_Eye_SD.png", 40, 470, 1, 1, 1, 0.9f, -5},      // -50 + 45
        {"Right_Eye_SD.png", 100, 460, 1, 1, 1, 0.9f, -25},   // -50 + 25
        {"Box_Top_SD.png", 141, 208, 1, 1, 0.5f, 0.5f, 0},    // moved by (-300, -200), turned -80 + 80
        {"Body_SD.png", 430, 307, 1, 1, 0.5f, 0, home->springBody()->getRotation()},
    };
    for (const Placement& p : opened) expectPlacement(d.find(p.picture).front(), p, "opened");
}

struct VolumeCase {
    int music;
    float effects;
    float background;
    const char* picture;
};

TEST_F(HubTest, TitleSetsVolumesFromTheSoundSwitch) {
    const VolumeCase cases[] = {{1, 1.0f, 0.3f, "sound-on.png"}, {0, 0.0f, 0.0f, "sound-off.png"}};
    for (const VolumeCase& c : cases) {
        music = c.music;
        host::Driver d(options(HomeScreen::scene));
        d.start();
        d.step(1);
        EXPECT_FLOAT_EQ(engine::Audio::instance().getEffectsVolume(), c.effects) << c.music;
        EXPECT_FLOAT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), c.background) << c.music;
        EXPECT_EQ(d.find(c.picture).empty(), false) << c.music;
    }
}

// ---------------------------------------------------------------- the drawer

constexpr float kGearX = 150, kDrawerY = 950;
constexpr float kSwitchX = 255, kShareX = 360;  // one and two times (90 + 15) right of the gear

TEST_F(HubTest, DrawerOpensAfterASecondAndTheSwitchFlipsTheMusic) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.wait(0.5);
    auto* home = first<HomeScreen>(d, "HomeScreen");
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->drawerItem(1)->isEnabled());
    EXPECT_FALSE(home->drawerItem(2)->isEnabled());

    d.tap(kGearX, kDrawerY);
    EXPECT_EQ(home->drawerOpen(), 1);
    d.wait(0.5);
    size_t mark = d.traceMark();
    d.tap(kSwitchX, kDrawerY);  // still sliding out: not usable yet
    EXPECT_EQ(music, 1);
    d.wait(0.6);
    EXPECT_TRUE(home->drawerItem(1)->isEnabled());
    EXPECT_NEAR(home->drawerItem(1)->getPositionX(), kSwitchX, 0.5);
    EXPECT_NEAR(home->drawerItem(2)->getPositionX(), kShareX, 0.5);

    mark = d.traceMark();
    d.tap(kSwitchX, kDrawerY);
    EXPECT_EQ(music, 0);
    EXPECT_FLOAT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Audio::instance().getEffectsVolume(), 1.0f);  // clicks keep their volume
    EXPECT_EQ(home->drawerItem(1)->pictureName(), "setting_sound_off.png");
    d.tap(kSwitchX, kDrawerY);
    EXPECT_EQ(music, 1);
    EXPECT_FLOAT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(home->drawerItem(1)->pictureName(), "setting_sound_on.png");
    // Each click stops the one before it.
    int stops = 0;
    for (const Json& e : d.eventsSince(mark, "sound")) stops += e["op"] == "stop";
    EXPECT_EQ(stops, 2);
}

TEST_F(HubTest, ClosingTheDrawerEarlyCancelsTheReEnable) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.wait(0.5);
    auto* home = first<HomeScreen>(d, "HomeScreen");
    ASSERT_NE(home, nullptr);
    d.tap(kGearX, kDrawerY);
    d.wait(0.4);
    d.tap(kGearX, kDrawerY);
    EXPECT_EQ(home->drawerOpen(), 0);
    d.wait(1.5);
    EXPECT_FALSE(home->drawerItem(1)->isEnabled());
    EXPECT_FALSE(home->drawerItem(2)->isEnabled());
    EXPECT_NEAR(home->drawerItem(1)->getPositionX(), kGearX, 0.01);
}

// ---------------------------------------------------------------- sharing

// Opens the drawer, waits until it is usable and taps the share button.
void share(host::Driver& d) {
    d.tap(kGearX, kDrawerY);
    d.wait(1.1);
    d.tap(kShareX, kDrawerY);
}

TEST_F(HubTest, ShareSavesTheTitleWithoutPlayButtonAndDrawerThenOpensTheSheet) {
    host::Driver d(options());
    d.start();
    d.wait(3.0);
    ASSERT_EQ(d.runningSceneName(), "HomeScreen");
    size_t mark = d.traceMark();
    share(d);

    const std::string file = d.writablePath() + "/Image_Save.png";
    engine::Image saved;
    ASSERT_TRUE(engine::Image::loadPng(file, saved)) << file;
    EXPECT_EQ(saved.width(), 768);
    EXPECT_EQ(saved.height(), 1024);

    ASSERT_EQ(logTimes(d, "Image Captured Successfully", mark).size(), 1u);
    auto sheet = javaCalls(d, "SaveImageAndroidJNI", mark);
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0]["args"], Json::array({"Image_Save.png"}));
    EXPECT_EQ(sheet[0]["signature"], "(Ljava/lang/String;)V");
    EXPECT_TRUE(sheet[0]["skipped"].get<bool>());
    // The more button hides for the share and comes back half a second later.
    auto hide = javaCalls(d, "hideMore", mark);
    ASSERT_EQ(hide.size(), 1u);
    d.wait(0.6);
    auto show = javaCalls(d, "showMore", mark);
    ASSERT_EQ(show.size(), 1u);
    EXPECT_NEAR(show[0]["t"].get<double>() - hide[0]["t"].get<double>(), 0.5, kSlack);

    // The screen as shown has the play button and the drawer; the saved picture does not.
    auto* home = first<HomeScreen>(d, "HomeScreen");
    ASSERT_NE(home, nullptr);
    EXPECT_FLOAT_EQ(home->playButton()->getScale(), meanFactor());
    const std::string shown = d.writablePath() + "/shown.png";
    ASSERT_TRUE(d.shot(shown));
    engine::Image screen;
    ASSERT_TRUE(engine::Image::loadPng(shown, screen));
    auto pixelAt = [](const engine::Image& img, int x, int y) { return img.pixel(x, 1023 - y); };
    // Spots clear of the pictures' name labels: where the play button, the gear, the title, the
    // falling toy and nothing but the wall are.
    const int play[2] = {384, 505}, gear[2] = {150, 975}, titleSpot[2] = {500, 840}, toy[2] = {636, 490},
              wall[2] = {740, 990};
    auto same = [&](const engine::Image& img, const int* a, const int* b) {
        return pixelAt(img, a[0], a[1]) == pixelAt(img, b[0], b[1]);
    };
    EXPECT_TRUE(same(saved, play, wall));
    EXPECT_TRUE(same(saved, gear, wall));
    EXPECT_FALSE(same(saved, titleSpot, wall));
    EXPECT_FALSE(same(saved, toy, wall));
    EXPECT_FALSE(same(screen, play, wall));
    EXPECT_FALSE(same(screen, gear, wall));
    EXPECT_EQ(pixelAt(saved, wall[0], wall[1]).a, 255);  // saved without alpha
}

TEST_F(HubTest, DrawerItemsRestForTwoSecondsAfterAShare) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.wait(3.0);
    auto* home = first<HomeScreen>(d, "HomeScreen");
    ASSERT_NE(home, nullptr);
    share(d);
    const double shared = d.time();
    EXPECT_FALSE(home->drawerItem(1)->isEnabled());
    EXPECT_FALSE(home->drawerItem(2)->isEnabled());
    d.wait(1.8);
    size_t mark = d.traceMark();
    d.tap(kSwitchX, kDrawerY);
    d.tap(kShareX, kDrawerY);
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(javaCalls(d, "SaveImageAndroidJNI", mark).empty());
    d.wait(shared + 2.0 + kSlack - d.time());
    EXPECT_TRUE(home->drawerItem(1)->isEnabled());
    d.tap(kSwitchX, kDrawerY);
    EXPECT_EQ(music, 0);
}

TEST_F(HubTest, EveryShareOverwritesThePicture) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.wait(3.0);
    share(d);
    d.wait(2.1);  // the items are usable again
    size_t mark = d.traceMark();
    d.tap(kShareX, kDrawerY);
    EXPECT_EQ(logTimes(d, "Image Captured Successfully", mark).size(), 1u);
    EXPECT_EQ(javaCalls(d, "SaveImageAndroidJNI").size(), 2u);
    engine::Image saved;
    EXPECT_TRUE(engine::Image::loadPng(d.writablePath() + "/Image_Save.png", saved));
}

TEST_F(HubTest, AFailedSaveIsLoggedAndNotShared) {
    // A writable path under a regular file cannot hold the picture.
    char tmpl[] = "/tmp/toyshop-hub-XXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    host::Options o = options(HomeScreen::scene);
    o.writable = std::string(tmpl) + "/sub";
    {
        host::Driver d(o);
        d.start();
        d.wait(3.0);
        size_t mark = d.traceMark();
        share(d);
        EXPECT_TRUE(logTimes(d, "Image Captured Successfully", mark).empty());
        EXPECT_EQ(logTimes(d, "Image Capture Failed: \"Image_Save.png\" could not be written", mark).size(), 1u);
        EXPECT_TRUE(javaCalls(d, "SaveImageAndroidJNI", mark).empty());
        // The title goes on: the drawer is shown again and the play button is back.
        auto* home = first<HomeScreen>(d, "HomeScreen");
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(home->drawerItem(0)->isVisible());
        EXPECT_FLOAT_EQ(home->playButton()->getScale(), meanFactor());
    }
    std::remove(tmpl);
}

// ---------------------------------------------------------------- the chooser

TEST_F(HubTest, ChooserShufflesTwoPiecesIntoTheirSlotsEveryTwoSeconds) {
    host::Driver d(options(LevelScreen::scene));
    d.start();
    d.step(1);
    auto* chooser = first<LevelScreen>(d, "LevelScreen");
    ASSERT_NE(chooser, nullptr);
    const int moved[4][2] = {{0, 1}, {2, 3}, {2, 0}, {1, 3}};
    std::vector<engine::Vec2> homes;
    for (int i = 0; i < 4; ++i) homes.push_back(chooser->piece(i)->getPosition());
    std::set<int> draws;
    for (int shuffle = 1; shuffle <= 12; ++shuffle) {
        d.wait(2.0 * shuffle + 0.55 - (d.time() - shownAt(d, "LevelScreen")));
        const int r = chooser->lastShuffle();
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 4);
        draws.insert(r);
        for (int i = 0; i < 4; ++i) {
            bool inSlot = i == moved[r - 1][0] || i == moved[r - 1][1];
            engine::Vec2 want = inSlot ? chooser->slot(i) : homes[i];
            EXPECT_NEAR(chooser->piece(i)->getPositionX(), want.x, 0.01) << "shuffle " << shuffle << " piece " << i;
            EXPECT_NEAR(chooser->piece(i)->getPositionY(), want.y, 0.01) << "shuffle " << shuffle << " piece " << i;
        }
        d.wait(0.85);  // all home 1.3 s after the shuffle
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(chooser->piece(i)->getPositionX(), homes[i].x, 0.01);
    }
    EXPECT_GE(draws.size(), 3u);
}

TEST_F(HubTest, ChooserPanelTapDuringSlideInCountsAtRestAndLeadsOnce) {
    host::Driver d(options(LevelScreen::scene));
    d.start();
    d.step(3);
    // The jigsaw panel is still far to the right; its resting place is what counts.
    ASSERT_GT(first<LevelScreen>(d, "LevelScreen")->jigsawPanelLayer()->getPositionX(), 400);
    size_t mark = d.traceMark();
    d.tap(400, 250);
    const double tapped = d.time();
    d.wait(0.2);
    d.tap(400, 250);
    d.wait(0.5);
    EXPECT_EQ(soundTimes(d, "Button.m4a", mark).size(), 2u);
    auto requests = sceneRequests(d, mark);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["scene"], "MiniGame_Bus_H");
    EXPECT_EQ(requests[0]["transition"]["kind"], "FadeColor");
    EXPECT_NEAR(requests[0]["t"].get<double>(), tapped + 0.5, kSlack);
    EXPECT_EQ(javaCalls(d, "hideMore", mark).size(), 1u);
}

TEST_F(HubTest, ChooserBackButtonFadesToTitleAtOnceAndLiftsAreLogged) {
    host::Driver d(options(LevelScreen::scene));
    d.start();
    d.wait(1.0);
    size_t mark = d.traceMark();
    d.tap(100, 950);  // nothing there: only the lift's log line
    EXPECT_EQ(logTimes(d, "--->  X : 100  Y : 950", mark).size(), 1u);
    EXPECT_TRUE(d.eventsSince(mark, "sound").empty());
    d.down(650, 800);
    d.step(1);
    auto requests = sceneRequests(d, mark);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["scene"], "HomeScreen");
    EXPECT_EQ(requests[0]["transition"]["kind"], "FadeColor");
    EXPECT_EQ(soundTimes(d, "Button.m4a", mark).size(), 1u);
    // The shake plays on the outgoing picture during the fade.
    d.step(1);
    EXPECT_EQ(d.find("Level_Screen_back.png").size(), 0u);  // the running scene is the fade now
    EXPECT_EQ(javaCalls(d, "mainScreenTrue", mark).size(), 1u);
    d.up(650, 800);
    d.wait(0.6);
    EXPECT_EQ(d.runningSceneName(), "HomeScreen");
}

TEST_F(HubTest, ChooserDecorationsMoveForeverFromTwoSeconds) {
    host::Driver d(options(LevelScreen::scene));
    d.start();
    d.wait(1.9);
    for (const char* picture : {"mendwicking_1.png", "mendwicking_2.png", "mendwicking_3.png"})
        EXPECT_EQ(d.find(picture).front()->getNumberOfRunningActions(), 0u) << picture;
    Node* bob = d.find("mendwicking_1.png").front();
    Node* swing = d.find("mendwicking_2.png").front();
    Node* pulse = d.find("mendwicking_3.png").front();
    while (bob->getNumberOfRunningActions() == 0 && d.time() < 2.2) d.step(1);
    const double begun = d.time();  // the moves first advance in the next tick
    EXPECT_NEAR(begun - shownAt(d, "LevelScreen"), 2.0, kSlack);
    auto until = [&](double since) { d.wait(begun + since - d.time()); };
    // Bob to (515, 775) and back to (519, 783) in 0.5 s each; pulse to 1.3 and back likewise;
    // swing to 30 degrees in 0.7 s and to -30 in 0.5 s. The first turns, and the tenth.
    auto bobAndPulse = [&](float x, float y, float scale) {
        EXPECT_NEAR(bob->getPositionX(), x, 1e-3f);
        EXPECT_NEAR(bob->getPositionY(), y, 1e-3f);
        EXPECT_NEAR(pulse->getScale(), scale, 1e-4f);
    };
    auto swingsTo = [&](float angle) { EXPECT_NEAR(swing->getRotation(), angle, 1e-3f); };
    until(0.5);
    bobAndPulse(515, 775, 1.3f);
    until(0.7);
    swingsTo(30);
    until(1.0);
    bobAndPulse(519, 783, 1.0f);
    until(1.2);
    swingsTo(-30);
    until(9.5);
    bobAndPulse(515, 775, 1.3f);
    until(10.0);
    bobAndPulse(519, 783, 1.0f);
    until(9 * 1.2 + 0.7);
    swingsTo(30);
    until(9 * 1.2 + 1.2);
    swingsTo(-30);
    for (Node* n : {bob, swing, pulse}) EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

// A panel tap pulses the whole layer: to 1.1 in 0.5 s, then back to 1.0 while the fade runs.
TEST_F(HubTest, AChooserPanelTapPulsesItsLayer) {
    for (const char* panel : {"mendwicking.png", "jigsaw.png"}) {
        SCOPED_TRACE(panel);
        host::Driver d(options(LevelScreen::scene));
        d.start();
        d.wait(1.0);  // the panels rest in their places
        Node* layer = d.find(panel).at(0)->getParent();
        const engine::Vec2 at = d.find(panel).at(0)->getPosition();
        d.down(at.x, at.y);
        d.step(1);
        const double tapped = d.time();
        d.up(at.x, at.y);
        d.wait(tapped + 0.5 - d.time());
        EXPECT_NEAR(layer->getScale(), 1.1f, 1e-4f);
        d.wait(0.25);
        EXPECT_NEAR(layer->getScale(), 1.05f, 1e-4f);
    }
}

// ---------------------------------------------------------------- the shop wall and counter top

TEST_F(HubTest, ShopWallHopsOneDrawnToyEveryTwoSecondsAndShelfToySixNever) {
    host::Driver d(options(MW_Background::scene));
    d.start();
    d.step(1);
    auto* wall = first<MW_Background>(d, "MW_Background");
    ASSERT_NE(wall, nullptr);
    const double shown = shownAt(d, "MW_Background");
    Node* still = d.find("Shelf_Item6.png").front();
    std::vector<engine::Vec2> homes;
    for (int n = 1; n <= 17; ++n) homes.push_back(wall->toyForDraw(n)->getPosition());
    const engine::Vec2 stillAt = still->getPosition();
    std::map<int, int> counts;
    for (int hop = 1; hop <= 360; ++hop) {
        // Half-way through the hop: the drawn toy is in the air, every other toy stands.
        d.wait(shown + 2.0 * hop + 0.5 - d.time());
        const int draw = wall->lastDraw();
        ++counts[draw];
        for (int n = 1; n <= 17; ++n) {
            Node* toy = wall->toyForDraw(n);
            ASSERT_EQ(toy->getNumberOfRunningActions(), n == draw ? 1u : 0u) << "hop " << hop << " toy " << n;
            if (n == draw) {
                EXPECT_GT(toy->getPositionY(), homes[n - 1].y) << "hop " << hop;
            }
        }
        EXPECT_EQ(wall->toyForDraw(draw) == nullptr, draw == 18);
        // Landed exactly where it stood.
        d.wait(0.6);
        for (int n = 1; n <= 17; ++n) ASSERT_EQ(wall->toyForDraw(n)->getPosition(), homes[n - 1]) << "hop " << hop;
        EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(still->getPosition(), stillAt);
    EXPECT_EQ(counts.size(), 18u);
    for (auto [draw, n] : counts) EXPECT_GE(n, 5) << draw;
}

TEST_F(HubTest, ShopWallAndCounterTopStandWhereTheBoardSays) {
    host::Driver d(options(MW_Background::scene));
    d.start();
    d.step(1);
    // The shelf layer sits 30 units lower than the table gives.
    Node* shelf = d.find("Shelf.png").front();
    EXPECT_FLOAT_EQ(shelf->convertToWorldSpace(shelf->getAnchorPointInPoints()).y, 716 - 30);
    EXPECT_EQ(d.find("Shelf_Item1.png").size(), 2u);
    EXPECT_EQ(d.find("main_Background.png").front()->getPosition(), engine::Vec2(384, 512));
    EXPECT_EQ(javaCalls(d, "mainScreenFalse").size(), 1u);

    MW_Pannel* pannel = MW_Pannel::create();
    ASSERT_NE(pannel, nullptr);
    EXPECT_EQ(pannel->panel()->getPosition(), engine::Vec2(384, 131));
    EXPECT_EQ(pannel->panel()->pictureName(), "Coustom_Pannel.png");
}

TEST_F(HubTest, EachDrawHopsItsOwnToyFromItsPlace) {
    host::Driver d(options(MW_Background::scene));
    d.start();
    d.step(1);
    auto* wall = first<MW_Background>(d, "MW_Background");
    ASSERT_NE(wall, nullptr);
    struct Hop {
        const char* picture;
        float x, y;  // on the board; the shelf's toys stand 30 units below their table places
    };
    const Hop hops[17] = {{"Item_1.png", 109, 780},        {"Item_2.png", 184, 764},  {"Item_3.png", 258, 756},
                          {"Item_4.png", 73, 640},         {"Item_5.png", 152, 640},  {"Item_6.png", 256, 636},
                          {"Item_7.png", 93, 524},         {"Item_8.png", 194, 527},  {"Item_9.png", 273, 515},
                          {"Item_10.png", 95, 404},        {"Item_11.png", 191, 406}, {"Item_12.png", 263, 404},
                          {"Shelf_Item1.png", 581, 871},   {"Shelf_Item2.png", 683, 866},
                          {"Shelf_Item3.png", 790, 866},   {"Shelf_Item4.png", 629, 622},
                          {"Shelf_Item1.png", 711, 655}};
    for (int n = 1; n <= 17; ++n) {
        Node* toy = wall->toyForDraw(n);
        ASSERT_NE(toy, nullptr) << n;
        EXPECT_EQ(toy->pictureName(), hops[n - 1].picture) << n;
        engine::Vec2 at = toy->getParent()->convertToWorldSpace(toy->getPosition());
        EXPECT_NEAR(at.x, hops[n - 1].x, 0.01) << n;
        EXPECT_NEAR(at.y, hops[n - 1].y, 0.01) << n;
    }
    EXPECT_EQ(wall->toyForDraw(18), nullptr);
    // The cupboard and the shelf draw over the room picture.
    EXPECT_EQ(wall->toyForDraw(1)->getParent()->getLocalZOrder(), 1);
    EXPECT_EQ(wall->toyForDraw(13)->getParent()->getLocalZOrder(), 1);
    EXPECT_EQ(d.find("main_Background.png").front()->getLocalZOrder(), 0);

    // The hop rises 20 units at its height and takes one second.
    const double shown = shownAt(d, "MW_Background");
    for (int hop = 1; hop <= 40; ++hop) {
        d.wait(shown + 2.0 * hop - d.time());
        Node* toy = wall->toyForDraw(wall->lastDraw());
        if (!toy) continue;
        const float home = toy->getPositionY();
        float highest = home;
        for (int t = 0; t < 66; ++t) {
            d.step(1);
            highest = std::max(highest, toy->getPositionY());
        }
        EXPECT_NEAR(highest - home, 20, 0.5) << "hop " << hop;
        EXPECT_EQ(toy->getNumberOfRunningActions(), 0u) << "hop " << hop;
    }
}

TEST_F(HubTest, TouchingTheShopWallDoesNothing) {
    host::Driver d(options(MW_Background::scene));
    d.start();
    d.step(1);
    size_t mark = d.traceMark();
    d.tap(183, 565);
    d.tap(641, 686);
    d.key(engine::kKeyBack);
    EXPECT_TRUE(d.eventsSince(mark, "sound").empty());
    EXPECT_TRUE(sceneRequests(d, mark).empty());
}

// ---------------------------------------------------------------- splash, main screen, exit pop-up

TEST_F(HubTest, SplashOpensMainScreenHalfASecondAfterTheMountAndClearsTheFlag) {
    host::Driver d(options(SplashScreen::createScene));
    d.start();
    d.wait(3.0);
    EXPECT_EQ(d.runningSceneName(), "SplashScreen");  // never reported mounted: it waits
    EXPECT_EQ(javaCalls(d, "hideMore").size(), 1u);

    engine::KeyValueStore::instance().setBoolForKey("isObbLoaded", true);
    d.step(1);
    EXPECT_FALSE(engine::KeyValueStore::instance().getBoolForKey("isObbLoaded", true));
    size_t mark = d.traceMark();
    d.wait(0.45);
    EXPECT_TRUE(sceneRequests(d, mark).empty());
    d.wait(0.1);
    auto requests = sceneRequests(d, mark);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["scene"], "MainScreen");
    EXPECT_FALSE(requests[0].contains("transition"));
    d.step(1);
    EXPECT_EQ(d.runningSceneName(), "MainScreen");
}

TEST_F(HubTest, SplashStartedWithTheMountReportedShowsTheMainScreenAfterHalfASecond) {
    host::Options o = options();
    o.start = [] {
        engine::KeyValueStore::instance().setBoolForKey("isObbLoaded", true);
        Director& d = Director::instance();
        d.setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
        d.runWithScene(SplashScreen::createScene());
    };
    host::Driver d(o);
    d.start();
    d.step(1);
    const double shown = shownAt(d, "SplashScreen");
    ASSERT_GE(shown, 0);
    EXPECT_FALSE(engine::KeyValueStore::instance().getBoolForKey("isObbLoaded", true));
    d.wait(0.7);
    auto requests = sceneRequests(d);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back()["scene"], "MainScreen");
    EXPECT_NEAR(requests.back()["t"].get<double>(), shown + 0.5, kSlack);
    EXPECT_EQ(d.runningSceneName(), "MainScreen");
}

TEST_F(HubTest, MainScreenIgnoresKeysForASecondAndLogsLifts) {
    host::Driver d(options(MainScreen::createScene));
    d.start();
    d.step(1);
    EXPECT_EQ(logTimes(d, "called").size(), 1u);
    EXPECT_EQ(logTimes(d, "Failed to find static method of sendScreen").size(), 1u);
    size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    EXPECT_TRUE(javaCalls(d, "getInstance", mark).empty());
    d.wait(1.0);
    d.key('a');  // only the back key counts
    EXPECT_TRUE(javaCalls(d, "getInstance", mark).empty());
    d.key(engine::kKeyBack);
    EXPECT_EQ(javaCalls(d, "getInstance", mark).size(), 1u);
    d.tap(100.4f, 200.6f);
    EXPECT_EQ(logTimes(d, "Vec2(POSX*100,POSY*201)", mark).size(), 1u);
}

TEST_F(HubTest, ExitPopupAsksAndItsNoButtonClosesIt) {
    host::Driver d(options(HomeScreen::scene));
    d.start();
    d.wait(0.5);
    auto* home = first<HomeScreen>(d, "HomeScreen");
    ASSERT_NE(home, nullptr);
    ExitPopup* popup = ExitPopup::create();
    ASSERT_NE(popup, nullptr);
    home->addChild(popup, 60000);
    d.wait(1.0);
    EXPECT_EQ(d.find("Are you sure to start over? All changes will be Lost").size(), 1u);
    size_t mark = d.traceMark();
    d.tap(384, 790);  // the title under the pop-up: the pop-up takes the touch and stays
    EXPECT_TRUE(soundTimes(d, "Title.m4a", mark).empty());
    EXPECT_EQ(d.find("ExitPopup").size(), 1u);
    d.tap(384 + 120, 512 - 80);  // no
    EXPECT_EQ(soundTimes(d, "otherbutton.mp3", mark).size(), 1u);
    d.step(1);
    EXPECT_TRUE(d.find("ExitPopup").empty());
}

}  // namespace
