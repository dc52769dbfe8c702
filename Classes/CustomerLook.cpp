#include "CustomerLook.h"

using engine::Vec2;

namespace {

// Eyeball targets that do not depend on the mood side.
std::array<std::array<Vec2, 2>, 2> both(Vec2 left, Vec2 right) { return {{{left, right}, {left, right}}}; }

std::array<std::string, 10> praiseWith(const std::string& ownHappy) {
    return {ownHappy,           "Awesome.m4a", "Beautiful.m4a", "Cool.m4a",  ownHappy,
            "I am impressed.m4a", "Wow.m4a",     "Well done.m4a", "Sweet.m4a", ownHappy};
}

// Steps 1 to 6 are the same rotation for both customers; the seventh is each one's own.
std::array<CustomerMoodStep, 7> moodsWith(const std::string& ownHappy, const CustomerMoodStep& seventh) {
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
    c.parts[kBackHair] = {"BACK-SIDE-HAIR.png", {386, 736}, 0, false};
    c.parts[kBody] = {"char1_body.png", {385, 335}, 0, false};
    c.parts[kDress] = {"EC_Char3_Dress.png", {386, 336}, 0, false};
    c.parts[kLeftEar] = {"char1_ear_L.png", {226, 718}, 0, false};
    c.parts[kRightEar] = {"char1_ear_R.png", {537, 715}, 0, false};
    c.parts[kFacePart] = {"char1_face.png", {383, 746}, 0, false};
    c.parts[kLeftEyeWhite] = {"char1_white_part_L.png", {316, 749}, 0, false};
    c.parts[kRightEyeWhite] = {"char1_white_part_R.png", {452, 749}, 0, false};
    c.parts[kLeftEyeball] = {"char1_eyeball_L.png", {314, 748}, 0, false};
    c.parts[kRightEyeball] = {"char1_eyeball_R.png", {451, 748}, 0, false};
    c.parts[kLeftEyelid] = {"char1_eye_ani_L_1.png", {313, 750}, 0, false};
    c.parts[kRightEyelid] = {"char1_eye_ani_R_1.png", {455, 750}, 0, false};
    c.parts[kLips] = {"char1_lips_7.png", {383, 637}, 0, false};
    c.parts[kLeftEyebrow] = {"char1_eyebrow_L_5.png", {312, 791}, 5, false};
    c.parts[kRightEyebrow] = {"char1_eyebrow_R_5.png", {450, 791}, 5, true};
    c.parts[kFrontHair] = {"FROUNT-HAIR.png", {381, 774}, 5, false};
    c.parts[kNose] = {"char1_nose.png", {385, 710}, 0, false};
    c.parts[kGlow] = {"char1_glow.png", {380, 670}, 0, false};
    c.waitingLips = "char1_lips_7.png";
    c.lipsPoint = {383, 647};
    c.lipsSeries = "char1_lips_%d.png";
    c.leftEyelidSeries = "char1_eye_ani_L_%d.png";
    c.rightEyelidSeries = "char1_eye_ani_R_%d.png";
    c.leftEyebrowSeries = "char1_eyebrow_L_%d.png";
    c.rightEyebrowSeries = "char1_eyebrow_R_%d.png";
    c.drawsMoodSide = true;

    c.normal = {{14}, true, true, 1, 1, false, both({314, 748}, {451, 748}), {}, 5};
    c.happy = {{15}, false, false, 1, 11, false, both({319, 753}, {456, 753}), {}, 3};
    c.tired = {{7}, false, false, 1, 11, true, {{{Vec2{314, 758}, Vec2{451, 758}}, {Vec2{314, 738}, Vec2{451, 738}}}},
               {}, 5};
    c.sad = {{5}, false, false, 1, 11, true, {{{Vec2{329, 748}, Vec2{466, 748}}, {Vec2{299, 748}, Vec2{436, 748}}}},
             {}, 6};
    c.confused = {{18}, false, false, 1, 11, false, both({314, 758}, {451, 758}),
                  {{{{311, 732}, {296, 734}, {311, 732}, {329, 733}, {298, 747}},
                    {{450, 732}, {433, 734}, {448, 732}, {466, 733}, {435, 747}}}},
                  3};
    c.blink = {{13, 11}, false, false, 13, 15, false, both({314, 738}, {451, 738}), {}, 6};
    c.returningHappy = c.happy;
    c.returningHappy.eyeballs = both({314, 748}, {451, 748});

    const std::string happyLine = "Happy (5).m4a";
    c.moods = moodsWith(happyLine, {"oi.m4a", CustomerMood::Confused});
    c.praise = praiseWith(happyLine);
    return c;
}

CustomerLook makeSecond() {
    CustomerLook c;
    c.parts[kBackHair] = {"CHAR_2_BACK-SIDE--HAIR.png", {391, 676}, 0, false};
    c.parts[kBody] = {"char2_body.png", {385, 335}, 0, false};
    c.parts[kDress] = {"eating_char2_dress_pent.png", {383, 362}, 0, false};
    c.parts[kDressTop] = {"eating_char2_dress_top.png", {383, 362}, 0, false};
    c.parts[kLeftEar] = {"char2_ear_L.png", {226, 718}, 0, false};
    c.parts[kRightEar] = {"char2_ear_R.png", {537, 715}, 0, false};
    c.parts[kFacePart] = {"char2_face.png", {383, 746}, 0, false};
    c.parts[kLeftEyeWhite] = {"char2_white_part_L.png", {316, 749}, 0, false};
    c.parts[kRightEyeWhite] = {"char2_white_part_R.png", {452, 749}, 0, false};
    c.parts[kLeftEyeball] = {"char2_eyeball_L.png", {316, 749}, 0, false};
    c.parts[kRightEyeball] = {"char2_eyeball_R.png", {451, 749}, 0, false};
    c.parts[kLeftEyelid] = {"char2_eye_ani_L_1.png", {315, 751}, 0, false};
    c.parts[kRightEyelid] = {"char2_eye_ani_R_1.png", {456, 744}, 0, false};
    c.parts[kLips] = {"char2_lips_7.png", {382, 651}, 0, false};
    c.parts[kLeftEyebrow] = {"char2_eyebrow_L_5.png", {312, 791}, 5, true};
    c.parts[kRightEyebrow] = {"char2_eyebrow_R_5.png", {450, 791}, 5, true};
    c.parts[kFrontHair] = {"CHAR_2_FROUNT-SIDE-HAIR.png", {378, 867}, 5, false};
    c.parts[kNose] = {"char2_nose.png", {385, 710}, 0, false};
    c.parts[kGlow] = {"char2_glow.png", {384, 691}, 0, false};
    c.waitingLips = "char2_lips_14.png";
    c.lipsPoint = {382, 651};
    c.lipsSeries = "char2_lips_%d.png";
    c.leftEyelidSeries = "char2_eye_ani_L_%d.png";
    c.rightEyelidSeries = "char2_eye_ani_R_%d.png";
    c.leftEyebrowSeries = "char2_eyebrow_L_%d.png";
    c.rightEyebrowSeries = "char2_eyebrow_R_%d.png";

    // The second customer moves its nose before every hop.
    c.normal = {{14}, false, true, 1, 1, false, both({316, 749}, {451, 749}), {}, 5};
    c.happy = {{15}, false, true, 1, 11, false, both({321, 749}, {446, 749}), {}, 3};
    c.tired = {{7}, false, true, 1, 11, false, both({321, 739}, {456, 739}), {}, 5};
    c.sad = {{5}, false, true, 1, 11, false, both({316, 739}, {451, 739}), {}, 6};
    // No confused face: the mood cycle never asks the second customer for one.
    c.blink = {{12}, false, true, 13, 15, false, both({316, 749}, {451, 749}), {}, 5};
    c.returningHappy = c.happy;

    const std::string happyLine = "Happy (4).m4a";
    c.moods = moodsWith(happyLine, {happyLine, CustomerMood::Happy});
    c.praise = praiseWith(happyLine);
    return c;
}

}  // namespace

const CustomerLook& firstCustomerLook() {
    static const CustomerLook look = makeFirst();
    return look;
}

const CustomerLook& secondCustomerLook() {
    static const CustomerLook look = makeSecond();
    return look;
}
