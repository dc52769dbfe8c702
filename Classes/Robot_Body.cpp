/*
 * Turns a model number and a look into a stacked set of robot sprites, using constant tables of
 * pictures, places, mirrorings and z-orders. These are folded into two FigureTables, lit and dark,
 * each made on first use and then shared. Both follow the order of RobotPart, but the dark one
 * puts the battery compartment between Body and Cloes_Dor, so part numbers go through rowOf before
 * they index its rows. The build picks a table, names the rows to leave out or hide, and sorts the
 * returned sprites into RobotSprites. The dent functions work from separate tables.
 */
#include "Robot_Body.h"

#include <algorithm>

#include "GameGlobals.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "engine/log.h"

namespace {

using P = RobotPart;
constexpr size_t kParts = RobotSprites::kParts;
// Model 4 has the most gears, 15. The dark table keeps this many gear rows for each model, so a
// longer gear list would run into the battery box's row.
constexpr int kMaxGears = 15;

size_t at(RobotPart p) { return static_cast<size_t>(p); }
// Models count from 1 and the tables from 0, so this must hold before model - 1 is used as an
// index.
bool inRange(int model) { return model >= 1 && model <= Robot_Body::kModels; }

// ---------------------------------------------------------------- the parts

// A part's pictures: the plain one, and the lighting one of the models in `litModels` (the lit
// robot shows the plain picture on the others). Model 2 names its eyes its own way.
struct PartPictures {
    const char* plain = nullptr;
    const char* lit = nullptr;
    std::vector<int> litModels{};
    // Only the two eyes fill these; a null here sends plainName and litName back to the shared
    // name.
    const char* plainOfModel2 = nullptr;
    const char* litOfModel2 = nullptr;
    FigureScale scaling = FigureScale::Stretched;
    int z = 0;  // given when made
};

const std::array<PartPictures, kParts>& partPictures() {
    // Rows are read by part number, so they must keep the order of RobotPart. A row left out would
    // shift those after it and leave the last one with a null picture name.
    static const std::array<PartPictures, kParts> rows{{
        {.plain = "R_%d_Robo_Body_Shedow.png", .z = -2},
        {"R_%d_Nack.png"},
        {"R_%d_Face_Up_Light.png", "R_%d_Lighting_Face_Up_Light.png", {1, 4, 5}},
        {"R_%d_Left_Ear.png", "R_%d_Lighting_Left_Ear.png", {1, 3, 5}},
        {"R_%d_Right_Ear.png", "R_%d_Lighting_Right_Ear.png", {1, 3, 5}},
        {"R_%d_Face.png", "R_%d_Lighting_Face.png", {2}},
        {"R_%d_Lips.png", "R_%d_Lighting_Lips.png", {1, 3, 5}},
        {.plain = "R_%d_Eye.png",
         .lit = "R_%d_Lighting_Eye.png",
         .litModels = {1, 2, 3, 4, 5},
         .plainOfModel2 = "R_%d_Left_Eye.png",
         .litOfModel2 = "R_2_Lighting_Left_Eye.png",
         .scaling = FigureScale::Mean},
        {.plain = "R_%d_Eye.png",
         .lit = "R_%d_Lighting_Eye.png",
         .litModels = {1, 2, 3, 4, 5},
         .plainOfModel2 = "R_%d_Right_Eye.png",
         .litOfModel2 = "R_2_Lighting_Right_Eye.png",
         .scaling = FigureScale::Mean},
        {"R_%d_Right_Foot.png"},
        {"R_%d_Left_Foot.png"},
        {"R_%d_Left_Leg.png", "R_%d_Lighting_Leg.png", {1}},
        {"R_%d_Right_Leg.png", "R_%d_Lighting_Leg.png", {1}},
        {"R_%d_Lag_Up_Part.png"},
        {"R_3_Body_Down.png"},
        {"R_%d_Left_Hand.png", "R_%d_Lighting_Hand.png", {1, 4}},
        {"R_%d_Right_Hand.png", "R_%d_Lighting_Hand.png", {1, 4}},
        {"R_%d_Body.png", "R_%d_Lighting_Body.png", {2}},
        {"R_%d_Cloes_Dor.png", "R_%d_Lighting_Cloes_Dor.png", {1, 3, 4, 5}},
    }};
    return rows;
}

const char* plainName(const PartPictures& p, int model) { return model == 2 && p.plainOfModel2 ? p.plainOfModel2 : p.plain; }

// A lighting name needs both a lit picture and the model in litModels; otherwise the plain name
// stands. Left_Leg gives "R_%d_Lighting_Leg.png" on model 1 and "R_%d_Left_Leg.png" on model 2.
const char* litName(const PartPictures& p, int model) {
    if (!p.lit || std::find(p.litModels.begin(), p.litModels.end(), model) == p.litModels.end()) return plainName(p, model);
    return model == 2 && p.litOfModel2 ? p.litOfModel2 : p.lit;
}

// The choice between plain and lit is settled here, when the table is made. Names are pushed in
// model order, so pictures[0] belongs to model 1.
FigurePart partRow(const PartPictures& p, bool lit) {
    FigurePart row{p.plain};
    row.scaling = p.scaling;
    row.z = p.z;
    for (int model = 1; model <= Robot_Body::kModels; ++model)
        row.pictures.push_back(lit ? litName(p, model) : plainName(p, model));
    return row;
}

// Where each model puts each part (design units); parked parts stay off the board.
constexpr FigureSpot kOff{.parked = true};
// Read as kSpots[part][model - 1], so the rows must keep the order of RobotPart. A part that a
// model lacks is kOff, such as Lips on model 4 or Cloes_Dor on model 2.
const FigureSpot kSpots[kParts][Robot_Body::kModels] = {
    /* Robo_Body_Shedow */ {{452, 490}, {441, 484}, {419, 524}, {419, 524}, {448, 502}},
    /* Nack             */ {{392, 760}, {385, 605}, {378, 772}, {372, 686}, {353, 638}},
    /* Face_Up_Light    */ {{393, 930}, {383, 588}, {378, 723}, {373, 621}, {357, 921}},
    /* Left_Ear         */ {{300, 845}, {184, 785}, {303, 871}, {243, 841}, {188, 823}},
    /* Right_Ear        */ {{489, 845}, {585, 783}, {460, 870}, {505, 841}, {522, 823}},
    /* Face             */ {{393, 838}, {388, 746}, {381, 876}, {375, 836}, {356, 778}},
    /* Lips             */ {{393, 802}, {383, 661}, {382, 833}, kOff, {360, 695}},
    /* Left_Eye         */ {{358, 852}, {330, 726}, kOff, kOff, {300, 796}},
    /* Right_Eye        */ {{435, 851}, {445, 732}, {382, 898}, {375, 815}, {410, 796}},
    /* Right_Foot       */ {{473, 199}, {507, 206}, {463, 365}, {450, 160}, {432, 217}},
    /* Left_Foot        */ {{314, 199}, {264, 206}, {279, 364}, {297, 157}, {287, 217}},
    /* Left_Leg         */ {{286, 300}, {308, 307}, {258, 301}, {295, 246}, {293, 305}},
    /* Right_Leg        */ {{496, 298}, {460, 309}, {486, 301}, {449, 250}, {423, 305}},
    /* Lag_Up_Part      */ {{393, 410}, {255, 441}, {291, 617}, kOff, {362, 396}},
    /* Body_Down        */ {kOff, kOff, {375, 473}, kOff, kOff},
    /* Left_Hand        */ {{199, 591}, {136, 418}, {242, 601}, {177, 468}, {218, 503}},
    /* Right_Hand       */ {{590, 587}, {639, 414}, {516, 604}, {570, 469}, {503, 503}},
    /* Body             */ {{394, 600}, {381, 430}, {377, 618}, {376, 498}, {361, 514}},
    /* Cloes_Dor        */ {{394, 600}, kOff, {377, 623}, {376, 498}, {361, 514}},
};

// The parts each model shows mirrored left to right.
const std::vector<RobotPart> kMirrored[Robot_Body::kModels] = {
    {P::Left_Leg, P::Left_Hand},
    {P::Right_Hand},
    {P::Left_Leg, P::Left_Foot, P::Right_Hand},
    {P::Right_Ear, P::Left_Hand},
    {},
};

struct PartZ {
    RobotPart part;
    int z;
};
// The z-orders each model sets once its parts are placed, in this order.
const std::vector<PartZ> kZOrders[Robot_Body::kModels] = {
    {},
    {{P::Left_Foot, 2}, {P::Right_Foot, 2}, {P::Lag_Up_Part, 2}, {P::Face, 3}, {P::Nack, 2}, {P::Lips, 4},
     {P::Left_Eye, 4}, {P::Right_Eye, 4}, {P::Left_Ear, 4}, {P::Right_Ear, 4}},
    {{P::Lag_Up_Part, 3}},
    {{P::Face_Up_Light, 2}},
    {},
};

// ---------------------------------------------------------------- the battery compartment

struct Placed {
    float x = 0, y = 0;
    int z = 0;  // set after the placing (0: none)
};

// The order of gears matters: the first takes gear picture 1, the second picture 2, and so on. The
// length of the list is what gearCount returns.
struct Compartment {
    Placed viewBox{}, batteryBox{}, openDoor{};
    std::vector<Placed> gears{};
};

const Compartment kCompartments[Robot_Body::kModels] = {
    {.viewBox = {394, 600},
     .batteryBox = {394, 551},
     .openDoor = {573, 594},
     .gears = {{.x = 358, .y = 691, .z = 2}, {.x = 430, .y = 686, .z = 2}, {406, 692}, {384, 665}, {345, 639},
               {.x = 385, .y = 631, .z = 1}, {415, 640}, {459, 631}}},
    {.viewBox = {.x = 381, .y = 430, .z = 3},
     .batteryBox = {379, 410},
     .openDoor = {637, 428},
     .gears = {{.x = 280, .y = 474, .z = 5}, {.x = 364, .y = 483, .z = 6}, {.x = 452, .y = 511, .z = 5},
               {.x = 403, .y = 506, .z = 5}, {.x = 337, .y = 512, .z = 5}, {.x = 438, .y = 479, .z = 5},
               {.x = 495, .y = 480, .z = 5}}},
    {.viewBox = {383, 625},
     .batteryBox = {380, 616},
     .openDoor = {575, 620},
     .gears = {{360, 660}, {374, 678}, {355, 676}, {345, 670}, {387, 663}, {459, 630}, {469, 645}, {455, 658},
               {470, 667}, {326, 665}, {338, 680}, {298, 670}, {316, 679}}},
    {.viewBox = {369, 478},
     .batteryBox = {372, 431},
     .openDoor = {546, 481},
     .gears = {{375, 563}, {409, 519}, {346, 503}, {315, 511}, {286, 490}, {376, 504}, {343, 538}, {356, 535},
               {404, 551}, {314, 537}, {379, 531}, {433, 496}, {457, 525}, {462, 499}, {443, 514}}},
    {.viewBox = {361, 514},
     .batteryBox = {360, 484},
     .openDoor = {540, 514},
     .gears = {{465, 561}, {438, 578}, {412, 595}, {.x = 363, .y = 573, .z = 2}, {.x = 318, .y = 580, .z = 2},
               {399, 569}, {388, 596}, {444, 553}, {425, 553}, {361, 588}, {272, 557}, {330, 601}, {303, 584}}},
};

// Where the battery views depart from the lit robot's table: the shut door stands over the
// compartment (above every part) and model 3's leg top above the door.
constexpr int kDoorZ = 21;
// Replaces the Cloes_Dor row of kSpots in the battery views. Model 2, whose door is kOff there,
// gets one at {381, 430}, and model 4's moves from {376, 498} to {369, 478}, the point of its view
// box.
const FigureSpot kBatteryDoor[Robot_Body::kModels] = {{394, 600}, {381, 430}, {377, 623}, {369, 478}, {361, 514}};
// Has to stay above kDoorZ, 21. The lit robot has no compartment door to clear and keeps the 3
// from kZOrders.
constexpr int kModel3LegTopZ = 100;

const char* const kViewBoxPicture = "R_%d_Bettry_View_Box.png";
const char* const kGearPicture = "R_%d_Gear_%d.png";
const char* const kBatteryBoxPicture = "R_%d_Bettry_Box.png";
const char* const kOpenDoorPicture = "R_%d_Open_Dor.png";
// Higher than the highest gear z, 6 on model 2, and lower than the shut door's 21, so the box
// covers the gears and the door covers both.
constexpr int kBatteryBoxZ = 10;
constexpr int kOpenDoorZ = 10;

// Rows of the compartment table: the parts up to the Body, the compartment, then the door.
constexpr int kViewBoxRow = static_cast<int>(P::Body) + 1;
// Body is part 17, so the view box is row 18, the gears 19 to 33, the battery box 34, the open
// door 35 and the shut door 36, which makes 37 rows. darkRobot must push its rows in exactly this
// order.
constexpr int kFirstGearRow = kViewBoxRow + 1;
constexpr int kBatteryBoxRow = kFirstGearRow + kMaxGears;
constexpr int kOpenDoorRow = kBatteryBoxRow + 1;
constexpr int kDoorRow = kOpenDoorRow + 1;
constexpr int kCompartmentRows = kDoorRow + 1;

// Cloes_Dor is part 18, but row 18 of the dark table is the view box, so the door is sent to row
// 36 there. The other parts have the same number in both tables.
int rowOf(RobotPart p, bool compartment) { return compartment && p == P::Cloes_Dor ? kDoorRow : static_cast<int>(p); }

FigureSpot spotOf(const Placed& p) { return {p.x, p.y}; }

// Gathers everything the tables say about one model into one FigureModel. The model must be 1 to
// 5, since model - 1 indexes the tables unchecked; models() keeps to that range.
FigureModel modelOf(int model, bool compartment) {
    const size_t m = static_cast<size_t>(model - 1);
    FigureModel f;
    // Starting with every row parked keeps the unused gear rows off the board: model 2 fills rows
    // 19 to 25 and leaves 26 to 33 as they are.
    f.spots.resize(compartment ? kCompartmentRows : kParts, kOff);
    for (size_t part = 0; part < kParts; ++part) f.spots[static_cast<size_t>(rowOf(static_cast<P>(part), compartment))] = kSpots[part][m];
    // This has to follow the copying above, which overwrites whole spots and would wipe the
    // mirrored flag.
    for (RobotPart p : kMirrored[m]) f.spots[static_cast<size_t>(rowOf(p, compartment))].mirrored = true;
    if (compartment) {
        const Compartment& c = kCompartments[m];
        f.spots[kViewBoxRow] = spotOf(c.viewBox);
        for (size_t g = 0; g < c.gears.size(); ++g) f.spots[kFirstGearRow + g] = spotOf(c.gears[g]);
        f.spots[kBatteryBoxRow] = spotOf(c.batteryBox);
        f.spots[kOpenDoorRow] = spotOf(c.openDoor);
        // Overwrites the whole spot copied from kSpots, including its mirrored flag; no model
        // lists Cloes_Dor in kMirrored, so nothing is lost.
        f.spots[kDoorRow] = kBatteryDoor[m];
        // The compartment's own z-orders come first: model 2's Face takes z 3 after the view box.
        if (c.viewBox.z) f.zOrders.push_back({kViewBoxRow, c.viewBox.z});
        // A gear with z 0 gets no entry and keeps the z it was made with. On model 1 that leaves
        // entries for gears 1, 2 and 6.
        for (size_t g = 0; g < c.gears.size(); ++g)
            if (c.gears[g].z) f.zOrders.push_back({kFirstGearRow + static_cast<int>(g), c.gears[g].z});
    }
    for (const PartZ& z : kZOrders[m]) {
        const bool legTop = compartment && model == 3 && z.part == P::Lag_Up_Part;
        f.zOrders.push_back({rowOf(z.part, compartment), legTop ? kModel3LegTopZ : z.z});
    }
    // Only model 3's leg top, at 100, is given a higher z than the door's 21.
    if (compartment) f.zOrders.push_back({kDoorRow, kDoorZ});
    return f;
}

// Entry 0 is model 1, the same order partRow uses for the pictures, so places and pictures line
// up.
std::vector<FigureModel> models(bool compartment) {
    std::vector<FigureModel> out;
    for (int model = 1; model <= Robot_Body::kModels; ++model) out.push_back(modelOf(model, compartment));
    return out;
}

// The static is built once, on the first call, and the reference stays good for the rest of the
// program. Rows equal part numbers here, so no rowOf is needed.
const FigureTable& litRobot() {
    static const FigureTable table = [] {
        std::vector<FigurePart> rows;
        for (const PartPictures& p : partPictures()) rows.push_back(partRow(p, true));
        return FigureTable(rows, models(false));
    }();
    return table;
}

// Built once like litRobot, with plain pictures and the compartment's rows. The order of the
// push_back calls is the row numbering that modelOf, build and plainPicture rely on.
const FigureTable& darkRobot() {
    static const FigureTable table = [] {
        std::vector<FigurePart> rows;
        // Stops at Body because the door has to come after the compartment; it is pushed as the
        // last row below.
        for (size_t part = 0; part <= at(P::Body); ++part) rows.push_back(partRow(partPictures()[part], false));
        rows.push_back({kViewBoxPicture});
        // All 15 gear rows are made whatever the model, as one table serves all five. build leaves
        // out those beyond a model's count.
        for (int n = 1; n <= kMaxGears; ++n) {
            FigurePart gear{kGearPicture};
            gear.scaling = FigureScale::Mean;
            gear.number = n;
            rows.push_back(gear);
        }
        FigurePart box{kBatteryBoxPicture};
        box.z = kBatteryBoxZ;
        rows.push_back(box);
        FigurePart open{kOpenDoorPicture};
        open.z = kOpenDoorZ;
        rows.push_back(open);
        rows.push_back(partRow(partPictures()[at(P::Cloes_Dor)], false));
        return FigureTable(rows, models(true));
    }();
    return table;
}

// ---------------------------------------------------------------- blinking

const std::vector<RobotPart> kBlinking[Robot_Body::kModels] = {
    {P::Left_Ear, P::Right_Ear, P::Lips, P::Face_Up_Light, P::Left_Eye, P::Right_Eye, P::Left_Hand, P::Right_Hand,
     P::Left_Leg, P::Right_Leg},
    {P::Face, P::Body, P::Left_Eye, P::Right_Eye},
    {P::Cloes_Dor, P::Left_Ear, P::Right_Ear, P::Right_Eye, P::Lips},
    {P::Cloes_Dor, P::Face_Up_Light, P::Right_Eye, P::Left_Hand, P::Right_Hand},
    {P::Cloes_Dor, P::Left_Ear, P::Right_Ear, P::Lips, P::Face_Up_Light, P::Left_Eye, P::Right_Eye},
};

// ---------------------------------------------------------------- dents

const char* const kDentPicture = "R_%d_Dant_%d.png";
const char* const kHandPicture = "Indicator_SD.png";
constexpr int kDentZ = 100;
constexpr int kDentHandZ = 10;
constexpr float kDentHandScale = 0.7f;

// Dent points by model; dent 2 (index 1) has none.
constexpr DesignPoint kNoDent{-1, -1};
// Read as [model - 1][dent - 1]. kNoDent fills the slot of dent 2 so that later dents keep their
// index, and dentPoint knows it by its negative x, so a real point must not have one.
const DesignPoint kDentPoints[Robot_Body::kModels][Robot_Body::kDents] = {
    {{328, 318}, kNoDent, {204, 573}, {577, 707}, {364, 786}, {584, 578}, {503, 207}, {294, 681}},
    {{319, 203}, kNoDent, {674, 327}, {107, 344}, {537, 374}, {260, 781}, {219, 539}, {553, 705}},
    {{205, 186}, kNoDent, {548, 566}, {358, 422}, {356, 820}, {471, 657}, {298, 582}, {217, 586}},
    {{296, 246}, kNoDent, {597, 358}, {371, 463}, {318, 743}, {481, 608}, {450, 284}, {270, 622}},
    {{258, 187}, kNoDent, {528, 588}, {264, 833}, {196, 578}, {425, 300}, {464, 715}, {291, 309}},
};

// A dent's hand: mirrored or not, its turn, and where it starts and bobs, from the dent's point.
struct DentHand {
    bool mirrored = false;
    float rotation = 0;
    DesignPoint start{}, first{}, second{};
};
const DentHand kLeftOfDent{.mirrored = true, .start = {-100, 0}, .first = {-100, 0}, .second = {-110, 0}};
// Read by dent - 1, hence the empty second row. For dent 3 the hand is turned by -90 and bobs
// between y offsets of -100 and -110.
const DentHand kDentHands[Robot_Body::kDents] = {
    {.mirrored = true, .start = {-87, -5}, .first = {-77, -5}, .second = {-87, -5}},
    {},
    {.mirrored = true, .rotation = -90, .start = {0, -100}, .first = {0, -100}, .second = {0, -110}},
    kLeftOfDent,
    {.mirrored = true, .rotation = -90, .start = {0, -100}, .first = {0, -100}, .second = {0, -110}},
    {.start = {100, 0}, .first = {90, 0}, .second = {100, 0}},
    {.mirrored = true, .rotation = -90, .start = {0, -100}, .first = {0, -100}, .second = {0, -90}},
    kLeftOfDent,
};
// Model 2's dent 4 lies at the left edge: its hand points from the right.
const DentHand kModel2Dent4Hand{.start = {100, 0}, .first = {100, 0}, .second = {110, 0}};

}  // namespace

