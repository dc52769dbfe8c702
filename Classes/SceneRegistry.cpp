/*
 * Maps scene class names to functions that build them, and opens a scene by name with the stack
 * shaped to suit its role. The table in entries() is the single source: find() searches it,
 * names() lists it, and open() takes the builder and role from the row that find() answers. The
 * role decides between two paths: repairs and close-ups are pushed over a HomeScreen, the rest
 * replace the bottom scene. The new scene is built before the stack is touched, so a failed build
 * leaves the player where they were.
 */
#include "SceneRegistry.h"

#include "Boxing_View3_SD.h"
#include "CarPhase1_H.h"
#include "CarPhase4_H.h"
#include "CarPhase5_H.h"
#include "Coustom.h"
#include "ExitPopup.h"
#include "HomeScreen.h"
#include "Key_Boy_Ear.h"
#include "Key_Boy_Eye.h"
#include "Key_Boy_Hand.h"
#include "Key_Boy_Key.h"
#include "Key_Boy_Leg.h"
#include "Key_Specship_BrokenGlass.h"
#include "Key_Specship_Hammer.h"
#include "Key_Specship_Key.h"
#include "Key_Specship_Light.h"
#include "LevelScreen.h"
#include "MainScreen.h"
#include "MiniGame_Bus_H.h"
#include "MiniGame_Car1_H.h"
#include "MiniGame_Car2_H.h"
#include "MiniGame_Dog_H.h"
#include "MiniGame_GI_Joe1_H.h"
#include "MiniGame_GI_Joe2_H.h"
#include "MiniGame_Pig_H.h"
#include "MiniGame_Robot1_H.h"
#include "MiniGame_Robot2_H.h"
#include "MiniGame_Robot3_H.h"
#include "MiniGame_Robot4_H.h"
#include "MiniGame_Robot5_H.h"
#include "MiniGame_TeddyBear_H.h"
#include "MiniGame_TeddyFox_H.h"
#include "MiniGame_TeddyPanda_H.h"
#include "MiniGame_Tractor_H.h"
#include "MiniGame_Train_H.h"
#include "SplashScreen.h"
#include "Robot_Battery_View_H.h"
#include "Robot_DentView_H.h"
#include "Robot_Ear_View_H.h"
#include "Robot_Leg_View_H.h"
#include "Stichise_Zoom.h"
#include "Stichise_Zoom_Stiker.h"
#include "TaddyFox_Cut.h"
#include "TaddyFox_Ear.h"
#include "TaddyFox_Eye.h"
#include "TaddyFox_Faceout.h"
#include "TaddyFox_Leg.h"
#include "TaddyFox_Stiker.h"
#include "TaddyFox_hand.h"
#include "TaddyGiraffe_Cut.h"
#include "TaddyGiraffe_Ear.h"
#include "TaddyGiraffe_Eye.h"
#include "TaddyGiraffe_Sticker.h"
#include "TaddyPanda_Cut.h"
#include "TaddyPanda_Ear.h"
#include "TaddyPanda_Eye.h"
#include "TaddyPanda_Facecut.h"
#include "TaddyPanda_Leg.h"
#include "TaddyPanda_Sticker.h"
#include "TaddyPanda_hand.h"
#include "Taddy_Cut.h"
#include "Taddy_Ear.h"
#include "Taddy_Eye.h"
#include "Taddy_Faceout.h"
#include "Taddy_Leg.h"
#include "Taddy_Stiker.h"
#include "Taddy_hand.h"
#include "Zoom_Ear.h"
#include "Zoom_Hand.h"
#include "Zoom_Leg.h"
#include "engine/director.h"

namespace {
using Role = SceneRegistry::Role;
}

