/*
 * Runs the title screen from timers and button callbacks. init() builds the pictures first,
 * because the sound state and the later timers use them: the play button drops in, the box springs
 * open, and from then on one button after another shakes. Play leads to the level chooser after a
 * wait and a fade. The drawer's items share one callback, which picks by tag. The flag music, kept
 * outside the class, carries the sound choice, and sharing briefly strips the scene to take a
 * picture.
 */
#include "HomeScreen.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "GameAssets.h"
#include "GameGlobals.h"
#include "LevelScreen.h"
#include "Navigation.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "demoClass.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "engine/transition.h"

using engine::Vec2;

namespace {
const char* const kBackground = "home_bg.png";
const char* const kTitle = "home_mendwick.png";
const char* const kPlay = "home_play.png";
const char* const kMore = "home_more.png";
const char* const kShop = "shop.png";
const char* const kSoundOn = "sound-on.png";
const char* const kSoundOff = "sound-off.png";
const char* const kBody = "Body_SD.png";
const char* const kLeftHand = "Laft_Hand_SD.png";
const char* const kRightHand = "Rigjt_Hand_SD.png";
const char* const kLeftEye = "Left_Eye_SD.png";
const char* const kRightEye = "Right_Eye_SD.png";
const char* const kBox = "Box_SD.png";
const char* const kLid = "Box_Top_SD.png";
const char* const kFallingToy = "home_toy1.png";
const char* const kGear = "Vr_setting.png";
const char* const kDrawerSoundOn = "setting_sound_on.png";
const char* const kDrawerSoundOff = "setting_sound_off.png";
const char* const kShareButton = "share.png";

const char* const kClick = GameAssets::kClick;
const char* const kTitleLine = "Title.m4a";
const char* const kBoxSpring = "Main_Screen_Boxing Spring.m4a";

const char* const kBackKeyLog = "Back Key Click";
const char* const kCapturedLog = "Image Captured Successfully";
const char* const kCaptureFailedLog = "Image Capture Failed: \"%s\" could not be written";

const engine::Color3B kFadeColor(244, 187, 50);
constexpr float kFadeSeconds = 0.5f;
constexpr float kParkedButton = 1e8f;   // window units: the sound button no touch reaches
constexpr float kParkedDrawer = 1e7f;   // window units: the drawer's unused items
constexpr float kDrawerSpacing = 15;    // window units between the open drawer's items
constexpr int kDrawerZ = 50000;

Vec2 design(float x, float y) { return SceneKit::window(x, y); }

// Separate factors let a picture fill the window both ways but may change its proportions; what
// must keep its shape is scaled by meanFactor() instead.
void stretch(engine::Node* n) {
    n->setScaleX(xFactor());
    n->setScaleY(yFactor());
}

// Builds a sequence from pairs written angle first, while applyRotate takes the duration first:
// {135, 0.1f} becomes a 0.1 s step with the angle 135.
engine::FiniteAction* turns(std::initializer_list<std::pair<float, float>> angleAndSeconds) {
    std::vector<engine::FiniteAction*> steps;
    for (auto [angle, seconds] : angleAndSeconds) steps.push_back(QIRRotateTo::applyRotate(seconds, angle));
    return engine::Sequence::create(steps);
}

QIRButton* oneButton(QIRButtonImage* item, engine::Node* parent, Vec2 at) {
    item->applyScale(meanFactor());
    return QIRButton::btnAdd(item, parent, at.x, at.y, nullptr);
}
}  // namespace

engine::Scene* HomeScreen::scene() { return SceneKit::sceneOf<HomeScreen>(); }

HomeScreen* HomeScreen::create() { return engine::makeAutoreleased<HomeScreen>(); }

HomeScreen::~HomeScreen() = default;

bool HomeScreen::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowMoreButton();
    demoClass::QIRPromotion_ShowHomeScreenPopup(true);
    setTouchEnabled(true);
    shakeCounter = 0;
    buildTitle();
    buildSpringBox();
    applySoundState();
    scheduleMember(&HomeScreen::randomJally, 5.0f);
    // The title's drop takes 1.0 s, so its line is spoken just after it lands. The play button
    // then falls from 1.1 s to 2.1 s, and the box opens once both are at rest.
    scheduleOnceMember(&HomeScreen::textload, 1.1f);
    scheduleOnceMember(&HomeScreen::openBox, 2.3f);
    registerListeners();
    create_SettingPanel();
    return true;
}