// ---------------------------------------------------------------- builds

bool Robot_Body::build(int model, RobotLook look, engine::Node* parent, RobotSprites& out) {
    // Cleared first, so that a call that stops early leaves null sprites and no gears instead of
    // those of an earlier robot.
    out = RobotSprites{};
    if (!parent) return false;
    const bool compartment = look != RobotLook::Lit;
    FigureOptions options;
    options.model = model;
    // Rows a model does not have: the gears past its count, and the open door outside the scene.
    if (compartment) {
        // Model 2 has 7 gears, so n runs from 8 to 15 and rows 26 to 33 are left out. A model
        // outside 1 to 5 counts 0 gears, which leaves out all 15 rows.
        for (int n = gearCount(model) + 1; n <= kMaxGears; ++n) options.leftOut.push_back(kFirstGearRow + n - 1);
        if (look == RobotLook::Battery) options.leftOut.push_back(kOpenDoorRow);
        else options.hidden.push_back(kOpenDoorRow);
    }
    std::vector<QIRImage*> sprites;
    const bool made = (compartment ? darkRobot() : litRobot()).build(parent, sprites, options);
    if (sprites.size() < kParts) return false;
    // Undoes the row shift: parts is filled by part number whichever table was used, so callers
    // can ask for robot[P::Cloes_Dor] under any look.
    for (size_t part = 0; part < kParts; ++part)
        out.parts[part] = sprites[static_cast<size_t>(rowOf(static_cast<P>(part), compartment))];
    // With the lit look this is skipped, and the compartment fields keep their null pointers and
    // empty gear list.
    if (compartment && sprites.size() == kCompartmentRows) {
        out.viewBox = sprites[kViewBoxRow];
        for (int n = 1; n <= gearCount(model); ++n) out.gears.push_back(sprites[static_cast<size_t>(kFirstGearRow + n - 1)]);
        out.batteryBox = sprites[kBatteryBoxRow];
        out.openDoor = sprites[kOpenDoorRow];
    }
    // Returned only after out is filled, so out can hold sprites even when the result is false.
    return made;
}

