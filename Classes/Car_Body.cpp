#include "Car_Body.h"

#include <optional>

#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/log.h"

const char* const Car_Body::kBodyPicture = "Car%d_Body.png";
const char* const Car_Body::kBodyPart2Picture = "Car%d_Body_Part_2.png";
const char* const Car_Body::kTyrePicture = "Car%d_Tyres.png";
const char* const Car_Body::kPuncturedTyrePicture = "Car%d_Puncher_Tyres.png";
const char* const Car_Body::kDentPicture = "Car%d_Dent%d.png";

namespace {

const char* const kBodyPartPicture = "Car%d_Body_Part_%d.png";
const char* const kModel3PartPicture = "Car%d_Part_%d.png";

// A sprite's place and local z-order.
struct Place {
    float x = 0, y = 0;
    int z = 0;
};

// One of a model's extra parts, in creation order.
struct Extra {
    int slot = 0;
    const char* pattern = nullptr;
    int part = 0;
    Place at;
};

struct Model {
    Place bodyPart2, body, leftTyre, rightTyre;
    float leftTyreScale = 1;  // times the mean factor
    std::vector<Extra> extras;
};

// Drawing order follows from the z-orders and the order of creation: a sprite created (or given
// its z-order) later draws over an earlier one of equal z.
const std::array<Model, Car_Body::kModels>& models() {
    static const std::array<Model, Car_Body::kModels> table{{
        {{378, 397, 2}, {380, 393, 0}, {197, 231, 0}, {549, 231, 0}, 1, {}},
        {{382, 323, 2},
         {383, 306, 0},
         {161, 246, 0},
         {583, 239, 0},
         1,
         {{3, kBodyPartPicture, 3, {350, 353, 3}},
          {4, kBodyPartPicture, 4, {79, 391, 0}},
          {5, kBodyPartPicture, 5, {33, 299, 0}}}},
        {{377, 306, 0},
         {380, 374, 0},
         {170, 244, 0},
         {602, 244, 0},
         1,
         {{0, kModel3PartPicture, 0, {675, 349, 0}},   {1, kModel3PartPicture, 1, {671, 350, 0}},
          {2, kModel3PartPicture, 2, {171, 330, 0}},   {3, kModel3PartPicture, 3, {600, 325, 0}},
          {4, kModel3PartPicture, 4, {317, 404, 0}},   {5, kModel3PartPicture, 5, {317, 405, 0}},
          {6, kModel3PartPicture, 6, {506, 401, 0}},   {7, kModel3PartPicture, 7, {83, 399, 0}},
          {8, kModel3PartPicture, 8, {401, 347, 0}},   {9, kModel3PartPicture, 9, {384, 416, 0}},
          {10, kModel3PartPicture, 10, {388, 242, 0}}, {11, kModel3PartPicture, 11, {268, 479, 1}},
          {12, kModel3PartPicture, 12, {328, 476, 0}}, {13, kModel3PartPicture, 13, {326, 479, 0}},
          {14, kModel3PartPicture, 14, {410, 441, 0}}, {15, kModel3PartPicture, 15, {490, 479, 0}},
          {16, kModel3PartPicture, 16, {510, 421, 0}}}},
        {{380, 422, 3},
         {390, 362, 2},
         {195, 209, 4},
         {495, 209, 4},
         1,
         {{3, kBodyPartPicture, 3, {364, 246, 1}},
          {4, kBodyPartPicture, 4, {557, 393, 4}},
          {5, kBodyPartPicture, 5, {600, 354, 4}}}},
        {{363, 373, 2}, {362, 450, 0}, {192, 279, 4}, {617, 251, 4}, 1.3f, {{0, kBodyPartPicture, 3, {395, 440, 3}}}},
    }};
    return table;
}

QIRImage* make(engine::Node* parent, const std::string& file, bool meanScaled, float k = 1) {
    if (!parent) return nullptr;
    QIRImage* s = QIRImage::imageAdd(parent, file, Car_Body::kParked * xFactor(), Car_Body::kParked * yFactor());
    if (!s) return nullptr;
    if (meanScaled) {
        s->applyScale(meanFactor() * k);
    } else {
        s->applyScaleX(xFactor() * k);
        s->applyScaleY(yFactor() * k);
    }
    return s;
}

void place(QIRImage* s, const Place& p) {
    s->applyPosition(p.x * xFactor(), p.y * yFactor());
    if (p.z != 0) s->setLocalZOrder(p.z);
}

// ---- dents ----

struct DentSet {
    const char* log = nullptr;
    std::array<bool, Car_Body::kDents> dents{};
};

// Value 0 shows dent 1, which models 2 and 4 lack: those two show dent 2 for it.
constexpr int kDentlessValue = 0;
constexpr int kStandInDent = 2;

const std::array<DentSet, 16>& dentSets() {
    static const std::array<DentSet, 16> table{{
        {"1st dent visible", {true, false, false, false}},
        {"2st dent visible", {false, true, false, false}},
        {"3rd dent visible", {false, false, true, false}},
        {"4 dent visible", {false, false, false, true}},
        {"1 & 2 dent visible", {true, true, false, false}},
        {"1 & 3 dent visible", {true, false, true, false}},
        {"1 & 4 dent visible", {true, false, false, true}},
        {"2 & 3 dent visible", {false, true, true, false}},
        {"2 & 4 dent visible", {false, true, false, true}},
        {"3 & 4 dent visible", {false, false, true, true}},
        {"1 2 3 dent visible", {true, true, true, false}},
        {"1 3 4 dent visible", {true, false, true, true}},
        {"2 1 4 dent visible", {true, true, false, true}},
        {"2 3 4 dent visible", {false, true, true, true}},
        {"2 4 3 dent visible", {false, true, true, true}},
        {"1 2 3 4 dent visible", {true, true, true, true}},
    }};
    return table;
}

using DentRow = std::array<std::optional<CarPoint>, Car_Body::kDents>;

const std::array<DentRow, Car_Body::kModels>& dentPlaces() {
    static const std::array<DentRow, Car_Body::kModels> table{{
        {CarPoint{590, 452}, CarPoint{566, 563}, CarPoint{348, 309}, CarPoint{313, 482}},
        {std::nullopt, CarPoint{495, 386}, CarPoint{386, 262}, CarPoint{384, 383}},
        {CarPoint{379, 485}, CarPoint{594, 381}, CarPoint{352, 315}, CarPoint{221, 484}},
        {std::nullopt, CarPoint{528, 474}, CarPoint{294, 299}, CarPoint{318, 448}},
        {CarPoint{328, 564}, CarPoint{509, 432}, CarPoint{276, 403}, CarPoint{200, 519}},
    }};
    return table;
}

// The hammer's targets lie on the dents, except three of model 3's.
constexpr int kMarkerModel = 3;
const std::array<std::optional<CarPoint>, Car_Body::kDents> kModel3Markers{CarPoint{375, 474}, CarPoint{606, 384},
                                                                          CarPoint{346, 321}, std::nullopt};

bool validModel(int model) { return model >= 1 && model <= Car_Body::kModels; }
bool validDent(int dent) { return dent >= 1 && dent <= Car_Body::kDents; }

}  // namespace

