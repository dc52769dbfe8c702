/*
 * Holds the car's layouts, dents and flat-tyre places as tables by model and builds sprites from
 * them. The compact entries of models() are expanded by figureModel into one spot per row, and
 * car() hands these, with the pictures of parts(), to a single shared FigureTable. build asks that
 * table for sprites and sorts them by row number into CarSprites, so the row numbers, the order of
 * parts() and the expanded spots must agree. The dent and flat-tyre functions are plain lookups
 * that report a missing entry instead of inventing a place.
 */
#include "Car_Body.h"

#include <optional>
#include <vector>

#include "QIRImage.h"
#include "engine/log.h"

const char* const Car_Body::kBodyPicture = "Car%d_Body.png";
const char* const Car_Body::kBodyPart2Picture = "Car%d_Body_Part_2.png";
const char* const Car_Body::kTyrePicture = "Car%d_Tyres.png";
const char* const Car_Body::kPuncturedTyrePicture = "Car%d_Puncher_Tyres.png";
const char* const Car_Body::kDentPicture = "Car%d_Dent%d.png";

namespace {

const char* const kBodyPartPicture = "Car%d_Body_Part_%d.png";
// These parts are numbered from 0, unlike the body parts, whose extra rows begin at 3.
const char* const kModel3PartPicture = "Car%d_Part_%d.png";

// Rows of the table, in the order they are made.
enum Row { kBodyPart2Row, kBodyRow, kLeftTyreRow, kRightTyreRow, kModel3Rows, kBodyPartRows = kModel3Rows + 17, kRows = kBodyPartRows + 3 };
constexpr int kFirstBodyPart = 3;  // body parts 3 to 5

// A sprite's place and the z-order the model gives it (0: none given).
struct Place {
    CarPoint at{};
    int z = 0;
};

// One of a model's extra parts: its row, the slot that keeps it, its place and z-order.
struct Extra {
    int row = 0;
    // Kept apart from the row because the two need not match: body part 3 sits in slot 3 on models
    // 2 and 4 but in slot 0 on model 5.
    int slot = 0;
    CarPoint at{};
    int z = 0;
};

struct Model {
    Place bodyPart2{}, body{}, leftTyre{}, rightTyre{};
    // Only model 5 sets it, to 1.3; the other models pass 0 on to the spot.
    float leftTyreScale = 0;  // times the mean factor (0: the row's)
    std::vector<Extra> extras{};
};

// Turns a part number into its row. The four base rows and 17 model 3 rows come first, so body
// parts begin at row 21 and bodyPart(4) is 21 + 4 - 3 = 22.
int bodyPart(int n) { return kBodyPartRows + n - kFirstBodyPart; }
// Takes 0 to 16, which gives rows 4 to 20; 17 would already be the row of body part 3.
int model3Part(int n) { return kModel3Rows + n; }

// Drawing order follows from the z-orders and the order of creation: a sprite made, or given its
// z-order, later draws over an earlier one of equal z.
const std::array<Model, Car_Body::kModels>& models() {
    // Entry 0 is model 1. The order of a model's extras matters as well as their z, since
    // figureModel passes the z-orders on in that order.
    static const std::array<Model, Car_Body::kModels> table{{
        {.bodyPart2 = {.at = {378, 397}, .z = 2},
         .body = {.at = {380, 393}},
         .leftTyre = {.at = {197, 231}},
         .rightTyre = {.at = {549, 231}}},
        {.bodyPart2 = {.at = {382, 323}, .z = 2},
         .body = {.at = {383, 306}},
         .leftTyre = {.at = {161, 246}},
         .rightTyre = {.at = {583, 239}},
         .extras = {{.row = bodyPart(3), .slot = 3, .at = {350, 353}, .z = 3},
                    {.row = bodyPart(4), .slot = 4, .at = {79, 391}},
                    {.row = bodyPart(5), .slot = 5, .at = {33, 299}}}},
        {.bodyPart2 = {.at = {377, 306}},
         .body = {.at = {380, 374}},
         .leftTyre = {.at = {170, 244}},
         .rightTyre = {.at = {602, 244}},
         .extras = {{.row = model3Part(0), .slot = 0, .at = {675, 349}},
                    {.row = model3Part(1), .slot = 1, .at = {671, 350}},
                    {.row = model3Part(2), .slot = 2, .at = {171, 330}},
                    {.row = model3Part(3), .slot = 3, .at = {600, 325}},
                    {.row = model3Part(4), .slot = 4, .at = {317, 404}},
                    {.row = model3Part(5), .slot = 5, .at = {317, 405}},
                    {.row = model3Part(6), .slot = 6, .at = {506, 401}},
                    {.row = model3Part(7), .slot = 7, .at = {83, 399}},
                    {.row = model3Part(8), .slot = 8, .at = {401, 347}},
                    {.row = model3Part(9), .slot = 9, .at = {384, 416}},
                    {.row = model3Part(10), .slot = 10, .at = {388, 242}},
                    {.row = model3Part(11), .slot = 11, .at = {268, 479}, .z = 1},
                    {.row = model3Part(12), .slot = 12, .at = {328, 476}},
                    {.row = model3Part(13), .slot = 13, .at = {326, 479}},
                    {.row = model3Part(14), .slot = 14, .at = {410, 441}},
                    {.row = model3Part(15), .slot = 15, .at = {490, 479}},
                    {.row = model3Part(16), .slot = 16, .at = {510, 421}}}},
        {.bodyPart2 = {.at = {380, 422}, .z = 3},
         .body = {.at = {390, 362}, .z = 2},
         .leftTyre = {.at = {195, 209}, .z = 4},
         .rightTyre = {.at = {495, 209}, .z = 4},
         .extras = {{.row = bodyPart(3), .slot = 3, .at = {364, 246}, .z = 1},
                    {.row = bodyPart(4), .slot = 4, .at = {557, 393}, .z = 4},
                    {.row = bodyPart(5), .slot = 5, .at = {600, 354}, .z = 4}}},
        {.bodyPart2 = {.at = {363, 373}, .z = 2},
         .body = {.at = {362, 450}},
         .leftTyre = {.at = {192, 279}, .z = 4},
         .rightTyre = {.at = {617, 251}, .z = 4},
         .leftTyreScale = 1.3f,
         .extras = {{.row = bodyPart(3), .slot = 0, .at = {395, 440}, .z = 3}}},
    }};
    return table;
}

// The table's own form of a model: a spot for every row, the z-orders in the order the layout
// sets them, and the rows the model has not.
FigureModel figureModel(const Model& m) {
    // Every row begins parked, put fills the rows the model has, and the rest are listed as
    // absent. Model 1 uses only the four base rows, so rows 4 to 23 are absent.
    FigureModel f;
    f.spots.resize(kRows, FigureSpot{.parked = true});
    std::vector<bool> used(kRows, false);
    auto put = [&](int row, const Place& p) {
        f.spots[static_cast<size_t>(row)] = FigureSpot{.x = p.at.x, .y = p.at.y};
        used[static_cast<size_t>(row)] = true;
        // A z of 0 adds no entry, so such a sprite is given no z-order by this list.
        if (p.z != 0) f.zOrders.push_back({row, p.z});
    };
    // The order of these calls decides who is on top at equal z. On model 4 the tyres and body
    // parts 4 and 5 all have z 4; the extras are put last, so they draw over the tyres.
    put(kBodyPart2Row, m.bodyPart2);
    put(kBodyRow, m.body);
    put(kLeftTyreRow, m.leftTyre);
    // Has to follow put, which writes a whole new spot and would wipe out a scale set earlier.
    f.spots[kLeftTyreRow].scale = m.leftTyreScale;
    put(kRightTyreRow, m.rightTyre);
    for (const Extra& e : m.extras) put(e.row, {e.at, e.z});
    for (int row = 0; row < kRows; ++row)
        if (!used[static_cast<size_t>(row)]) f.absent.push_back(row);
    return f;
}

// The position in this list is the row number, so it must keep the order of Row. Both tyres use
// the same picture and differ only in their spots.
std::vector<FigurePart> parts() {
    std::vector<FigurePart> rows{
        {Car_Body::kBodyPart2Picture},
        {Car_Body::kBodyPicture},
        {.file = Car_Body::kTyrePicture, .scaling = FigureScale::Mean},
        {.file = Car_Body::kTyrePicture, .scaling = FigureScale::Mean},
    };
    // The 17 here must equal the gap between kModel3Rows and kBodyPartRows, or the body parts
    // after it land in the wrong rows.
    for (int n = 0; n < 17; ++n) rows.push_back({.file = kModel3PartPicture, .number = n});
    for (int n = kFirstBodyPart; n <= 5; ++n) rows.push_back({.file = kBodyPartPicture, .number = n});
    return rows;
}

// ---- dents ----

struct DentSet {
    const char* log = nullptr;
    std::vector<int> shown{};  // the dents the value shows, 1 to 4
};

// Value 0 shows dent 1, which models 2 and 4 lack: those two show dent 2 for it.
constexpr int kDentlessValue = 0;
// Without it, a draw of 0 on models 2 and 4 would flag only a dent that has no place there, and
// the car would show none.
constexpr int kStandInDent = 2;

// The index is the drawn value, so entries can't be reordered without changing what a draw means.
// Values 0 to 3 show one dent, 4 to 9 two, 10 to 14 three and 15 all four.
const std::array<DentSet, 16>& dentSets() {
    static const std::array<DentSet, 16> table{{
        {.log = "1st dent visible", .shown = {1}},
        {.log = "2st dent visible", .shown = {2}},
        {.log = "3rd dent visible", .shown = {3}},
        {.log = "4 dent visible", .shown = {4}},
        {.log = "1 & 2 dent visible", .shown = {1, 2}},
        {.log = "1 & 3 dent visible", .shown = {1, 3}},
        {.log = "1 & 4 dent visible", .shown = {1, 4}},
        {.log = "2 & 3 dent visible", .shown = {2, 3}},
        {.log = "2 & 4 dent visible", .shown = {2, 4}},
        {.log = "3 & 4 dent visible", .shown = {3, 4}},
        {.log = "1 2 3 dent visible", .shown = {1, 2, 3}},
        {.log = "1 3 4 dent visible", .shown = {1, 3, 4}},
        {.log = "2 1 4 dent visible", .shown = {1, 2, 4}},
        {.log = "2 3 4 dent visible", .shown = {2, 3, 4}},
        {.log = "2 4 3 dent visible", .shown = {2, 3, 4}},
        {.log = "1 2 3 4 dent visible", .shown = {1, 2, 3, 4}},
    }};
    return table;
}

using DentRow = std::array<std::optional<CarPoint>, Car_Body::kDents>;

// Rows go by model and columns by dent, both counted from 1 outside and from 0 here. An empty
// entry means the model lacks that dent.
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
// The empty fourth entry means that dent 4 keeps its own place as the target. Dent 1 shows at
// (379, 485) but is hit at (375, 474).
const std::array<std::optional<CarPoint>, Car_Body::kDents> kModel3Markers{CarPoint{375, 474}, CarPoint{606, 384},
                                                                          CarPoint{346, 321}, std::nullopt};

// Must pass before model - 1 is used as an index; 0 would otherwise become a huge unsigned number.
bool validModel(int model) { return model >= 1 && model <= Car_Body::kModels; }
bool validDent(int dent) { return dent >= 1 && dent <= Car_Body::kDents; }

}  // namespace

