/*
 * Keeps the boy's part pictures in one list and derives two figure tables from it, along with a
 * look for each of seven faults. The part rows of the two tables differ only in how the face is
 * scaled. Tables and looks are function statics, made on first use and shared by reference or
 * pointer afterwards.
 */
#include "ClockworkBoy.h"

namespace {
// Rows must stay in the order of ClockworkBoy::Part, whose values index them: Face is 4, the fifth
// row.
std::vector<FigurePart> parts(FigureScale face) {
    std::vector<FigurePart> p{
        {"Vr_Boy_Left_Hand.png", 313, 408},
        {"Vr_Boy_Left_Leg.png", 325, 265},
        {"Vr_Boy_Right_Leg.png", 362, 250},
        {"Vr_Boy_Body.png", 345, 360},
        {"Vr_Boy_Face.png", 363, 640},
        {"Vr_Boy_Hair.png", 385, 853},
        {"Vr_Boy_Right_Hand.png", 347, 350},
        {"Vr_Boy_Left_Ear.png", 140, 662},
        {"Vr_Boy_Right_Ear.png", 580, 602},
        {"Vr_Boy_Left_Eye.png", 278, 605},
        {"Vr_Boy_Right_Eye.png", 422, 605},
        {"Vr_Boy_Lips.png", 350, 530},
        {"Vr_Boy_Nose.png", 350, 590},
    };
    p[ClockworkBoy::Face].scaling = face;
    return p;
}
}  // namespace

const FigureTable& ClockworkBoy::figure() {
    static const FigureTable table(parts(FigureScale::Mean));
    return table;
}

const FigureTable& ClockworkBoy::repaired() {
    static const FigureTable table = [] {
        std::vector<FigurePart> rows{
            {.file = kKey, .x = kKeyAt.x, .y = kKeyAt.y, .scale = kKeyScale, .scaling = FigureScale::Mean}};
        for (const FigurePart& p : parts(FigureScale::Stretched)) rows.push_back(p);
        return FigureTable(std::move(rows));
    }();
    return table;
}

const FigureLook* ClockworkBoy::look(int fault) {
    // Faults 1 and 2 look alike, and so do 4 and 7: the counter tells them apart by number only.
    static const FigureLook kLooks[] = {
        {.fault = 1, .hidden = {RightEar}},
        {.fault = 2, .hidden = {RightEar}},
        {.fault = 3,
         .hidden = {RightEye},
         .extras = {{.file = kCrossedEye, .x = kRightEyeAt.x, .y = kRightEyeAt.y, .beforeRow = kParts}}},
        {.fault = 4, .hidden = {RightLeg}},
        {.fault = 5},
        {.fault = 6, .hidden = {RightHand}},
        {.fault = 7, .hidden = {RightLeg}},
    };
    // Entry fault - 1 holds the look, so the list must run in fault order without gaps: fault 3 is
    // entry 2. Fault 5 hides and adds nothing.
    return fault >= 1 && fault <= 7 ? &kLooks[fault - 1] : nullptr;
}
