/*
 * Builds a close-up in a fixed order: base layer, loupe, the derived class's pictures, then the
 * listeners. A picture that add() cannot make only clears built_, and init() returns that flag at
 * the end, so buildScene() need not check each one.
 */
#include "CloseUpFrame.h"

#include <type_traits>

#include "GameGlobals.h"
#include "QIRImage.h"
#include "XTLayer.h"
#include "demoClass.h"
#include "engine/director.h"

template <class Base>
bool CloseUpFrame<Base>::init() {
    if (!Base::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    if constexpr (std::is_base_of_v<XTLayer, Base>) this->setTouchEnabled(true);  // feeds the gesture recogniser only
    const LoupePicture magnified = subject();
    if (!Loupe::build(this, Loupe::standard(magnified), &loupe_)) return false;
    if (magnified.file && loupe_.size() > 3) subject_ = loupe_[3];
    if (!buildScene()) return false;
    this->listen(true);
    return built_;
}

template <class Base>
QIRImage* CloseUpFrame<Base>::add(const char* file, float x, float y, float k) {
    QIRImage* s = file ? SceneKit::meanScaled(this, file, x, y, k) : nullptr;
    if (!s) built_ = false;
    return s;
}

template <class Base>
void CloseUpFrame<Base>::popBack() {
    // A second call must not get through, as it would pop the repair scene beneath as well.
    if (popped_) return;
    popped_ = true;
    leave();
}

template <class Base>
void CloseUpFrame<Base>::leave() {
    engine::Director::instance().popScene();
    BACK_CUT = 100;
}

// The template's bodies are in this .cpp, so a close-up over another base needs its own line here.
template class CloseUpFrame<engine::Layer>;
template class CloseUpFrame<XTLayer>;
