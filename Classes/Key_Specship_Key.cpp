/*
 * Supplies the settings for the spaceship's winding scene, built on the first call to look() and
 * returned by reference after that.
 */
#include "Key_Specship_Key.h"

#include "ClockworkShip.h"
#include "GameAssets.h"

const ClockworkWindingLook& Key_Specship_Key::look() {
    static const ClockworkWindingLook look = [] {
        ClockworkWindingLook l;
        l.frame = {.glue = false, .opening = "I Guess its broken.m4a"};
        l.fault = ClockworkShip::kKey;
        l.keyHole = {480, 205};
        l.twoKeys = true;
        l.inserted = {550, 215};
        l.insertedZ = 8;  // over the ship's parts, under its cut
        l.dropSound = "Buttton.m4a";
        // From the 550 of the inserted position, the three values go down in even steps of 20.
        l.turns[0] = 530;
        l.turns[1] = 510;
        l.turns[2] = 490;
        l.tapsOnKeyOnly = true;
        l.arrow1 = {.file = GameAssets::kPickArrow,
                    .layer = 0,
                    .at = {384, 200},
                    .first = {384, 190},
                    .second = {384, 210},
                    .z = 15};
        // Its two end points lie 10 units to either side of x 425, and it starts hidden.
        l.arrow2 = {.file = GameAssets::kDropArrow,
                    .layer = 0,
                    .at = {425, 240},
                    .first = {435, 240},
                    .second = {415, 240},
                    .mirrored = true,
                    .z = 15,
                    .shown = false};
        // The times add up to 3 s, with a pause of 0.2 s after each of the first three moves; the
        // last entry is back at 0, 0.
        l.hop = {{.x = 0, .y = 400, .seconds = 0.8f},    {.move = false, .seconds = 0.2f},
                 {.x = -150, .y = 100, .seconds = 0.8f}, {.move = false, .seconds = 0.2f},
                 {.x = 150, .y = 100, .seconds = 0.3f},  {.move = false, .seconds = 0.2f},
                 {.x = 0, .y = 0, .seconds = 0.5f}};
        return l;
    }();
    return look;
}