// Filling kDentPicture with model 2 and part 3 gives "Car2_Dent3.png". Patterns with one number
// have no use for the part and can leave it at 0.
std::string Car_Body::pictureOf(const char* pattern, int model, int part) { return engine::format(pattern, model, part); }

// Made on the first call and shared from then on. The lambda expands the models in table order, so
// their position still stands for the model number.
const Car_Body& Car_Body::car() {
    static const Car_Body table(parts(), [] {
        std::vector<FigureModel> out;
        for (const Model& m : models()) out.push_back(figureModel(m));
        return out;
    }());
    return table;
}

// Clears the result first, so after a failure the caller finds null pointers and no sprites of an
// earlier car.
bool Car_Body::build(int model, const CarTarget& target, CarSprites& out) {
    out = CarSprites{};
    FigureOptions options;
    options.model = model;
    // Without a tyre node no parent is overridden and the tyres go where the body goes.
    if (target.tyres) options.parents = {{kLeftTyreRow, target.tyres}, {kRightTyreRow, target.tyres}};
    // A model outside the table has none of the extra parts.
    if (!validModel(model))
        for (int row = kModel3Rows; row < kRows; ++row) options.leftOut.push_back(row);
    std::vector<QIRImage*> sprites;
    // The base class is named because this class's own build hides the inherited one.
    if (!car().FigureTable::build(target.body, sprites, options)) return false;
    // Sprites are picked by row number, which relies on the table returning one entry per row,
    // including rows the model lacks.
    out.bodyPart2 = sprites[kBodyPart2Row];
    out.body = sprites[kBodyRow];
    out.leftTyre = sprites[kLeftTyreRow];
    out.rightTyre = sprites[kRightTyreRow];
    if (validModel(model))
        for (const Extra& e : models()[static_cast<size_t>(model - 1)].extras)
            out.slots[static_cast<size_t>(e.slot)] = sprites[static_cast<size_t>(e.row)];
    return true;
}

