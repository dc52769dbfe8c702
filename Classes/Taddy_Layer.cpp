/*
 * Builds the repaired figure once in init, from a table and the current global choices. Both
 * stickers are created hidden, and StikerShow reveals them later; whether the stitch line shows is
 * settled in init from RANDOM_TADDY.
 */
#include "Taddy_Layer.h"

#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/log.h"

namespace {
std::string stickerFile(int number) { return engine::format("Sticker_%d.png", number); }
}  // namespace

const TaddyRepairedTable& Taddy_Layer::bearTable() {
    static const TaddyRepairedTable table{&Taddy_Body::bear(), {291, 761}, {367, 313}, {"Line.png", 237, 708}, 2};
    return table;
}

Taddy_Layer* Taddy_Layer::create() { return engine::makeAutoreleased<Taddy_Layer>(); }

bool Taddy_Layer::init() {
    if (!XTLayer::init()) return false;
    partsLayer_ = engine::Layer::create();
    if (!partsLayer_ || !table_.body) return false;
    addChild(partsLayer_, 10);
    if (!table_.body->build(partsLayer_, parts_)) return false;
    sticker1_ = SceneKit::stretched(partsLayer_, stickerFile(stiker_1), table_.sticker1.x, table_.sticker1.y);
    sticker2_ = SceneKit::stretched(partsLayer_, stickerFile(stiker_2), table_.sticker2.x, table_.sticker2.y);
    if (!sticker1_ || !sticker2_) return false;
    sticker1_->setVisible(false);
    sticker2_->setVisible(false);
    // A table without a line file is complete here, and line_ stays null.
    if (!table_.line.file) return true;
    line_ = SceneKit::stretched(partsLayer_, table_.line.file, table_.line.x, table_.line.y);
    if (!line_) return false;
    line_->setVisible(RANDOM_TADDY == table_.lineFault);
    return true;
}

void Taddy_Layer::StikerShow() {
    if (!sticker1_ || !sticker2_) return;
    sticker1_->setVisible(true);
    sticker2_->setVisible(true);
    // The choice may have changed since init loaded the pictures, so the files are set again.
    sticker1_->imageChange(stickerFile(stiker_1));
    sticker2_->imageChange(stickerFile(stiker_2));
}
