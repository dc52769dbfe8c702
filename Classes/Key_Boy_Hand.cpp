/*
 * Supplies the hand repair as one table of positions, pictures and sounds, which the header's
 * constructor passes to Clockwork_Glue.
 */
#include "Key_Boy_Hand.h"

#include "GameAssets.h"
#include "Zoom_Hand.h"

const ClockworkGlueLook& Key_Boy_Hand::look() {
    // The lambda runs on the first call only; later calls return the same table.
    static const ClockworkGlueLook look = [] {
        ClockworkGlueLook l;
        l.frame = {.glue = true, .opening = "Ohhhh i broke it.m4a", .later = {"Can you please fix it for me.m4a"}};
        l.part = ClockworkBoy::RightHand;
        l.snapAt = {352, 364};  // the glue goes onto the snap point itself
        l.arrow2 = {.file = GameAssets::kDropArrow,
                    .layer = 0,
                    .at = {476, 355},
                    .first = {486, 355},
                    .second = {466, 355},
                    .shown = false};
        l.snapSounds = {GameAssets::kClick, "Hand.m4a", "Its glue time.m4a"};
        // Stored without being called, so filling the table builds no scene.
        l.closeUp = &Zoom_Hand::scene;
        return l;
    }();
    return look;
}
