#pragma once
// The repaired teddy bear on the counter, the figure the returning customer takes away: the
// whole bear, the stitch line after an ear repair and the two chosen stickers after a sticker
// repair. The other teddy kinds are the same figure over a table of their own.
#include <vector>

#include "Taddy_Body.h"
#include "XTLayer.h"

struct TaddyRepairedTable {
    const Taddy_Body* body = nullptr;
    TaddyPoint sticker1, sticker2;  // the two torn spots of the sticker repair
    TaddyPicture line;              // the stitch line (no file: the kind has none)
    int lineFault = 0;              // the RANDOM_TADDY that shows it
};

class Taddy_Layer : public XTLayer {
public:
    static Taddy_Layer* create();
    static const TaddyRepairedTable& bearTable();

    explicit Taddy_Layer(const TaddyRepairedTable& table = bearTable()) : table_(table) {}
    ~Taddy_Layer() override = default;
    bool init() override;

    // Shows both stickers with the pictures of stiker_1 and stiker_2 as they stand now.
    void StikerShow();

    const std::vector<QIRImage*>& parts() const { return parts_; }
    QIRImage* firstSticker() const { return sticker1_; }
    QIRImage* secondSticker() const { return sticker2_; }
    QIRImage* stitchLine() const { return line_; }

private:
    const TaddyRepairedTable& table_;
    engine::Layer* partsLayer_ = nullptr;
    std::vector<QIRImage*> parts_;
    QIRImage* sticker1_ = nullptr;
    QIRImage* sticker2_ = nullptr;
    QIRImage* line_ = nullptr;
};
