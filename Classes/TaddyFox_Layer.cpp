#include "TaddyFox_Layer.h"

#include "TaddyFox_Body.h"

const TaddyRepairedTable& TaddyFox_Layer::foxTable() {
    // The stickers sit on the two tears of the sticker fault; the fox has no stitch line.
    static const TaddyRepairedTable table{&TaddyFox_Body::whole(), {291, 700}, {367, 313}, {}, 0};
    return table;
}

TaddyFox_Layer* TaddyFox_Layer::create() { return engine::makeAutoreleased<TaddyFox_Layer>(); }