void HomeScreen::buildTitle() {
    const float m = meanFactor();
    Vec2 p = design(384, 512);
    background = QIRImage::imageAdd(this, kBackground, p.x, p.y);
    stretch(background);

    p = design(384, 1312);
    title = QIRImage::imageAdd(this, kTitle, p.x, p.y);
    title->applyScale(0.6f * m);
    Vec2 rest = design(384, 790);
    title->applyAction(QIREaseBounceInOut::applyEaseBounceInOut(QIRMoveTo::applyMove(1.0f, rest.x, rest.y)));

    playItem = QIRButtonImage::imageAdd(kPlay, kPlay, this, &HomeScreen::onPlay);
    // The play button waits at 1458, above a design space 1024 high, until btnload() brings its
    // menu down to 458.
    playMenu = oneButton(playItem, this, design(384, 1458));
    moreItem = QIRButtonImage::imageAdd(kMore, kMore, this, &HomeScreen::onMoreAction);
    moreMenu = oneButton(moreItem, this, design(127, 273));
    shopItem = QIRButtonImage::imageAdd(kShop, kShop, this, &HomeScreen::onShopAction);
    shopMenu = oneButton(shopItem, this, design(217, 139));
    // Created although it is parked: applySoundState() sets its pictures and randomJally()
    // includes it in its round, and neither checks for null.
    soundItem = QIRButtonImage::imageAdd(kSoundOn, kSoundOn, this, &HomeScreen::onSoundAction);
    soundMenu = oneButton(soundItem, this, Vec2(kParkedButton, kParkedButton));
}

void HomeScreen::buildSpringBox() {
    const float sx = xFactor(), sy = yFactor();
    boxLayer = QIRLayer::layerAdd(this);
    Vec2 p = design(-250, 700);
    boxLayer->applyPosition(p.x, p.y);
    boxLayer->applyScale(0.5f);  // a plain scale about the window centre
    Vec2 landed = design(-250, 0);
    boxLayer->applyAction(QIREaseBounceInOut::applyEaseBounceInOut(QIRMoveTo::applyMove(1.0f, landed.x, landed.y)));

    p = design(430, 277);
    body = QIRImage::imageAdd(boxLayer, kBody, p.x, p.y);
    body->applyScaleX(sx);
    // Pressed flat to 0.3 of its height until openBox() stretches it. The anchor at the bottom
    // middle keeps the foot in place, so the figure grows upward out of the box.
    body->applyScaleY(0.3f * sy);
    body->applyAnchorPoint(0.5f, 0);
    // Hands and eyes sit in the body's own picture space and turn with it.
    struct Part {
        // The address of the member to fill, so that one loop can build all four parts and still
        // leave each in its own field for openBox().
        QIRImage** field = nullptr;
        const char* picture = nullptr;
        float x = 0, y = 0, anchorX = 0.5f, anchorY = 0.5f, rotation = 0;
    };
    const Part parts[] = {
        {.field = &leftHand, .picture = kLeftHand, .x = 75, .y = 277, .anchorX = 1, .anchorY = 0.9f, .rotation = -45},
        {.field = &rightHand, .picture = kRightHand, .x = 175, .y = 277, .anchorX = 0, .anchorY = 0.9f, .rotation = 45},
        {.field = &leftEye, .picture = kLeftEye, .x = 40, .y = 470, .anchorX = 1, .anchorY = 0.9f, .rotation = -50},
        {.field = &rightEye, .picture = kRightEye, .x = 100, .y = 460, .anchorX = 1, .anchorY = 0.9f, .rotation = -50},
    };
    for (const Part& part : parts) {
        QIRImage* s = QIRImage::imageAdd(body, part.picture, part.x, part.y);
        // The anchor is the point a part turns about: the left hand swings on its right edge (x
        // 1), the right hand on its left edge (x 0).
        s->applyAnchorPoint(part.anchorX, part.anchorY);
        s->applyRotation(part.rotation);
        *part.field = s;
    }

    // Added after the body, the box and then the lid draw in front of the flattened figure.
    p = design(436, 297);
    box = QIRImage::imageAdd(boxLayer, kBox, p.x, p.y);
    stretch(box);
    p = design(441, 408);
    lid = QIRImage::imageAdd(boxLayer, kLid, p.x, p.y);
    stretch(lid);

    p = design(636, 1500);
    fallingToy = QIRImage::imageAdd(this, kFallingToy, p.x, p.y);
    stretch(fallingToy);
    Vec2 floor = design(636, 424);
    fallingToy->applyAction(QIREaseBounceInOut::applyEaseBounceInOut(QIRMoveTo::applyMove(0.5f, floor.x, floor.y)));
}