// The table is built on the first call and kept until the program ends, so the reference, and the
// row pointers that find() hands out, stay valid. It is constant after that: new rows belong in
// the initializer.
const std::vector<SceneRegistry::Entry>& SceneRegistry::entries() {
    // Each row needs a plain function pointer that takes no arguments. A scene function of another
    // shape goes in through a lambda without captures, as the ExitPopup row does, because a lambda
    // with captures would not convert. The name is typed by hand beside the function, so the
    // compiler does not notice when the two disagree.
    static const std::vector<Entry> all = {
        {"HomeScreen", &HomeScreen::scene, Role::Hub},
        {"LevelScreen", &LevelScreen::scene, Role::Hub},
        {"Coustom", &Coustom::scene, Role::Counter},
        // The teddy family.
        {"Taddy_Cut", &Taddy_Cut::scene, Role::Repair},
        {"Taddy_Ear", &Taddy_Ear::scene, Role::Repair},
        {"Taddy_Eye", &Taddy_Eye::scene, Role::Repair},
        {"Taddy_Faceout", &Taddy_Faceout::scene, Role::Repair},
        {"Taddy_hand", &Taddy_hand::scene, Role::Repair},
        {"Taddy_Leg", &Taddy_Leg::scene, Role::Repair},
        {"Taddy_Stiker", &Taddy_Stiker::scene, Role::Repair},
        {"TaddyFox_Cut", &TaddyFox_Cut::scene, Role::Repair},
        {"TaddyFox_Ear", &TaddyFox_Ear::scene, Role::Repair},
        {"TaddyFox_Eye", &TaddyFox_Eye::scene, Role::Repair},
        {"TaddyFox_Faceout", &TaddyFox_Faceout::scene, Role::Repair},
        {"TaddyFox_hand", &TaddyFox_hand::scene, Role::Repair},
        {"TaddyFox_Leg", &TaddyFox_Leg::scene, Role::Repair},
        {"TaddyFox_Stiker", &TaddyFox_Stiker::scene, Role::Repair},
        {"TaddyGiraffe_Cut", &TaddyGiraffe_Cut::scene, Role::Repair},
        {"TaddyGiraffe_Ear", &TaddyGiraffe_Ear::scene, Role::Repair},
        {"TaddyGiraffe_Eye", &TaddyGiraffe_Eye::scene, Role::Repair},
        {"TaddyGiraffe_Sticker", &TaddyGiraffe_Sticker::scene, Role::Repair},
        {"TaddyPanda_Cut", &TaddyPanda_Cut::scene, Role::Repair},
        {"TaddyPanda_Ear", &TaddyPanda_Ear::scene, Role::Repair},
        {"TaddyPanda_Eye", &TaddyPanda_Eye::scene, Role::Repair},
        {"TaddyPanda_Sticker", &TaddyPanda_Sticker::scene, Role::Repair},
        {"TaddyPanda_Facecut", &TaddyPanda_Facecut::scene, Role::Repair},
        {"TaddyPanda_hand", &TaddyPanda_hand::scene, Role::Repair},
        {"TaddyPanda_Leg", &TaddyPanda_Leg::scene, Role::Repair},
        {"Stichise_Zoom", &Stichise_Zoom::scene, Role::CloseUp},
        // The robot.
        {"Robot_Battery_View_H", &Robot_Battery_View_H::scene, Role::Repair},
        {"Robot_Leg_View_H", &Robot_Leg_View_H::scene, Role::Repair},
        {"Robot_Ear_View_H", &Robot_Ear_View_H::scene, Role::Repair},
        {"Robot_DentView_H", &Robot_DentView_H::scene, Role::Repair},
        {"Stichise_Zoom_Stiker", &Stichise_Zoom_Stiker::scene, Role::CloseUp},
        // The clockwork boy, the clockwork spaceship and the spring box.
        {"Key_Boy_Ear", &Key_Boy_Ear::scene, Role::Repair},
        {"Key_Boy_Eye", &Key_Boy_Eye::scene, Role::Repair},
        {"Key_Boy_Hand", &Key_Boy_Hand::scene, Role::Repair},
        {"Key_Boy_Key", &Key_Boy_Key::scene, Role::Repair},
        {"Key_Boy_Leg", &Key_Boy_Leg::scene, Role::Repair},
        {"Zoom_Ear", &Zoom_Ear::scene, Role::CloseUp},
        {"Zoom_Hand", &Zoom_Hand::scene, Role::CloseUp},
        {"Zoom_Leg", &Zoom_Leg::scene, Role::CloseUp},
        {"Key_Specship_BrokenGlass", &Key_Specship_BrokenGlass::scene, Role::Repair},
        {"Key_Specship_Hammer", &Key_Specship_Hammer::scene, Role::Repair},
        {"Key_Specship_Key", &Key_Specship_Key::scene, Role::Repair},
        {"Key_Specship_Light", &Key_Specship_Light::scene, Role::Repair},
        {"Boxing_View3_SD", &Boxing_View3_SD::scene, Role::Repair},
        // The car.
        {"CarPhase1_H", &CarPhase1_H::scene, Role::Repair},
        {"CarPhase4_H", &CarPhase4_H::scene, Role::Repair},
        {"CarPhase5_H", &CarPhase5_H::scene, Role::Repair},
        // The ring of shape puzzles.
        {"MiniGame_Bus_H", &MiniGame_Bus_H::scene, Role::Puzzle},
        {"MiniGame_Car1_H", &MiniGame_Car1_H::scene, Role::Puzzle},
        {"MiniGame_Car2_H", &MiniGame_Car2_H::scene, Role::Puzzle},
        {"MiniGame_Tractor_H", &MiniGame_Tractor_H::scene, Role::Puzzle},
        {"MiniGame_Train_H", &MiniGame_Train_H::scene, Role::Puzzle},
        {"MiniGame_GI_Joe1_H", &MiniGame_GI_Joe1_H::scene, Role::Puzzle},
        {"MiniGame_GI_Joe2_H", &MiniGame_GI_Joe2_H::scene, Role::Puzzle},
        {"MiniGame_Dog_H", &MiniGame_Dog_H::scene, Role::Puzzle},
        {"MiniGame_Pig_H", &MiniGame_Pig_H::scene, Role::Puzzle},
        {"MiniGame_Robot1_H", &MiniGame_Robot1_H::scene, Role::Puzzle},
        {"MiniGame_Robot2_H", &MiniGame_Robot2_H::scene, Role::Puzzle},
        {"MiniGame_Robot3_H", &MiniGame_Robot3_H::scene, Role::Puzzle},
        {"MiniGame_Robot4_H", &MiniGame_Robot4_H::scene, Role::Puzzle},
        {"MiniGame_Robot5_H", &MiniGame_Robot5_H::scene, Role::Puzzle},
        {"MiniGame_TeddyBear_H", &MiniGame_TeddyBear_H::scene, Role::Puzzle},
        {"MiniGame_TeddyFox_H", &MiniGame_TeddyFox_H::scene, Role::Puzzle},
        {"MiniGame_TeddyPanda_H", &MiniGame_TeddyPanda_H::scene, Role::Puzzle},
        // Screens that exist but that nothing in the running game opens.
        {"SplashScreen", &SplashScreen::createScene, Role::Unreached},
        {"MainScreen", &MainScreen::createScene, Role::Unreached},
        {"ExitPopup", [] { return ExitPopup::scene(); }, Role::Unreached},
    };
    return all;
}

