/*
 * Shows the two game panels, keeps their pictures moving and leads the player on to the chosen
 * scene. init() builds the nodes, slides the panels in from both sides and starts the timers for
 * the decorations and the puzzle pieces. A touch on a panel pulses its layer and schedules the
 * change of scene, while the back button changes at once; these changes go through the same
 * coloured fade. Navigation::leaveForChooser(), also defined here, brings the player back from
 * elsewhere.
 */
#include "LevelScreen.h"

#include "Coustom.h"
#include "GameAssets.h"
#include "GameGlobals.h"
#include "HomeScreen.h"
#include "MiniGame_Bus_H.h"
#include "Navigation.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "demoClass.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/transition.h"

using engine::Vec2;

namespace {
const char* const kBackground = "Level_Screen_bg.png";
const char* const kToyPanel = "mendwicking.png";
const char* const kJigsawPanel = "jigsaw.png";
const char* const kBackButton = "Level_Screen_back.png";
const char* const kClick = GameAssets::kClick;
const char* const kTouchLog = "--->  X : %3.0f  Y : %3.0f";

const engine::Color3B kFadeColor(244, 187, 50);
constexpr float kFadeSeconds = 0.5f;
constexpr int kPanelZ = 5;

struct Placed {
    const char* picture;
    float x, y;
};
const Placed kDecorations[3] = {{"mendwicking_1.png", 519, 783}, {"mendwicking_2.png", 280, 807},
                                {"mendwicking_3.png", 360, 586}};
const Placed kPieces[4] = {{"jigsaw_toy1.png", 514, 272}, {"jigsaw_2.png", 335, 316}, {"jigsaw_3.png", 252, 242},
                           {"jigsaw_4.png", 436, 123}};
const Vec2 kSlots[4] = {{484, 287}, {350, 281}, {282, 207}, {446, 148}};
// The two pieces each shuffle draw moves into their slots (0-based).
const int kShuffles[4][2] = {{0, 1}, {2, 3}, {2, 0}, {1, 3}};

Vec2 design(float x, float y) { return SceneKit::window(x, y); }
QIRImage* stretched(engine::Node* parent, const char* picture, float x, float y) {
    return SceneKit::stretched(parent, picture, x, y);
}

void fadeTo(engine::Scene* next) {
    engine::Director::instance().replaceScene(
        engine::TransitionScene::create(engine::TransitionKind::FadeColor, kFadeSeconds, next, kFadeColor));
}
}  // namespace

engine::Scene* LevelScreen::scene() { return SceneKit::sceneOf<LevelScreen>(); }

LevelScreen* LevelScreen::create() { return engine::makeAutoreleased<LevelScreen>(); }

LevelScreen::~LevelScreen() = default;

bool LevelScreen::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowMoreButton();
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    setTouchEnabled(true);

    toyLayer = QIRLayer::layerAdd(nullptr);
    jigsawLayer = QIRLayer::layerAdd(nullptr);
    addChild(toyLayer, kPanelZ);
    addChild(jigsawLayer, kPanelZ);
    buildNodes();

    // The panels were built at their final places inside the layers, so moving only the layers 800
    // units aside and back to 0 slides everything on them together.
    toyLayer->applyPosition(-800, 0);
    jigsawLayer->applyPosition(800, 0);
    toyLayer->applyAction(QIRMoveTo::applyMove(0.7f, 0, 0));
    jigsawLayer->applyAction(QIRMoveTo::applyMove(0.7f, 0, 0));

    // This timer repeats every 2 s. Pieces take 0.5 s to reach their slots, and unsettoy() starts
    // 1 s after the draw and needs 0.3 s, so they are home 0.7 s before the next draw.
    scheduleMember(&LevelScreen::settoy, 2.0f);
    scheduleOnceMember(&LevelScreen::button_toy_anim, 2.0f);
    registerListeners();
    return true;
}

void LevelScreen::buildNodes() {
    background = stretched(this, kBackground, 384, 512);
    toyPanel = stretched(toyLayer, kToyPanel, 400, 700);
    for (int i = 0; i < 3; ++i)
        decorations[i] = stretched(toyLayer, kDecorations[i].picture, kDecorations[i].x, kDecorations[i].y);
    jigsawPanel = stretched(jigsawLayer, kJigsawPanel, 400, 250);
    for (int i = 0; i < 4; ++i) {
        pieces[i] = stretched(jigsawLayer, kPieces[i].picture, kPieces[i].x, kPieces[i].y);
        slots[i] = design(kSlots[i].x, kSlots[i].y);
    }
    Vec2 p = design(650, 800);
    // The button is a child of the screen, not of a panel layer, so it stays put during the slide.
    // One factor for both directions keeps its proportions.
    backButton = QIRImage::imageAdd(this, kBackButton, p.x, p.y);
    backButton->applyScale(meanFactor());
}

void LevelScreen::registerListeners() {
    keyListener = SceneKit::listenForKeys(this);
    SceneKit::listenForTouches(this, /*swallow=*/false, /*cancelIsLift=*/false);
}

// ---------------------------------------------------------------- decorations and shuffle

