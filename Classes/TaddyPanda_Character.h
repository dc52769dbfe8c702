#pragma once
// The broken panda teddy on the shop counter: the teddy figure over the panda's table, with one
// of seven faults (cut, ear, eye, stickers, face stuffing, hand, leg). It writes its level line
// before it builds, and logs the key releases it hears.
#include "Taddy_Character.h"

class TaddyPanda_Character : public SceneOf<TaddyPanda_Character, Taddy_Character> {
public:
    static const TaddyCharacterTable& pandaTable();

    TaddyPanda_Character() : SceneOf(pandaTable()) {}
    ~TaddyPanda_Character() override = default;

    // The panda numbers its faults in its own order: the stickers come fourth.
    void TStiker() { buildLook(4); }
    void TFaceout() { buildLook(5); }
    void THand() { buildLook(6); }
    void TLeg() { buildLook(7); }
    void TClenning() = delete;
};
