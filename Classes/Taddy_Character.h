#pragma once
// The broken teddy bear on the shop counter: the whole bear from its part pictures with one of
// seven faults showing, chosen by RANDOM_TADDY; it reports the fault in TOY_RANDOM_DIGIT. The
// other teddy kinds are the same figure over a table of their own (body and looks).
#include <vector>

#include "Taddy_Body.h"
#include "engine/event.h"
#include "engine/layer.h"
#include "engine/scene.h"

// One look of the figure: the fault it reports, the rows it hides, the pictures it adds.
using TaddyLook = FigureLook;

// Everything a broken figure of one teddy kind draws.
struct TaddyCharacterTable {
    const Taddy_Body* body = nullptr;
    std::vector<TaddyLook> looks;  // by RANDOM_TADDY, from 1
    TaddyLook cleaning;            // the dirty look no fault leads to
    bool logsBackKey = true;       // a keyboard listener that only logs "Back Key Click"
    bool logsLevel = false;        // "LEVEL=%d" before it builds its look
};

class Taddy_Character : public engine::Layer {
public:
    static Taddy_Character* create();
    static engine::Scene* scene();
    static const TaddyCharacterTable& bearTable();

    explicit Taddy_Character(const TaddyCharacterTable& table = bearTable()) : table_(table) {}
    ~Taddy_Character() override = default;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;
    virtual void xtTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void xtTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void xtTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // Builds the look of RANDOM_TADDY and writes its fault to TOY_RANDOM_DIGIT; any other
    // value builds nothing and leaves TOY_RANDOM_DIGIT alone.
    void RandomLoad();
    void TCut() { buildLook(1); }
    void TEar() { buildLook(2); }
    void TEYe() { buildLook(3); }
    void TFaceout() { buildLook(4); }
    void THand() { buildLook(5); }
    void TLeg() { buildLook(6); }
    void TStiker() { buildLook(7); }
    void TClenning() { build(table_.cleaning); }

    // The part sprites, by row of the body table (empty until a look is built).
    const std::vector<QIRImage*>& parts() const { return parts_; }
    engine::Layer* partsLayer() const { return partsLayer_; }
    const engine::Vec2& lastTouchPoint() const { return touchPoint_; }

protected:
    void buildLook(int fault);

private:
    bool build(const TaddyLook& look);
    void storeTouch(const std::vector<engine::Touch*>& touches);

    const TaddyCharacterTable& table_;
    engine::KeyboardListener* keyListener_ = nullptr;
    engine::Vec2 touchPoint_;
    engine::Layer* partsLayer_ = nullptr;
    std::vector<QIRImage*> parts_;
};
