#include "Key_Boy_Key.h"

#include "GameAssets.h"

const ClockworkWindingLook& Key_Boy_Key::look() {
    static const ClockworkWindingLook look = [] {
        ClockworkWindingLook l;
        l.frame = {false, nullptr, {}};  // the boy's scene opens in silence
        l.keyHole = {430, 324};
        l.inserted = {520, 344};
        l.insertedZ = -1;  // in his back, behind his parts
        l.turns[0] = 500;
        l.turns[1] = 470;
        l.turns[2] = 450;
        l.arrow1 = {GameAssets::kPickArrow, 0, {384, 200}, {384, 190}, {384, 210}};
        l.arrow2 = {GameAssets::kDropArrow, 0, {370, 350}, {380, 350}, {360, 350}, true, 0, false};
        l.hop = {{true, 0, 400, 0.8f}, {false, 0, 0, 0.2f}, {true, -150, 100, 0.8f},
                 {true, 150, 100, 0.3f}, {false, 0, 0, 0.1f}, {true, 0, 0, 0.3f}};
        return l;
    }();
    return look;
}