// Counts the table's own list, so a gear added there is built and returned with no other change,
// as long as kMaxGears still covers it.
int Robot_Body::gearCount(int model) {
    return inRange(model) ? static_cast<int>(kCompartments[model - 1].gears.size()) : 0;
}

// Takes the name from the table that builds the dark robot, so the two cannot drift apart. rowOf
// is needed for Cloes_Dor, which would otherwise give the view box's picture.
std::string Robot_Body::plainPicture(RobotPart part, int model) { return darkRobot().picture(static_cast<size_t>(rowOf(part, true)), model); }

// A part with no lighting picture on the model gives its plain name here, as Nack does on all
// five.
std::string Robot_Body::litPicture(RobotPart part, int model) { return litRobot().picture(at(part), model); }

// The empty list is static because a reference to it is returned for an unknown model.
const std::vector<RobotPart>& Robot_Body::blinkingParts(int model) {
    static const std::vector<RobotPart> none;
    return inRange(model) ? kBlinking[model - 1] : none;
}

// ---------------------------------------------------------------- dents

QIRImage* Robot_Body::makeDent(engine::Node* parent, int model, int dent) {
    // A null parent gives null instead of a sprite. The picture stays parked until showDent moves
    // it.
    QIRImage* s = parent ? SceneKit::stretched(parent, engine::format(kDentPicture, model, dent), FigureTable::kParked,
                                               FigureTable::kParked)
                         : nullptr;
    if (s) s->setLocalZOrder(kDentZ);
    return s;
}

