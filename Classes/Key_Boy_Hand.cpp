#include "Key_Boy_Hand.h"

#include "GameAssets.h"
#include "Zoom_Hand.h"

const ClockworkGlueLook& Key_Boy_Hand::look() {
    static const ClockworkGlueLook look = [] {
        ClockworkGlueLook l;
        l.frame = {true, "Ohhhh i broke it.m4a", {"Can you please fix it for me.m4a"}};
        l.part = ClockworkBoy::RightHand;
        l.snapAt = {352, 364};  // the glue goes onto the snap point itself
        l.arrow2 = {GameAssets::kDropArrow, 0, {476, 355}, {486, 355}, {466, 355}, false, 0, false};
        l.snapSounds = {GameAssets::kClick, "Hand.m4a", "Its glue time.m4a"};
        l.closeUp = &Zoom_Hand::scene;
        return l;
    }();
    return look;
}
