#pragma once
// The broken giraffe teddy on the shop counter: the teddy figure over the giraffe's table, with
// one of four faults (cut, ear, eye, stickers). It hears no keys.
#include "Taddy_Character.h"

class TaddyGiraffe_Character : public SceneOf<TaddyGiraffe_Character, Taddy_Character> {
public:
    static const TaddyCharacterTable& giraffeTable();

    TaddyGiraffe_Character() : SceneOf(giraffeTable()) {}
    ~TaddyGiraffe_Character() override = default;

    // The giraffe's sticker fault is its fourth; it has no face, arm, leg or dirty look.
    void TStiker() { buildLook(4); }
    void TFaceout() = delete;
    void THand() = delete;
    void TLeg() = delete;
    void TClenning() = delete;
};
