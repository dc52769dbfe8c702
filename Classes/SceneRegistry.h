#pragma once
// Every scene the game can show, constructible by its class name: the host's --scene, the monkey
// and the tests open scenes through it. A new scene is one row in the table in SceneRegistry.cpp
// (its header included there): its class name as the trace shows it, its scene function and its
// role.
#include <string>
#include <vector>

#include "engine/scene.h"

class SceneRegistry {
public:
    // What a scene is to the game, which also says how the game opens it: repair scenes and
    // close-ups are pushed over the scene that opened them, every other scene replaces the one
    // before it.
    enum class Role { Hub, Counter, Repair, CloseUp, Puzzle, Unreached };

    struct Entry {
        const char* name = "";  // the class name of the scene's layer
        engine::Scene* (*make)() = nullptr;
        Role role = Role::Hub;
    };

    static const std::vector<Entry>& entries();
    static const Entry* find(const std::string& name);
    // The known names, comma-separated, for messages that list them.
    static std::string names();
    static const char* roleName(Role role);

    // Opens the scene alone, as the game would open it but without a transition: the stack is
    // cut back to its bottom scene, which the scene replaces; a repair scene or close-up is
    // pushed over the title instead. Answers whether the name is known.
    static bool open(const std::string& name);
};
