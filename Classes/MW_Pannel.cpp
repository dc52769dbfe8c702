/*
 * Builds a layer whose whole content is one picture, placed through SceneKit at (384, 131); a
 * failed base init returns before the picture is made.
 */
#include "MW_Pannel.h"

#include "GameGlobals.h"
#include "QIRImage.h"
#include "SceneKit.h"

namespace {
const char* const kPanel = "Coustom_Pannel.png";
}  // namespace

MW_Pannel* MW_Pannel::create() { return engine::makeAutoreleased<MW_Pannel>(); }

engine::Scene* MW_Pannel::scene() { return SceneKit::sceneOf<MW_Pannel>(); }

MW_Pannel::~MW_Pannel() = default;

bool MW_Pannel::init() {
    if (!engine::Layer::init()) return false;
    pannel = SceneKit::stretched(this, kPanel, 384, 131);
    return true;
}
