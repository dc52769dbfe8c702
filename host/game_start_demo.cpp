// Until the game's own start-up is built, the host runs this small engine scene.
#include "game_start.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace host {

// Builds a scene with a rocking box, a button and touch and key listeners, then hands it to the
// director; the callbacks log the input that reaches them.
void startGame() {
    using namespace engine;
    Director& d = Director::instance();
    // Positions below are in these units, so 384, 512 is the middle of 768 x 1024.
    d.setDesignResolution(768, 1024, ResolutionPolicy::ExactFit);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* box = Sprite::create("demo_box.png");
    box->setPosition(384, 512);
    layer->addChild(box);
    // The second turn undoes the first, so each two-second round ends at its starting angle and
    // repeating it adds no drift.
    box->runAction(RepeatForever::create(Sequence::of(RotateBy::create(1.0f, 30), RotateBy::create(1.0f, -30))));
    auto* item = MenuItemImage::create("demo_button.png", "demo_button.png", "", [](Ref*) {
        log("demo button");
        Audio::instance().playEffect("Button.m4a");
    });
    Menu* menu = Menu::createWithItems({item});
    menu->setPosition(384, 200);
    layer->addChild(menu);
    auto* touches = TouchOneByOneListener::create();
    touches->onTouchBegan = [](Touch* t, Event*) {
        log("touch %d at %.0f %.0f", t->getID(), t->getLocation().x, t->getLocation().y);
        // Claims the touch; on false, onTouchEnded would not be called for this finger.
        return true;
    };
    touches->onTouchEnded = [](Touch* t, Event*) { log("lift %d", t->getID()); };
    // Priority follows the scene graph: the menu, a child of this layer, is asked before it.
    d.eventDispatcher().addWithSceneGraphPriority(touches, layer);
    auto* keys = KeyboardListener::create();
    keys->onKeyReleased = [](int code, Event*) { log("key %d", code); };
    d.eventDispatcher().addWithSceneGraphPriority(keys, layer);
    d.runWithScene(scene);
}

}  // namespace host