// A value outside 0 to 15 returns false before flags or logText is touched, so the caller's old
// contents remain.
bool Car_Body::dentSet(int value, int model, std::array<bool, kDents>& flags, const char** logText) {
    if (value < 0 || value >= static_cast<int>(dentSets().size())) return false;
    const DentSet& set = dentSets()[static_cast<size_t>(value)];
    flags = {};
    for (int dent : set.shown) flags[static_cast<size_t>(dent - 1)] = true;
    CarPoint unused;
    if (value == kDentlessValue && validModel(model) && !dentPlace(model, 1, unused)) flags[kStandInDent - 1] = true;
    if (logText) *logText = set.log;
    return true;
}

// Writes the point only on success; on false it keeps whatever the caller had in it.
bool Car_Body::dentPlace(int model, int dent, CarPoint& at) {
    if (!validModel(model) || !validDent(dent)) return false;
    const auto& p = dentPlaces()[static_cast<size_t>(model - 1)][static_cast<size_t>(dent - 1)];
    if (!p) return false;
    at = *p;
    return true;
}

bool Car_Body::dentMarkerPlace(int model, int dent, CarPoint& at) {
    // Does the range checks and fills in the dent's own place, which stands unless model 3 has a
    // separate marker below.
    if (!dentPlace(model, dent, at)) return false;
    if (model == kMarkerModel) {
        if (const auto& m = kModel3Markers[static_cast<size_t>(dent - 1)]) at = *m;
    }
    return true;
}

// Model 4 never comes with a flat tyre.
const Car_Body::FlatPlaces* Car_Body::flatPlaces(int model) {
    // Each pair gives the right tyre's place for a flat right tyre first, then for a flat left
    // one. Model 1's intact tyre at y 231 drops to 219 in the first case and rises to 252 in the
    // second.
    static const std::array<std::optional<FlatPlaces>, kModels> table{
        FlatPlaces{{548, 219}, {552, 252}}, FlatPlaces{{582, 225}, {584, 260}}, FlatPlaces{{602, 238}, {602, 264}},
        std::nullopt, FlatPlaces{{620, 233}, {624, 278}}};
    // Returns a pointer into the static table, or null for model 4 and numbers outside 1 to 5, so
    // callers must test it before use.
    return ofModel(table, model);
}
