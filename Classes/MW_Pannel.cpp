#include "MW_Pannel.h"

#include "GameGlobals.h"
#include "QIRImage.h"

namespace {
const char* const kPanel = "Coustom_Pannel.png";
}  // namespace

MW_Pannel* MW_Pannel::create() { return engine::makeAutoreleased<MW_Pannel>(); }

engine::Scene* MW_Pannel::scene() { return engine::Scene::createWith(create()); }

MW_Pannel::~MW_Pannel() = default;

bool MW_Pannel::init() {
    if (!engine::Layer::init()) return false;
    pannel = QIRImage::imageAdd(this, kPanel, 384 * xFactor(), 131 * yFactor());
    pannel->applyScaleX(xFactor());
    pannel->applyScaleY(yFactor());
    return true;
}
