#pragma once
// What sets one customer apart from the other: the rig's pictures and home points, every face
// the customer can make, the mood cycle's voice lines and the praise lines. Both customers, in
// both their forms, are built, animated and voiced by the same code from one of these tables.
#include <array>
#include <string>
#include <vector>

#include "engine/geometry.h"

// The rig parts, in drawing order; parts of equal z are drawn in this order.
enum CustomerPart {
    kBackHair,
    kBody,
    kDress,      // the second customer's dress bottom
    kDressTop,   // the second customer only
    kLeftEar,
    kRightEar,
    kFacePart,
    kLeftEyeWhite,
    kRightEyeWhite,
    kLeftEyeball,
    kRightEyeball,
    kLeftEyelid,
    kRightEyelid,
    kLips,
    kLeftEyebrow,
    kRightEyebrow,
    kFrontHair,
    kNose,
    kGlow,
    kCustomerPartCount
};

struct CustomerPartLook {
    std::string picture{};  // empty: the customer has no such part
    engine::Vec2 home{};    // design point
    int z = 0;
    bool mirrored = false;
};

// One face, filled into the shared expression template. Points are design points.
struct CustomerFace {
    std::vector<int> lipsFrames{};  // one frame; with two, the face draws one of them
    bool lipsFromHome = false;    // lips placed at their home point, not at the lips point, before the hop
    bool noseMoves = false;       // a nose move before its hop (the second customer moves it in every face)
    int eyelidFirst = 1, eyelidLast = 1;
    bool eyeballsStretched = false;  // x and y factor on their own axes instead of the mean factor
    // Eyeball targets (left, right) for mood side 1 and for any other side.
    std::array<std::array<engine::Vec2, 2>, 2> eyeballs{};
    std::array<std::vector<engine::Vec2>, 2> darts{};  // left and right darting paths, started with the move
    int eyebrowPair = 5;
};

enum class CustomerMood { Normal, Happy, Tired, Sad, Confused };

struct CustomerMoodStep {
    std::string voice;
    CustomerMood mood;
};

struct CustomerLook {
    std::array<CustomerPartLook, kCustomerPartCount> parts;
    std::string waitingLips;  // the waiting form's first lips picture (the returning form shows parts[kLips])
    engine::Vec2 lipsPoint;   // where every face's lips hop lands
    std::string lipsSeries, leftEyelidSeries, rightEyelidSeries, leftEyebrowSeries, rightEyebrowSeries;
    bool drawsMoodSide = false;  // the first customer's sad and tired glances follow a drawn side
    CustomerFace normal, happy, tired, sad, confused, blink, returningHappy;
    std::array<CustomerMoodStep, 7> moods;  // the waiting form's rotation, step 1 first
    std::array<std::string, 10> praise;     // the returning form's line for each draw 1 to 10
};

const CustomerLook& firstCustomerLook();
const CustomerLook& secondCustomerLook();
