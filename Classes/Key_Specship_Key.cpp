#include "Key_Specship_Key.h"

#include "ClockworkShip.h"
#include "GameAssets.h"

const ClockworkWindingLook& Key_Specship_Key::look() {
    static const ClockworkWindingLook look = [] {
        ClockworkWindingLook l;
        l.frame = {false, "I Guess its broken.m4a", {}};
        l.fault = ClockworkShip::kKey;
        l.keyHole = {480, 205};
        l.twoKeys = true;
        l.inserted = {550, 215};
        l.insertedZ = 8;  // over the ship's parts, under its cut
        l.dropSound = "Buttton.m4a";
        l.turns[0] = 530;
        l.turns[1] = 510;
        l.turns[2] = 490;
        l.tapsOnKeyOnly = true;
        l.arrow1 = {GameAssets::kPickArrow, 0, {384, 200}, {384, 190}, {384, 210}, false, 15};
        l.arrow2 = {GameAssets::kDropArrow, 0, {425, 240}, {435, 240}, {415, 240}, true, 15, false};
        l.hop = {{true, 0, 400, 0.8f}, {false, 0, 0, 0.2f}, {true, -150, 100, 0.8f}, {false, 0, 0, 0.2f},
                 {true, 150, 100, 0.3f}, {false, 0, 0, 0.2f}, {true, 0, 0, 0.5f}};
        return l;
    }();
    return look;
}
