#pragma once
// The back wall of the shop behind the counter: the room, a cupboard of twelve toys on the left
// and a shelf of toys on the right. Every 2 seconds one toy, drawn at random, hops in place.
#include "XTLayer.h"
#include "engine/scene.h"

class QIRImage;
class QIRLayer;

class MW_Background : public XTLayer {
public:
    static constexpr int kCupboardToys = 12;
    static constexpr int kShelfToys = 6;

    static MW_Background* create();
    static engine::Scene* scene();
    ~MW_Background() override;
    bool init() override;

    void RandomToyVibrate(float dt);

    // The number drawn by the last hop tick: 1 to 12 a cupboard toy, 13 to 17 a shelf toy,
    // 18 none.
    int lastDraw() const { return lastHop; }
    // The toy a draw makes hop; null for a draw that hops nothing.
    QIRImage* toyForDraw(int draw) const;

private:
    void buildCupboard();
    void buildShelf();

    QIRLayer* cupboardLayer = nullptr;
    QIRLayer* shelfLayer = nullptr;
    QIRImage* background = nullptr;
    QIRImage* shelf = nullptr;
    QIRImage* cupboard = nullptr;
    QIRImage* cupboardToys[kCupboardToys] = {};
    QIRImage* shelfToys[kShelfToys] = {};  // the sixth ("Shelf_Item6.png") never hops
    int lastHop = 0;
};
