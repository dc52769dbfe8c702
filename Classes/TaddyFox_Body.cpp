/*
 * Builds the fox from one table of parts and keeps two shared bodies, which differ only in whether
 * the face is mirrored. inFrame fits either one into a repair scene's look.
 */
#include "TaddyFox_Body.h"

#include "Taddy_Frame.h"

namespace {
// The rows must keep the order of the Part enum, since parts are addressed by row: Face is 8, the
// ninth entry.
std::vector<TaddyPart> foxParts() {
    return {
        {"Lag.png", 337, 217},
        {"Lag.png", 481, 219},
        {"Tail.png", 180, 344},
        {"stomach.png", 411, 382},
        {"Laft_Hand.png", 244, 405},
        {"right_Hand.png", 593, 456},
        {.file = "Ear.png", .x = 569, .y = 833, .mirrored = true},
        {"Ear.png", 278, 836},
        {.file = "Face.png", .x = 418, .y = 651, .mirrored = true},
        {"Eye_Back_Portion.png", 465, 711},
        {"Eye_Back_Portion.png", 374, 711},
        {"Eye_Back_Portion_2.png", 465, 711},
        {"Eye_Back_Portion_2.png", 374, 711},
        {"Eye_Boll.png", 465, 711},
        {"Eye_Boll.png", 374, 711},
        {"Eye_Brow.png", 418, 766},
        {"Mouth_Back_White.png", 414, 565},
        {"Mouth_Black_Line.png", 420, 581},
        {"Lips.png", 418, 573},
        {"Nose.png", 405, 642},
        {"stomach_White.png", 412, 375},
        {"Yellow_Round.png", 408, 663},
    };
}
}  // namespace

const Taddy_Body& TaddyFox_Body::whole() {
    static const Taddy_Body body(foxParts());
    return body;
}

const Taddy_Body& TaddyFox_Body::faceUnmirrored() {
    static const Taddy_Body body = [] {
        std::vector<TaddyPart> parts = foxParts();
        parts[Face].mirrored = false;
        return Taddy_Body(parts);
    }();
    return body;
}

// The frame keeps only a pointer, so `body` must outlive it, as the two static bodies do. The
// scenes pass in a copy of the bear's look, and clearing followingEyes drops any rows it named in
// another body.
void TaddyFox_Body::inFrame(TaddyFrameLook& frame, std::vector<int> missing, const Taddy_Body& body) {
    frame.body = &body;
    frame.missing = std::move(missing);
    frame.followingEyes.clear();
}
