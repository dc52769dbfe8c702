/*
 * Shows a car in one of three damaged looks on a sub-layer that init makes. RandomLoad picks a
 * loader from TOY_RANDOM_DIGIT; each loader fills `car` through buildCar and only then parks a
 * tyre, swaps tyre pictures, places dents or tilts the sub-layer. The random draws go to
 * Car_dent_Random and Car_Panchar_Random, which are not members of the class, so they outlast the
 * figure.
 */
#include "Car_Character.h"

#include "GameGlobals.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/log.h"

QIRLayer* layer_character = nullptr;

namespace {
constexpr int kDentZ = 100;
constexpr float kRightFlatTilt = 2;
constexpr float kLeftFlatTilt = -4;
// Indexed by the punctured-tyre draw, so the order must match the Puncture values and there must
// be one text for each of the three.
const char* const kPunctureLogs[] = {"right tyre puncher", "left tyre puncher", "both tyre puncher"};
enum Puncture { kRightFlat = 0, kLeftFlat = 1, kBothFlat = 2 };
}  // namespace

Car_Character* Car_Character::create() { return engine::makeAutoreleased<Car_Character>(); }

Car_Character::~Car_Character() {
    // The global must not outlive the layer it names.
    if (layer_character == subLayer) layer_character = nullptr;
}

bool Car_Character::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    windowSize = engine::Director::instance().getWinSize();
    subLayer = QIRLayer::layerAdd(this);
    if (!subLayer) return false;
    // Set only once the sub-layer exists, so a failed init leaves the global as it was.
    layer_character = subLayer;
    subLayer->applyContentSize(windowSize.width / 2, windowSize.height / 2);
    return true;
}

void Car_Character::RandomLoad() {
    engine::log("TOY_RANDOM_DIGIT=%d", int(TOY_RANDOM_DIGIT));
    switch (TOY_RANDOM_DIGIT) {
        case 1: Camera_load1(); break;
        case 2: Camera_load4(); break;
        case 3: Camera_load5(); break;
        default: break;
    }
}

bool Car_Character::buildCar(const CarTarget& target) {
    // A figure shows one look; a second build would stack a second car.
    if (!subLayer || car.body) return false;
    return Car_Body::build(Car_Selection, target, car);
}

void Car_Character::Camera_load1() {
    // buildCar makes the same test, but too late: by then a refused second call would have
    // overwritten Car_dent_Random and the flags of the car on show.
    if (!subLayer || car.body) return;
    engine::log("Car_Selection=%d", int(Car_Selection));
    // The low four bits give 0 to 15; a draw of 37 gives 5.
    Car_dent_Random = static_cast<int>(arc4random() & 15);
    const char* text = nullptr;
    if (Car_Body::dentSet(Car_dent_Random, Car_Selection, dentFlags, &text)) engine::log("%s", text);
    if (!buildCar({subLayer, subLayer})) return;
    // The dents lie above every picture of the car.
    for (int k = 1; k <= Car_Body::kDents; ++k) {
        // Each dent starts at the parked point, flagged or not, so dent(k) can hand out unused
        // ones too. Dents count from 1 and the array from 0.
        QIRImage* d = SceneKit::stretched(subLayer, Car_Body::pictureOf(Car_Body::kDentPicture, Car_Selection, k),
                                          FigureTable::kParked, FigureTable::kParked);
        if (!d) continue;
        d->setLocalZOrder(kDentZ);
        dents[static_cast<size_t>(k - 1)] = d;
    }
    for (int k = 1; k <= Car_Body::kDents; ++k) {
        CarPoint at;
        QIRImage* d = dents[static_cast<size_t>(k - 1)];
        // A dent without a picture, a flag or a place on this model stays parked.
        if (d && dentFlags[static_cast<size_t>(k - 1)] && Car_Body::dentPlace(Car_Selection, k, at))
            d->applyPosition(at.x * xFactor(), at.y * yFactor());
    }
}

void Car_Character::Camera_load4() {
    if (!buildCar({subLayer, subLayer})) return;
    // The tyre goes missing by being moved away, not removed, so car.leftTyre stays usable.
    car.leftTyre->applyPosition(FigureTable::kParked * xFactor(), FigureTable::kParked * yFactor());
}

void Car_Character::Camera_load5() {
    if (!subLayer || car.body) return;
    // The remainder of the unsigned draw: the largest values wrap like the rest.
    Car_Panchar_Random = static_cast<int>(arc4random() % 3u);
    engine::log("%s", kPunctureLogs[Car_Panchar_Random]);
    if (!buildCar({subLayer, subLayer})) return;
    const std::string punctured = Car_Body::pictureOf(Car_Body::kPuncturedTyrePicture, Car_Selection);
    const Car_Body::FlatPlaces* places = Car_Body::flatPlaces(Car_Selection);
    if (!places) engine::log("Car model %d has no flat-tyre places; its tyres stay where they are", int(Car_Selection));
    // Taking the member as a parameter lets both one-sided cases share this. Either way it is the
    // right tyre that moves, even when the left one is flat.
    auto moveRightTyre = [this, places](CarPoint Car_Body::FlatPlaces::*which) {
        if (places) car.rightTyre->applyPosition((places->*which).x * xFactor(), (places->*which).y * yFactor());
    };
    switch (Car_Panchar_Random) {
        case kRightFlat:
            subLayer->applyRotation(kRightFlatTilt);
            car.rightTyre->imageChange(punctured);
            moveRightTyre(&Car_Body::FlatPlaces::rightFlat);
            break;
        case kLeftFlat:
            car.leftTyre->imageChange(punctured);
            moveRightTyre(&Car_Body::FlatPlaces::leftFlat);
            subLayer->applyRotation(kLeftFlatTilt);
            break;
        // Covers kBothFlat: both pictures change, but nothing tilts or moves.
        default:
            car.rightTyre->imageChange(punctured);
            car.leftTyre->imageChange(punctured);
            break;
    }
}
