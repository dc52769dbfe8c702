/*
 * Fills one table of pictures, points, faces and voice lines for each of two customers and hands
 * both out as constant references. Each table is built by its own function, which sets the parts
 * first, then the picture series and the faces, and last the mood and praise lists through two
 * shared helpers. The points are design units, not window units. The faces are plain numbers, so
 * changing an expression means changing values here and not the animation code.
 */
#include "CustomerLook.h"

using engine::Vec2;

namespace {

// Eyeball targets that do not depend on the mood side.
std::array<std::array<Vec2, 2>, 2> both(Vec2 left, Vec2 right) { return {{{left, right}, {left, right}}}; }

// The customer's own happy line fills entries 1, 5 and 10, so it answers three draws in ten and
// each other line answers one.
std::array<std::string, 10> praiseWith(const std::string& ownHappy) {
    return {ownHappy,           "Awesome.m4a", "Beautiful.m4a", "Cool.m4a",  ownHappy,
            "I am impressed.m4a", "Wow.m4a",     "Well done.m4a", "Sweet.m4a", ownHappy};
}

// Steps 1 to 6 are the same rotation for both customers; the seventh is each one's own.
std::array<CustomerMoodStep, 7> moodsWith(const std::string& ownHappy, const CustomerMoodStep& seventh) {
    // The happy line comes at steps 2, 5 and 6. Voice and mood are paired by hand in each step, so
    // a change to one does not carry over to the other.
    return {{{"Normal.m4a", CustomerMood::Normal},
             {ownHappy, CustomerMood::Happy},
             {"tired.m4a", CustomerMood::Tired},
             {"Confused.m4a", CustomerMood::Sad},  // the sad face, not the confused one
             {ownHappy, CustomerMood::Happy},
             {ownHappy, CustomerMood::Happy},
             seventh}};
}

CustomerLook makeFirst() {
    CustomerLook c;
    // Fields left out keep their defaults: z 0 and not mirrored. kDressTop gets no entry at all,
    // so its picture stays empty and this customer is built without that part.
    c.parts[kBackHair] = {.picture = "BACK-SIDE-HAIR.png", .home = {386, 736}};
    c.parts[kBody] = {.picture = "char1_body.png", .home = {385, 335}};
    c.parts[kDress] = {.picture = "EC_Char3_Dress.png", .home = {386, 336}};
    c.parts[kLeftEar] = {.picture = "char1_ear_L.png", .home = {226, 718}};
    c.parts[kRightEar] = {.picture = "char1_ear_R.png", .home = {537, 715}};
    c.parts[kFacePart] = {.picture = "char1_face.png", .home = {383, 746}};
    c.parts[kLeftEyeWhite] = {.picture = "char1_white_part_L.png", .home = {316, 749}};
    c.parts[kRightEyeWhite] = {.picture = "char1_white_part_R.png", .home = {452, 749}};
    c.parts[kLeftEyeball] = {.picture = "char1_eyeball_L.png", .home = {314, 748}};
    c.parts[kRightEyeball] = {.picture = "char1_eyeball_R.png", .home = {451, 748}};
    c.parts[kLeftEyelid] = {.picture = "char1_eye_ani_L_1.png", .home = {313, 750}};
    c.parts[kRightEyelid] = {.picture = "char1_eye_ani_R_1.png", .home = {455, 750}};
    c.parts[kLips] = {.picture = "char1_lips_7.png", .home = {383, 637}};
    c.parts[kLeftEyebrow] = {.picture = "char1_eyebrow_L_5.png", .home = {312, 791}, .z = 5};
    c.parts[kRightEyebrow] = {.picture = "char1_eyebrow_R_5.png", .home = {450, 791}, .z = 5, .mirrored = true};
    c.parts[kFrontHair] = {.picture = "FROUNT-HAIR.png", .home = {381, 774}, .z = 5};
    c.parts[kNose] = {.picture = "char1_nose.png", .home = {385, 710}};
    c.parts[kGlow] = {.picture = "char1_glow.png", .home = {380, 670}};
    c.waitingLips = "char1_lips_7.png";
    // This lies 10 units above the lips' home point, so a face that starts its lips at home lifts
    // them as they hop.
    c.lipsPoint = {383, 647};
    c.lipsSeries = "char1_lips_%d.png";
    c.leftEyelidSeries = "char1_eye_ani_L_%d.png";
    c.rightEyelidSeries = "char1_eye_ani_R_%d.png";
    c.leftEyebrowSeries = "char1_eyebrow_L_%d.png";
    c.rightEyebrowSeries = "char1_eyebrow_R_%d.png";
    c.drawsMoodSide = true;

    // A first and last eyelid frame of 1 holds the eyelids on one picture, and the eyeball targets
    // equal the home points, so the eyes look straight ahead.
    c.normal = {.lipsFrames = {14},
                .lipsFromHome = true,
                .noseMoves = true,
                .eyelidFirst = 1,
                .eyelidLast = 1,
                .eyeballs = both({314, 748}, {451, 748}),
                .eyebrowPair = 5};
    // Both eyeballs go 5 right and 5 up from home: the left one from (314, 748) to (319, 753).
    c.happy = {.lipsFrames = {15},
               .eyelidFirst = 1,
               .eyelidLast = 11,
               .eyeballs = both({319, 753}, {456, 753}),
               .eyebrowPair = 3};
    // Side 1 looks up and the other side down, each by 10 units: y 748 becomes 758 or 738.
    c.tired = {.lipsFrames = {7},
               .eyelidFirst = 1,
               .eyelidLast = 11,
               .eyeballsStretched = true,
               .eyeballs = {{{Vec2{314, 758}, Vec2{451, 758}}, {Vec2{314, 738}, Vec2{451, 738}}}},
               .eyebrowPair = 5};
    // Here the glance is sideways by 15 units: the left eyeball goes from x 314 to 329 for side 1
    // and to 299 otherwise.
    c.sad = {.lipsFrames = {5},
             .eyelidFirst = 1,
             .eyelidLast = 11,
             .eyeballsStretched = true,
             .eyeballs = {{{Vec2{329, 748}, Vec2{466, 748}}, {Vec2{299, 748}, Vec2{436, 748}}}},
             .eyebrowPair = 6};
    // The eyeballs start towards a point 10 above home while the darting paths pull them down and
    // about. Both paths have five points, so the two eyes take the same number of steps and finish
    // together.
    c.confused = {.lipsFrames = {18},
                  .eyelidFirst = 1,
                  .eyelidLast = 11,
                  .eyeballs = both({314, 758}, {451, 758}),
                  .darts = {{{{311, 732}, {296, 734}, {311, 732}, {329, 733}, {298, 747}},
                             {{450, 732}, {433, 734}, {448, 732}, {466, 733}, {435, 747}}}},
                  .eyebrowPair = 3};
    // Two lips pictures are listed, so each showing draws 13 or 11. Eyelid frames 13 to 15 lie
    // outside the 1 to 11 run of the other faces.
    c.blink = {.lipsFrames = {13, 11},
               .eyelidFirst = 13,
               .eyelidLast = 15,
               .eyeballs = both({314, 738}, {451, 738}),
               .eyebrowPair = 6};
    // This is a copy by value, so it must come after the happy face is filled in; later changes to
    // that face would not reach it. Only the eyeballs then differ, staying at home.
    c.returningHappy = c.happy;
    c.returningHappy.eyeballs = both({314, 748}, {451, 748});

    const std::string happyLine = "Happy (5).m4a";
    c.moods = moodsWith(happyLine, {"oi.m4a", CustomerMood::Confused});
    c.praise = praiseWith(happyLine);
    return c;
}

CustomerLook makeSecond() {
    CustomerLook c;
    c.parts[kBackHair] = {.picture = "CHAR_2_BACK-SIDE--HAIR.png", .home = {391, 676}};
    c.parts[kBody] = {.picture = "char2_body.png", .home = {385, 335}};
    c.parts[kDress] = {.picture = "eating_char2_dress_pent.png", .home = {383, 362}};
    // The dress top shares the home point of the bottom so that the two pictures line up, and its
    // later place in the enum draws it over the bottom at equal z.
    c.parts[kDressTop] = {.picture = "eating_char2_dress_top.png", .home = {383, 362}};
    c.parts[kLeftEar] = {.picture = "char2_ear_L.png", .home = {226, 718}};
    c.parts[kRightEar] = {.picture = "char2_ear_R.png", .home = {537, 715}};
    c.parts[kFacePart] = {.picture = "char2_face.png", .home = {383, 746}};
    c.parts[kLeftEyeWhite] = {.picture = "char2_white_part_L.png", .home = {316, 749}};
    c.parts[kRightEyeWhite] = {.picture = "char2_white_part_R.png", .home = {452, 749}};
    c.parts[kLeftEyeball] = {.picture = "char2_eyeball_L.png", .home = {316, 749}};
    c.parts[kRightEyeball] = {.picture = "char2_eyeball_R.png", .home = {451, 749}};
    c.parts[kLeftEyelid] = {.picture = "char2_eye_ani_L_1.png", .home = {315, 751}};
    c.parts[kRightEyelid] = {.picture = "char2_eye_ani_R_1.png", .home = {456, 744}};
    c.parts[kLips] = {.picture = "char2_lips_7.png", .home = {382, 651}};
    c.parts[kLeftEyebrow] = {.picture = "char2_eyebrow_L_5.png", .home = {312, 791}, .z = 5, .mirrored = true};
    c.parts[kRightEyebrow] = {.picture = "char2_eyebrow_R_5.png", .home = {450, 791}, .z = 5, .mirrored = true};
    c.parts[kFrontHair] = {.picture = "CHAR_2_FROUNT-SIDE-HAIR.png", .home = {378, 867}, .z = 5};
    c.parts[kNose] = {.picture = "char2_nose.png", .home = {385, 710}};
    c.parts[kGlow] = {.picture = "char2_glow.png", .home = {384, 691}};
    // The waiting form starts with lips 14, the picture its normal face also uses, while the
    // table's lips entry above names 7.
    c.waitingLips = "char2_lips_14.png";
    // This equals the lips' home point, so for this customer it makes no difference which of the
    // two a face starts from.
    c.lipsPoint = {382, 651};
    c.lipsSeries = "char2_lips_%d.png";
    c.leftEyelidSeries = "char2_eye_ani_L_%d.png";
    c.rightEyelidSeries = "char2_eye_ani_R_%d.png";
    c.leftEyebrowSeries = "char2_eyebrow_L_%d.png";
    c.rightEyebrowSeries = "char2_eyebrow_R_%d.png";

    // The second customer moves its nose before every hop.
    c.normal = {.lipsFrames = {14},
                .noseMoves = true,
                .eyelidFirst = 1,
                .eyelidLast = 1,
                .eyeballs = both({316, 749}, {451, 749}),
                .eyebrowPair = 5};
    // The eyeballs turn towards each other by 5 units: the left from x 316 to 321, the right from
    // 451 to 446.
    c.happy = {.lipsFrames = {15},
               .noseMoves = true,
               .eyelidFirst = 1,
               .eyelidLast = 11,
               .eyeballs = both({321, 749}, {446, 749}),
               .eyebrowPair = 3};
    // Both eyeballs go 5 right and 10 down. The targets are the same for either mood side, since
    // this table leaves drawsMoodSide false.
    c.tired = {.lipsFrames = {7},
               .noseMoves = true,
               .eyelidFirst = 1,
               .eyelidLast = 11,
               .eyeballs = both({321, 739}, {456, 739}),
               .eyebrowPair = 5};
    c.sad = {.lipsFrames = {5},
             .noseMoves = true,
             .eyelidFirst = 1,
             .eyelidLast = 11,
             .eyeballs = both({316, 739}, {451, 739}),
             .eyebrowPair = 6};
    // No confused face: the mood cycle never asks the second customer for one.
    c.blink = {.lipsFrames = {12},
               .noseMoves = true,
               .eyelidFirst = 13,
               .eyelidLast = 15,
               .eyeballs = both({316, 749}, {451, 749}),
               .eyebrowPair = 5};
    c.returningHappy = c.happy;

    const std::string happyLine = "Happy (4).m4a";
    // The seventh step repeats the happy one, so four of the seven steps are happy here, against
    // three for the first customer.
    c.moods = moodsWith(happyLine, {happyLine, CustomerMood::Happy});
    c.praise = praiseWith(happyLine);
    return c;
}

}  // namespace

// The table is built on the first call and lives until the program ends. Figures keep a pointer to
// it rather than a copy, so it has to outlast them.
const CustomerLook& firstCustomerLook() {
    static const CustomerLook look = makeFirst();
    return look;
}

const CustomerLook& secondCustomerLook() {
    static const CustomerLook look = makeSecond();
    return look;
}
