#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

Scene* Scene::createWith(Node* layer) {
    Scene* s = create();
    if (s && layer) s->addChild(layer);
    return s;
}

bool Scene::init() {
    ignoreAnchor_ = true;
    // Scale and rotation turn about the middle of the top edge, so a scene shrunk in
    // height stays flush with the top of the window.
    anchor_ = Vec2(0.5f, 1.0f);
    setContentSize(Director::instance().getWinSize());
    return true;
}

std::string Scene::traceName() const {
    if (!children_.empty()) return children_.front()->className();
    return className();
}

}  // namespace engine