// Brings the pictures and both volumes in line with music when the scene is built: 1 gives effects
// 1.0 and background 0.3, any other value silences both.
void HomeScreen::applySoundState() {
    engine::Audio& audio = engine::Audio::instance();
    const char* picture = music == 1 ? kSoundOn : kSoundOff;
    soundItem->changeNormalImage(picture);
    soundItem->changeSelectedImage(picture);
    audio.setEffectsVolume(music == 1 ? 1.0f : 0.0f);
    audio.setBackgroundMusicVolume(music == 1 ? 0.3f : 0.0f);
}

void HomeScreen::registerListeners() {
    keyListener = SceneKit::listenForKeys(this);
    SceneKit::listenForTouches(this, /*swallow=*/false, /*cancelIsLift=*/false);
}

// ---------------------------------------------------------------- timers and buttons

void HomeScreen::textload(float) {
    engine::Audio::instance().playEffect(kTitleLine);
    titleLock = 0;
    btnload();
}

void HomeScreen::btnload() {
    Vec2 p = design(384, 458);
    playMenu->applyAction(QIREaseBounceInOut::applyEaseBounceInOut(QIRMoveTo::applyMove(1.0f, p.x, p.y)));
}

void HomeScreen::openBox(float) {
    const float sx = xFactor(), sy = yFactor();
    engine::Audio::instance().playEffect(kBoxSpring);

    // The lid jumps up, flies left while turning, then falls past the box, 0.5 s in all. The
    // relative moves add up to 300 units left and 200 down (400 - 600), scaled by the window's
    // factors.
    lid->applyAction(QIRSequence::applySequence(
        QIREaseBounceInOut::applyEaseBounceInOut(QIRMoveBy::applyMove(0.1f, 0, 400 * sy)),
        QIRSpawn::applyWithTwoActions(QIRMoveBy::applyMove(0.1f, -200 * sx, 0), QIRRotateTo::applyRotate(0.1f, -80)),
        QIRSpawn::applyWithTwoActions(QIRMoveBy::applyMove(0.3f, -100 * sx, -600 * sy),
                                      QIRRotateTo::applyRotate(0.3f, 80)),
        nullptr));

    auto squash = [&](float seconds, float k) {
        return QIREaseBounceIn::applyEaseBounceIn(QIRScaleTo::applyScale(seconds, sx, k * sy));
    };
    // The body overshoots to 1.1 as it rises, dips to 0.5 and settles at 1.0 after 0.1 + 0.2 + 0.4
    // + 0.4 + 0.4 = 1.5 s. Its x is read back because the move needs an absolute target.
    body->applyAction(QIRSequence::applySequence(
        QIRSpawn::applyWithTwoActions(
            QIREaseBounceIn::applyEaseBounceIn(QIRMoveTo::applyMove(0.1f, body->fetchPositionX(), 307 * sy)),
            squash(0.1f, 1.1f)),
        squash(0.2f, 0.5f), squash(0.4f, 1.1f), squash(0.4f, 0.9f), squash(0.4f, 1.0f), nullptr));
    // The sway's turns add up to nothing, so the figure comes back upright after every cycle.
    body->applyAction(QIRRepeatForever::applyRepeatForever(turns({{-15, 3}, {30, 6}, {-30, 6}, {15, 4}})));
    // After a 1 s delay the height goes to 0.9, then changes every 2 s. Even i gives 1.0 and odd i
    // gives 0.9, so the last step (i = 6) ends at full height, 1 + 1 + 7 * 2 = 16 s after the
    // start.
    std::vector<engine::FiniteAction*> breathing{QIRDelayTime::applyDelayTime(1.0f),
                                                 QIRScaleTo::applyScale(1.0f, sx, 0.9f * sy)};
    for (int i = 0; i < 7; ++i) breathing.push_back(QIRScaleTo::applyScale(2.0f, sx, (i % 2 ? 0.9f : 1.0f) * sy));
    body->applyAction(engine::Sequence::create(breathing));

    // The hands share their times and have opposite angles, so they mirror each other; a change to
    // one needs the same change to the other.
    leftHand->applyAction(turns({{135, 0.1f}, {-90, 0.3f}, {45, 0.5f}, {-45, 1}, {10, 1}, {-10, 1}}));
    rightHand->applyAction(turns({{-135, 0.1f}, {90, 0.3f}, {-45, 0.5f}, {45, 1}, {-10, 1}, {10, 1}}));
    leftEye->applyAction(turns({{135, 0.1f}, {-90, 0.3f}, {45, 0.3f}, {-45, 0.5f}, {10, 0.5f}, {-10, 0.5f}}));
    rightEye->applyAction(turns({{135, 0.1f}, {-110, 0.3f}, {65, 0.3f}, {-65, 1}, {10, 0.5f}, {-10, 0.5f}}));
}