void LevelScreen::button_toy_anim(float) {
    const float m = meanFactor();
    // The high point is the picture's own place in kDecorations, so each round ends where it
    // began.
    Vec2 low = design(515, 775), high = design(519, 783);
    decorations[0]->applyAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(
        QIRMoveTo::applyMove(0.5f, low.x, low.y), QIRMoveTo::applyMove(0.5f, high.x, high.y))));
    // Absolute angles: the swing stays between -30 and 30 degrees.
    decorations[1]->applyAction(QIRRepeatForever::applyRepeatForever(
        QIRSequence::applyWithTwoActions(engine::RotateTo::create(0.7f, 30), engine::RotateTo::create(0.5f, -30))));
    decorations[2]->applyAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(
        QIRScaleTo::applyScale(0.5f, 1.3f * m), QIRScaleTo::applyScale(0.5f, m))));
}

void LevelScreen::settoy(float) {
    // The mask gives 0 to 3 and the stored draw is 1 to 4, hence the - 1 when indexing. A draw of
    // 3 picks the pair {2, 0}: pieces[2] goes to slots[2] and pieces[0] to slots[0].
    lastDraw = static_cast<int>(arc4random() & 3) + 1;
    for (int index : kShuffles[lastDraw - 1])
        pieces[index]->applyAction(QIRMoveTo::applyMove(0.5f, slots[index].x, slots[index].y));
    scheduleOnceMember(&LevelScreen::unsettoy, 1.0f);
}

void LevelScreen::unsettoy(float) {
    // All four are sent home, so the last draw need not be known; pieces that were not drawn
    // already stand there.
    for (int i = 0; i < 4; ++i) {
        Vec2 home = design(kPieces[i].x, kPieces[i].y);
        pieces[i]->applyAction(QIRMoveTo::applyMove(0.3f, home.x, home.y));
    }
}

// ---------------------------------------------------------------- input and leaving

Vec2 LevelScreen::touchPoint(engine::Touch* touch) const {
    // Touches arrive in view coordinates, with y running down. They are turned into GL coordinates
    // and then into this layer's own space before being compared with the boxes.
    Vec2 gl = engine::Director::instance().convertToGL(touch->getLocationInView());
    return convertToNodeSpace(gl);
}

void LevelScreen::pulse(QIRLayer* layer) {
    engine::Audio::instance().playEffect(kClick);
    // Growing takes 0.5 s, the same as the delay before the scene change, so the layer is at its
    // largest when the fade begins.
    layer->applyAction(
        QIRSequence::applyWithTwoActions(QIRScaleTo::applyScale(0.5f, 1.1f), QIRScaleTo::applyScale(0.5f, 1.0f)));
}

bool LevelScreen::ccTouchesBegan(engine::Touch* touch, engine::Event*) {
    // The panels' boxes are in their layers' coordinates: a tap during the slide-in is tested
    // against where the panels come to rest.
    Vec2 p = touchPoint(touch);
    if (toyPanel->getBoundingBox().containsPoint(p)) {
        pulse(toyLayer);
        scheduleOnceMember(&LevelScreen::loadToyView, 0.5f);
    } else if (jigsawPanel->getBoundingBox().containsPoint(p)) {
        pulse(jigsawLayer);
        scheduleOnceMember(&LevelScreen::loadjikshowView, 0.5f);
    } else if (backButton->getBoundingBox().containsPoint(p)) {
        engine::Audio::instance().playEffect(kClick);
        QIRActionEffects::QIREntryAction(backButton, ActionEffectsShake);
        fadeTo(HomeScreen::scene());
    }
    return true;
}

void LevelScreen::ccTouchesMoved(engine::Touch* touch, engine::Event*) { touchPoint(touch); }

void LevelScreen::ccTouchesEnded(engine::Touch* touch, engine::Event*) {
    Vec2 p = touchPoint(touch);
    engine::log(kTouchLog, p.x, p.y);
}

void LevelScreen::onKeyReleased(int, engine::Event*) { Navigation::goHome(); }

void LevelScreen::loadToyView(float) {
    // Undoes the ShowMoreButton call made in init() before the screen is left.
    demoClass::QIRPromotion_HideMoreButton();
    fadeTo(Coustom::scene());
}

void LevelScreen::loadjikshowView(float) {
    demoClass::QIRPromotion_HideMoreButton();
    fadeTo(MiniGame_Bus_H::scene());
}

// Drops back to the root scene and replaces it with a new chooser, so scenes don't pile up on the
// stack.
void Navigation::leaveForChooser() {
    // The chooser asked for in this tick, while it is still the one waiting to be shown.
    static int64_t lastTick = -1;
    static const engine::Scene* pending = nullptr;
    engine::Director& d = engine::Director::instance();
    // A repeated call in the same tick returns here, so only one chooser is made. The pending
    // pointer is only compared, never followed, since its scene may be gone by a later tick;
    // getNextScene() is followed only after it has matched a non-null pending.
    if (d.tickCount() == lastTick && pending && d.getNextScene() == pending && !d.getNextScene()->isRunning()) return;
    engine::Audio::instance().stopAllEffects();
    d.popToRootScene();
    engine::Scene* chooser = LevelScreen::scene();
    d.replaceScene(chooser);
    // Recorded after replaceScene(), so that a second call can recognise this chooser as the one
    // waiting.
    lastTick = d.tickCount();
    pending = chooser;
}