// Compares the text of the names exactly, case included: "Taddy_hand" is found and "Taddy_Hand" is
// not. Should two rows share a name, the earlier one wins and the later can't be reached by name.
// An unknown or empty name gives null.
const SceneRegistry::Entry* SceneRegistry::find(const std::string& name) {
    for (const Entry& e : entries())
        if (name == e.name) return &e;
    return nullptr;
}

// Follows the table's order, so the text starts "HomeScreen, LevelScreen, Coustom".
std::string SceneRegistry::names() {
    std::string out;
    // The separator goes before each name but the first, which leaves no trailing comma. The
    // conversion to std::string is what makes the + legal, since two C strings can't be added.
    for (const Entry& e : entries()) out += (out.empty() ? "" : ", ") + std::string(e.name);
    return out;
}

// The answer is a string literal, so callers may keep the pointer and must not free it.
const char* SceneRegistry::roleName(Role role) {
    // There is no default on purpose of the check it allows: a compiler that warns about unhandled
    // enum values will point here when a role is added.
    switch (role) {
        case Role::Hub: return "hub";
        case Role::Counter: return "counter";
        case Role::Repair: return "repair";
        case Role::CloseUp: return "close-up";
        case Role::Puzzle: return "puzzle";
        case Role::Unreached: return "unreached";
    }
    // Reached just by a value outside the enum, such as one cast from a number; callers still get
    // a printable string.
    return "";
}

// False means one thing, that the name is not in the table. A known scene whose builder gives null
// still answers true, so the result can't be used to tell whether the screen changed.
bool SceneRegistry::open(const std::string& name) {
    const Entry* e = find(name);
    if (!e) return false;
    // Built ahead of any stack change, so the early return below leaves the current scene running.
    engine::Scene* scene = e->make();
    if (!scene) return true;  // a scene that cannot build has logged why
    engine::Director& director = engine::Director::instance();
    // With one scene on the stack there is nothing to cut back, and the replace below deals with
    // that scene.
    if (director.stackSize() > 1) director.popToRootScene();
    if (e->role == Role::Repair || e->role == Role::CloseUp) {
        // Over the title, so that its end has somewhere to go back to.
        engine::Scene* bottom = director.getNextScene();
        // A HomeScreen already at the bottom is kept as it is instead of being rebuilt. With
        // LevelScreen at the bottom, opening "Taddy_Ear" swaps in a HomeScreen first, and the
        // stack ends as HomeScreen, then Taddy_Ear.
        if (!bottom || bottom->traceName() != "HomeScreen") director.replaceScene(HomeScreen::scene());
        director.pushScene(scene);
    } else {
        // Hubs, the counter, puzzles and unreached screens end up alone on the stack:
        // "MiniGame_Bus_H" leaves itself and nothing to go back to.
        director.replaceScene(scene);
    }
    return true;
}