std::string Car_Body::picture(const char* pattern, int model, int part) { return engine::format(pattern, model, part); }

bool Car_Body::build(int model, const CarTarget& target, CarSprites& out) {
    engine::Node* tyres = target.tyres ? target.tyres : target.body;
    out = CarSprites{};
    out.bodyPart2 = make(target.body, picture(kBodyPart2Picture, model), false);
    out.body = make(target.body, picture(kBodyPicture, model), false);
    out.leftTyre = make(tyres, picture(kTyrePicture, model), true);
    out.rightTyre = make(tyres, picture(kTyrePicture, model), true);
    if (!out.bodyPart2 || !out.body || !out.leftTyre || !out.rightTyre) return false;
    if (target.afterBase) target.afterBase();
    if (!validModel(model)) return true;

    const Model& m = models()[static_cast<size_t>(model - 1)];
    place(out.bodyPart2, m.bodyPart2);
    place(out.body, m.body);
    place(out.leftTyre, m.leftTyre);
    if (m.leftTyreScale != 1) out.leftTyre->applyScale(meanFactor() * m.leftTyreScale);
    place(out.rightTyre, m.rightTyre);
    for (const Extra& e : m.extras) {
        QIRImage* s = make(target.body, picture(e.pattern, model, e.part), false);
        if (!s) return false;
        Place at = e.at;
        for (const CarTarget::ZChange& c : target.zChanges)
            if (c.model == model && c.slot == e.slot) at.z = c.z;
        place(s, at);
        out.slots[static_cast<size_t>(e.slot)] = s;
    }
    return true;
}

bool Car_Body::dentSet(int value, int model, std::array<bool, kDents>& flags, const char** logText) {
    if (value < 0 || value >= static_cast<int>(dentSets().size())) return false;
    const DentSet& set = dentSets()[static_cast<size_t>(value)];
    flags = set.dents;
    CarPoint unused;
    if (value == kDentlessValue && validModel(model) && !dentPlace(model, 1, unused)) flags[kStandInDent - 1] = true;
    if (logText) *logText = set.log;
    return true;
}

bool Car_Body::dentPlace(int model, int dent, CarPoint& at) {
    if (!validModel(model) || !validDent(dent)) return false;
    const auto& p = dentPlaces()[static_cast<size_t>(model - 1)][static_cast<size_t>(dent - 1)];
    if (!p) return false;
    at = *p;
    return true;
}

bool Car_Body::dentMarkerPlace(int model, int dent, CarPoint& at) {
    if (!dentPlace(model, dent, at)) return false;
    if (model == kMarkerModel) {
        if (const auto& m = kModel3Markers[static_cast<size_t>(dent - 1)]) at = *m;
    }
    return true;
}

const Car_Body::FlatPlaces* Car_Body::flatPlaces(int model) {
    static const FlatPlaces kModel1{{548, 219}, {552, 252}};
    static const FlatPlaces kModel2{{582, 225}, {584, 260}};
    static const FlatPlaces kModel3{{602, 238}, {602, 264}};
    static const FlatPlaces kModel5{{620, 233}, {624, 278}};
    switch (model) {
        case 1: return &kModel1;
        case 2: return &kModel2;
        case 3: return &kModel3;
        case 5: return &kModel5;
        default: return nullptr;
    }
}