QIRImage* Robot_Body::makeDentHand(engine::Node* parent) {
    QIRImage* s = parent ? SceneKit::stretched(parent, kHandPicture, FigureTable::kParked, FigureTable::kParked, kDentHandScale)
                         : nullptr;
    if (s) s->setLocalZOrder(kDentHandZ);
    return s;
}

// Writes to out only on success. Dents count from 1: model 1, dent 3 reads kDentPoints[0][2] and
// gives {204, 573}.
bool Robot_Body::dentPoint(int model, int dent, DesignPoint& out) {
    if (!inRange(model) || dent < 1 || dent > kDents) return false;
    const DesignPoint& p = kDentPoints[model - 1][dent - 1];
    if (p.x < 0) return false;
    out = p;
    return true;
}

// The picture is moved first, because the hand's place is worked out from where it then stands.
// False means that nothing was moved; a null hand still gives true, with the picture placed alone.
// For model 1, dent 1 lies at {328, 318}, so its hand starts at {241, 313} and bobs between {251,
// 313} and {241, 313}.
bool Robot_Body::showDent(int model, int dent, QIRImage* picture, QIRImage* hand) {
    DesignPoint point;
    if (!picture || !dentPoint(model, dent, point)) return false;
    picture->setPosition(SceneKit::window(point));
    if (!hand) return true;
    // Model 2's dent 4 has x 107, where the usual offset of -100 would put the hand at x 7. Its
    // own row starts the hand at x 207 and bobs it to 217.
    const DentHand& h = model == 2 && dent == 4 ? kModel2Dent4Hand : kDentHands[dent - 1];
    // The offsets count from the dent as it stands, in design units.
    const float px = picture->getPositionX() / xFactor(), py = picture->getPositionY() / yFactor();
    auto from = [px, py](const DesignPoint& d) { return DesignPoint{px + d.x, py + d.y}; };
    if (h.mirrored) hand->applyFlipX(true);
    hand->applyRotation(h.rotation);
    hand->setPosition(SceneKit::window(from(h.start)));
    // bob takes design points, unlike setPosition above, so these two are not passed through
    // window().
    SceneKit::bob(hand, from(h.first), from(h.second));
    return true;
}