// The counter is raised before use, so it picks index 0 to 3 with the values 1 to 4, then returns
// to 0. At one call each 5 s, a button's turn comes round every 20 s. The parked sound button's
// turn shows nothing on screen.
void HomeScreen::randomJally(float) {
    QIRButtonImage* const order[] = {playItem, moreItem, shopItem, soundItem};
    ++shakeCounter;
    QIRActionEffects::QIREntryAction(order[shakeCounter - 1], ActionEffectsShake);
    if (shakeCounter == 4) shakeCounter = 0;
}

void HomeScreen::onPlay(engine::Ref*) {
    engine::Audio::instance().playEffect(kClick);
    QIRActionEffects::QIREntryAction(playItem, ActionEffectsShake);
    // Waits a second so that the click and the shake can play before the scene is replaced.
    scheduleOnceMember(&HomeScreen::play, 1.0f);
}

void HomeScreen::play(float) {
    engine::Director::instance().replaceScene(
        engine::TransitionScene::create(engine::TransitionKind::FadeColor, kFadeSeconds, LevelScreen::scene(), kFadeColor));
}

void HomeScreen::onShopAction(engine::Ref*) {
    engine::Audio::instance().playEffect(kClick);
    QIRActionEffects::QIREntryAction(shopItem, ActionEffectsShake);
    scheduleOnceMember(&HomeScreen::shop, 1.0f);
}

void HomeScreen::shop(float) {}

void HomeScreen::onMoreAction(engine::Ref*) {}

void HomeScreen::onSoundAction(engine::Ref*) {
    engine::Audio& audio = engine::Audio::instance();
    audio.playEffect(kClick);
    QIRActionEffects::QIREntryAction(soundItem, ActionEffectsShake);
    const bool turnOn = music == 0;
    const char* picture = turnOn ? kSoundOn : kSoundOff;
    soundItem->changeNormalImage(picture);
    soundItem->changeSelectedImage(picture);
    audio.setBackgroundMusicVolume(turnOn ? 0.3f : 0.0f);
    audio.setEffectsVolume(turnOn ? 1.0f : 0.0f);
    music = turnOn ? 1 : 0;
}

void HomeScreen::titlesoundflag(float) { titleLock = 0; }

void HomeScreen::touchOffMethod() { setTouchEnabled(false); }

void HomeScreen::touchOnMethod() { setTouchEnabled(true); }

// ---------------------------------------------------------------- input

Vec2 HomeScreen::touchPoint(engine::Touch* touch) const {
    // From view coordinates to the engine's GL coordinates, then into this layer's space. The
    // title is a direct child, so its bounding box is in that same space and can be compared.
    Vec2 gl = engine::Director::instance().convertToGL(touch->getLocationInView());
    return convertToNodeSpace(gl);
}

bool HomeScreen::ccTouchesBegan(engine::Touch* touch, engine::Event*) {
    Vec2 p = touchPoint(touch);
    // The lock is set for 1.5 s, longer than the 1 s pulse (0.5 s up to 0.7, 0.5 s back to 0.6),
    // so quick taps do not stack pulses or repeat the line.
    if (title->getBoundingBox().containsPoint(p) && titleLock == 0) {
        titleLock = 1;
        engine::Audio::instance().playEffect(kTitleLine);
        scheduleOnceMember(&HomeScreen::titlesoundflag, 1.5f);
        const float m = meanFactor();
        title->applyAction(QIRSequence::applyWithTwoActions(QIRScaleTo::applyScale(0.5f, 0.7f * m),
                                                            QIRScaleTo::applyScale(0.5f, 0.6f * m)));
    }
    return true;
}

void HomeScreen::ccTouchesMoved(engine::Touch* touch, engine::Event*) { touchPoint(touch); }

