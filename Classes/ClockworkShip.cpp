/*
 * Describes the spaceship as five lists of rows, the repaired ship at index 0 and the faults at 1
 * to 4. Each list becomes a FigureTable once, and look and repaired hand out those shared tables.
 * row searches the lists themselves, so a list and its table must keep the same order.
 */
#include "ClockworkShip.h"

#include <array>

#include "ClockworkBoy.h"

namespace {
using S = ClockworkShip;

// Indexed by Part, so the order must follow the enum: KeyHole is 12, the thirteenth picture. An
// entry left off the end would still compile and leave a null name.
const std::array<const char*, S::kParts> kPictures{
    "Vr_Specship_Up_Body.png",     "Vr_Specship_Down_Body.png", "Vr_Specship_Body_Cut.png",
    "Vr_Specship_Body_Object.png", "Vr_Specship_Light_2.png",   "Vr_Specship_Object.png",
    "Vr_Specship_Light.png",       "Vr_Specship_Shit.png",      "Vr_Specship_Glass.png",
    "Vr_Spaceship_Broken-Glass.png", "Vr_Specship_Window.png",  "Vr_Spaceship_Creck_1.png",
    "Vr_Specship_Key_Holl.png",    "Vr_Specship_Cut.png",       "Vr_Spaceship_LightCrack.png",
    ClockworkBoy::kKey,  // the boy's winding key fits the ship too
};

// One row of a look: the part at its design point, stretched unless it says otherwise.
struct Row {
    // These three come first so that a plain row such as {S::UpBody, 375, 330} needs nothing more;
    // it gets z 0, stretched scaling and scale 1.
    S::Part part;
    float x, y;
    int z = 0;
    FigureScale scaling = FigureScale::Stretched;
    float scale = 1;
};

// The cut is drawn over every other part.
constexpr int kCutZ = 11;
// The repaired ship's winding key lies over the parts, at half the mean factor.
constexpr int kKeyZ = 8;

// Moving a row changes both the drawing order and the number row() returns. Looks 2 and 3 draw the
// lower body before the upper one and the second light last; the other three start with the upper
// body.
const std::array<std::vector<Row>, 5> kLooks{{
    // the repaired ship
    {{S::UpBody, 375, 330}, {S::DownBody, 375, 225}, {S::KeyHole, 480, 205},
     {.part = S::WindingKey, .x = 520, .y = 215, .z = kKeyZ, .scaling = FigureScale::Mean, .scale = 0.5f},
     {S::BodyCut, 425, 305}, {S::BodyObject, 470, 320}, {S::SecondLight, 363, 200}, {S::Object, 265, 320},
     {S::Light, 340, 320}, {S::Shit, 357, 425}, {S::Glass, 375, 530}, {S::Window, 240, 320}},
    // 1: the window pane broken
    {{S::UpBody, 380, 330}, {S::DownBody, 375, 225}, {S::BodyCut, 425, 305}, {S::BodyObject, 470, 320},
     {S::SecondLight, 363, 200}, {S::Object, 265, 320}, {S::Light, 340, 320}, {S::Shit, 357, 420},
     {S::BrokenGlass, 372, 520}, {S::Window, 240, 320}},
    // 2: a dent to hammer out
    {{S::DownBody, 375, 225}, {S::UpBody, 380, 330}, {S::BodyCut, 425, 305}, {S::BodyObject, 470, 320},
     {S::Object, 265, 320}, {S::Light, 340, 320}, {S::Shit, 357, 420}, {S::Glass, 372, 520}, {S::Dent, 260, 195},
     {.part = S::Cut, .x = 440, .y = 196, .z = kCutZ}, {S::Window, 240, 320}, {S::SecondLight, 353, 200}},
    // 3: the key hole without its key
    {{S::DownBody, 375, 225}, {S::UpBody, 380, 330}, {S::BodyCut, 425, 305}, {S::BodyObject, 470, 320},
     {S::Object, 265, 320}, {S::Light, 340, 320}, {S::Shit, 357, 420}, {S::Glass, 372, 520}, {S::KeyHole, 480, 205},
     {.part = S::Cut, .x = 440, .y = 196, .z = kCutZ}, {S::Window, 240, 320}, {S::SecondLight, 353, 200}},
    // 4: the lamp cracked, drawn last
    {{S::UpBody, 380, 330}, {S::DownBody, 375, 225}, {S::BodyCut, 425, 305}, {S::BodyObject, 470, 320},
     {S::SecondLight, 363, 200}, {S::Object, 265, 320}, {S::Shit, 357, 420}, {S::Glass, 372, 520},
     {S::Window, 240, 320}, {S::LightCrack, 340, 320}},
}};

FigureTable tableOf(const std::vector<Row>& rows) {
    std::vector<FigurePart> parts;
    // One part per row, in the same order and with none skipped, which is what makes row() valid
    // for the finished table.
    for (const Row& r : rows)
        parts.push_back(
            {.file = kPictures[r.part], .x = r.x, .y = r.y, .scale = r.scale, .scaling = r.scaling, .z = r.z});
    return FigureTable(std::move(parts));
}

const std::array<FigureTable, 5>& tables() {
    // Built on the first call and kept until the program ends, so pointers from look() do not go
    // stale.
    static const std::array<FigureTable, 5> t{tableOf(kLooks[0]), tableOf(kLooks[1]), tableOf(kLooks[2]),
                                              tableOf(kLooks[3]), tableOf(kLooks[4])};
    return t;
}
}  // namespace

const char* ClockworkShip::picture(Part p) { return p >= 0 && p < kParts ? kPictures[p] : nullptr; }

// 0 gives null here although table 0 exists; the repaired ship is reached through repaired().
const FigureTable* ClockworkShip::look(int fault) { return fault >= 1 && fault <= 4 ? &tables()[fault] : nullptr; }

const FigureTable& ClockworkShip::repaired() { return tables()[0]; }

int ClockworkShip::row(int fault, Part p) {
    // Unlike look(), this accepts 0. KeyHole is row 2 of the repaired ship, row 8 of fault 3 and
    // -1 for fault 1, which does not draw it.
    if (fault < 0 || fault > 4) return -1;
    const std::vector<Row>& rows = kLooks[static_cast<size_t>(fault)];
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].part == p) return static_cast<int>(i);
    return -1;
}
