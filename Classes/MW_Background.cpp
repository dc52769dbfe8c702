#include "MW_Background.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "demoClass.h"

namespace {
const char* const kBackground = GameAssets::kWorkshop;
const char* const kShelf = "Shelf.png";
const char* const kCupboard = "Cupboard.png";

struct Placed {
    const char* picture;
    float x, y;
};
const Placed kCupboardRows[MW_Background::kCupboardToys] = {
    {"Item_1.png", 109, 780}, {"Item_2.png", 184, 764},  {"Item_3.png", 258, 756},  {"Item_4.png", 73, 640},
    {"Item_5.png", 152, 640}, {"Item_6.png", 256, 636},  {"Item_7.png", 93, 524},   {"Item_8.png", 194, 527},
    {"Item_9.png", 273, 515}, {"Item_10.png", 95, 404}, {"Item_11.png", 191, 406}, {"Item_12.png", 263, 404}};
// In the order they are added; the last row is a second copy of the first picture.
const Placed kShelfRows[MW_Background::kShelfToys] = {{"Shelf_Item1.png", 581, 901}, {"Shelf_Item2.png", 683, 896},
                                                      {"Shelf_Item3.png", 790, 896}, {"Shelf_Item4.png", 629, 652},
                                                      {"Shelf_Item6.png", 766, 687}, {"Shelf_Item1.png", 711, 685}};
// Which shelf toy each added row is: the sixth toy is added before the fifth.
const int kShelfToyOfRow[MW_Background::kShelfToys] = {0, 1, 2, 3, 5, 4};

constexpr int kDraws = 18;
constexpr float kHopSeconds = 1.0f;
constexpr float kHopHeight = 20;  // design units, times the y factor

QIRImage* stretched(engine::Node* parent, const Placed& at) {
    return SceneKit::stretched(parent, at.picture, at.x, at.y);
}
}  // namespace

MW_Background* MW_Background::create() { return engine::makeAutoreleased<MW_Background>(); }

engine::Scene* MW_Background::scene() { return SceneKit::sceneOf<MW_Background>(); }

MW_Background::~MW_Background() = default;

bool MW_Background::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);

    cupboardLayer = QIRLayer::layerAdd(nullptr);
    addChild(cupboardLayer, 1);
    shelfLayer = QIRLayer::layerAdd(nullptr);
    // The shelf and its toys sit 30 units below their table positions.
    shelfLayer->applyPosition(0, -30 * yFactor());
    addChild(shelfLayer, 1);
    background = stretched(this, {kBackground, 384, 512});
    buildCupboard();
    buildShelf();

    scheduleMember(&MW_Background::RandomToyVibrate, 2.0f);
    return true;
}

void MW_Background::buildCupboard() {
    cupboard = stretched(cupboardLayer, {kCupboard, 183, 565});
    for (int i = 0; i < kCupboardToys; ++i) cupboardToys[i] = stretched(cupboardLayer, kCupboardRows[i]);
}

void MW_Background::buildShelf() {
    shelf = stretched(shelfLayer, {kShelf, 641, 716});
    for (int row = 0; row < kShelfToys; ++row) shelfToys[kShelfToyOfRow[row]] = stretched(shelfLayer, kShelfRows[row]);
}

QIRImage* MW_Background::toyForDraw(int draw) const {
    if (draw >= 1 && draw <= kCupboardToys) return cupboardToys[draw - 1];
    if (draw >= 13 && draw <= 17) return shelfToys[draw - 13];
    return nullptr;
}

void MW_Background::RandomToyVibrate(float) {
    lastHop = static_cast<int>(arc4random() % kDraws) + 1;
    QIRImage* toy = toyForDraw(lastHop);
    if (!toy) return;
    // A jump to where it stands: the toy lifts off and lands on its own spot. The easing stops
    // a hair short of its end, so the landing puts the toy back exactly, or it would creep up.
    const float x = toy->fetchPositionX(), y = toy->fetchPositionY();
    auto* hop = QIRJumpTo::applyJump(kHopSeconds, x, y, kHopHeight * yFactor(), 1);
    toy->applyAction(QIRSequence::applyWithTwoActions(engine::Ease::create(engine::EaseKind::ExponentialIn, hop),
                                                      engine::Place::create(engine::Vec2(x, y))));
}
