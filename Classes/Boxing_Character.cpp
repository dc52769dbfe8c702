#include "Boxing_Character.h"

#include "Boxing_View3_SD.h"
#include "GameGlobals.h"

Boxing_Character* Boxing_Character::create() { return engine::makeAutoreleased<Boxing_Character>(); }

bool Boxing_Character::init() {
    if (!XTLayer::init()) return false;
    // 3 is the only variant the counter brings: the blue box with the glove on its spring.
    if (boxing_int == 3) {
        Boxing_View3_SD::addBoxPicture(this, Boxing_View3_SD::kBoxFront);
        Boxing_View3_SD::addBoxPicture(this, Boxing_View3_SD::kBoxBack);
    }
    return true;
}
