/*
 * Supplies the settings for the boy's winding scene; the table is built by a lambda the first time
 * look() runs, and later calls return a reference to that same static object.
 */
#include "Key_Boy_Key.h"

#include "GameAssets.h"

const ClockworkWindingLook& Key_Boy_Key::look() {
    static const ClockworkWindingLook look = [] {
        ClockworkWindingLook l;
        l.frame = {.glue = false, .opening = nullptr};  // the boy's scene opens in silence
        l.keyHole = {430, 324};
        l.inserted = {520, 344};
        l.insertedZ = -1;  // in his back, behind his parts
        // The three values carry on down from the 520 of the inserted position, in steps of 20, 30
        // and 20.
        l.turns[0] = 500;
        l.turns[1] = 470;
        l.turns[2] = 450;
        l.arrow1 = {
            .file = GameAssets::kPickArrow, .layer = 0, .at = {384, 200}, .first = {384, 190}, .second = {384, 210}};
        l.arrow2 = {.file = GameAssets::kDropArrow,
                    .layer = 0,
                    .at = {370, 350},
                    .first = {380, 350},
                    .second = {360, 350},
                    .mirrored = true,
                    .shown = false};
        // The times add up to 2.5 s; entries with move false carry a time and no position.
        l.hop = {{.x = 0, .y = 400, .seconds = 0.8f},    {.move = false, .seconds = 0.2f},
                 {.x = -150, .y = 100, .seconds = 0.8f}, {.x = 150, .y = 100, .seconds = 0.3f},
                 {.move = false, .seconds = 0.1f},       {.x = 0, .y = 0, .seconds = 0.3f}};
        return l;
    }();
    return look;
}
