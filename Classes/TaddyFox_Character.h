#pragma once
// The broken fox teddy on the shop counter: the fox's body with one of its seven faults, drawn
// by the teddy figure over the fox's table. It answers no key and takes no touch.
#include "Taddy_Character.h"

class TaddyFox_Character : public Taddy_Character {
public:
    static TaddyFox_Character* create();
    static engine::Scene* scene();
    static const TaddyCharacterTable& foxTable();

    TaddyFox_Character() : Taddy_Character(foxTable()) {}
    ~TaddyFox_Character() override = default;
};