void HomeScreen::ccTouchesEnded(engine::Touch* touch, engine::Event*) { touchPoint(touch); }

void HomeScreen::onKeyReleased(int, engine::Event*) {
    engine::log("%s", kBackKeyLog);
    demoClass::getInstance();
}

// ---------------------------------------------------------------- settings drawer

void HomeScreen::create_SettingPanel() {
    const float sx = xFactor(), sy = yFactor();
    struct ItemSpec {
        const char* picture = nullptr;
        int tag = 0;
        bool parked = false;
        float scaleY = 0.8f;
        bool enabled = false;
    };
    // The other drawer methods address items by index, so the order matters: 0 gear, 1 sound
    // switch, 2 share button. Those two start disabled because they lie under the gear until the
    // drawer opens.
    const ItemSpec specs[5] = {
        {.picture = kGear, .tag = kGearTag, .scaleY = 0.8f, .enabled = true},
        {.picture = music == 1 ? kDrawerSoundOn : kDrawerSoundOff, .tag = kSoundTag, .scaleY = 0.8f},
        {.picture = kShareButton, .tag = kShareTag, .scaleY = 0.8f},
        {.picture = kShareButton, .tag = kSecondShareTag, .parked = true, .scaleY = 0.8f},
        {.picture = "", .tag = kBlankTag, .parked = true, .scaleY = 1.0f, .enabled = true},
    };
    const Vec2 underGear = design(150, 680);
    for (int i = 0; i < 5; ++i) {
        QIRButtonImage* item =
            QIRButtonImage::imageAdd(specs[i].picture, specs[i].picture, this, &HomeScreen::ActionOnSettingPanel);
        item->applyTag(specs[i].tag);
        if (specs[i].parked) item->applyPosition(kParkedDrawer, kParkedDrawer);
        else item->applyPosition(underGear.x, underGear.y);
        item->applyScaleX(sx);
        item->applyScaleY(specs[i].scaleY * sy);
        item->applyEnabled(specs[i].enabled);
        drawerItems[i] = item;
    }
    // The gear comes last, so it draws over the two items hidden under it.
    drawerMenu = QIRButton::btnAddWithArray({drawerItems[1], drawerItems[2], drawerItems[3], drawerItems[4],
                                             drawerItems[0]});
    Vec2 menuAt = design(0, 270);
    drawerMenu->applyPosition(menuAt.x, menuAt.y);
    addChild(drawerMenu, kDrawerZ);
    isDrawerOpen = 0;
}

void HomeScreen::drawerClick() {
    engine::Audio& audio = engine::Audio::instance();
    // Cuts off the last click before starting a new one, so that quick taps do not pile up; the id
    // is kept for this.
    audio.stopEffect(drawerClickId);
    drawerClickId = audio.playEffect(kClick);
}

void HomeScreen::ActionOnSettingPanel(engine::Ref* sender) {
    auto* item = static_cast<QIRButtonImage*>(sender);
    switch (item->fetchTag()) {
        case kGearTag:
            if (isDrawerOpen == 0) openDrawer();
            else closeDrawer();
            break;
        case kSoundTag: {
            drawerClick();
            const bool turnOff = music == 1;
            music = turnOff ? 0 : 1;
            engine::Audio::instance().setBackgroundMusicVolume(turnOff ? 0.0f : 1.0f);
            const char* picture = turnOff ? kDrawerSoundOff : kDrawerSoundOn;
            item->changeNormalImage(picture);
            item->changeSelectedImage(picture);
            break;
        }
        case kShareTag:
            share();
            break;
        case kBlankTag:
            drawerClick();
            break;
        default:
            break;
    }
}

void HomeScreen::openDrawer() {
    drawerClick();
    isDrawerOpen = 1;
    // The items cannot be used while they slide: EnabledPanel() comes after 1.0 s, as long as the
    // slide takes. Dropping a pending call first makes the wait start anew, so an earlier one
    // cannot enable them too soon.
    DisabledPanel();
    unscheduleMember(&HomeScreen::EnabledPanel);
    scheduleOnceMember(&HomeScreen::EnabledPanel, 1.0f);
    QIRButtonImage* gear = drawerItems[0];
    for (int i = 1; i <= 2; ++i) {
        QIRButtonImage* item = drawerItems[i];
        // Ends a closing slide that may still be running, so that two moves do not pull on the
        // item at once.
        item->stopAllActions();
        // Restores the resting scale first, because the bounding box measured below grows and
        // shrinks with it.
        for (int k = 0; k <= 2; ++k) drawerItems[k]->applyScaleX(xFactor());
        item->applyScaleY(0.8f * yFactor());
        const float w = item->getBoundingBox().size.width;
        // Item i stops i steps to the right of the gear: with a width of 100 a step is 115, so the
        // two items come to rest 115 and 230 units away.
        item->applyAction(QIREaseBackOut::applyAction(
            QIRMoveTo::applyMove(1.0f, gear->fetchPositionX() + i * (w + kDrawerSpacing), gear->fetchPositionY())));
    }
}

void HomeScreen::closeDrawer() {
    // Without this, closing within a second of opening would let the pending call enable the items
    // after they are sent back under the gear.
    unscheduleMember(&HomeScreen::EnabledPanel);
    drawerClick();
    isDrawerOpen = 0;
    const Vec2 underGear = design(150, 680);
    for (int i = 1; i <= 2; ++i) {
        QIRButtonImage* item = drawerItems[i];
        item->stopAllActions();
        for (int k = 0; k <= 2; ++k) drawerItems[k]->applyScaleX(xFactor());
        item->applyScaleY(0.8f * yFactor());
        item->applyEnabled(false);
        item->applyAction(QIRMoveTo::applyMove(1.0f, underGear.x, underGear.y));
    }
}

// The controls go off first, then the picture is taken, and what was hidden is put back before the
// result is looked at, so a failed save also restores the screen. Timers bring the more button
// back after 0.5 s, and touches and the drawer's items after 2 s.
void HomeScreen::share() {
    demoClass::QIRPromotion_HideMoreButton();
    DisabledPanel();
    scheduleOnceMember(&HomeScreen::EnabledPanel, 2.0f);
    scheduleOnceMember(&HomeScreen::More_delay, 0.5f);
    setTouchEnabled(false);
    scheduleOnceMember(&HomeScreen::TouchEnable, 2.0f);
    engine::Audio::instance().playEffect(kClick);
    engine::TextureCache::instance().clear();

    // The picture shows the title without the play button and the drawer.
    playItem->applyScale(0);
    // Hiding and showing happen within one call, so no frame without the buttons reaches the
    // window.
    HideSettingPanel();
    const bool saved = saveScreenshot();
    ShowSettingPanel();
    playItem->applyScale(meanFactor());
    // A picture that could not be written is not offered for sharing.
    if (saved) demoClass::Open_Share_Sheet();
}

bool HomeScreen::saveScreenshot() {
    // Draws the parent scene when there is one, so that the layer's siblings get into the picture
    // too.
    engine::Node* whole = getParent() ? getParent() : this;
    // The cast drops fractions: a factor of 1.3 gives 768 * 1.3 = 998.4, so 998.
    const int width = static_cast<int>(768 * xFactor());
    const int height = static_cast<int>(1024 * yFactor());
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    // Stays false when no target could be created, so that case ends in the same log line and
    // return value as a failed write.
    bool saved = false;
    if (target) {
        engine::Size win = engine::Director::instance().getWinSize();
        target->setPosition(win.width / 2, win.height / 2);
        target->begin();
        target->visit(whole);
        target->end();
        saved = target->saveToFile(kShotFile, false);
    }
    if (!saved) {
        engine::log(kCaptureFailedLog, kShotFile);
        return false;
    }
    engine::log("%s", kCapturedLog);
    return true;
}

void HomeScreen::HideSettingPanel() {
    for (int i = 0; i <= 2; ++i) drawerItems[i]->applyHidden(true);
}

void HomeScreen::ShowSettingPanel() {
    for (int i = 0; i <= 2; ++i) drawerItems[i]->applyHidden(false);
}

void HomeScreen::EnabledPanel(float) {
    // The gear is left alone here and in DisabledPanel(), because it has to stay usable to open
    // and close the drawer.
    drawerItems[1]->applyEnabled(true);
    drawerItems[2]->applyEnabled(true);
}

void HomeScreen::DisabledPanel() {
    drawerItems[1]->applyEnabled(false);
    drawerItems[2]->applyEnabled(false);
}

void HomeScreen::More_delay(float) { demoClass::QIRPromotion_ShowMoreButton(); }

void HomeScreen::TouchEnable(float) { setTouchEnabled(true); }

// Switches at once to a newly built title, without the fade that play() uses.
void Navigation::goHome() { engine::Director::instance().replaceScene(HomeScreen::scene()); }
