#include "MiniGame_GI_Joe2_H.h"

#include "MiniGame_Dog_H.h"
#include "SceneKit.h"

namespace {
const char* const kVoiceClip = "Gun man_ VOcal.m4a";
const char* const kGunShot = "Gun man_ SFX.m4a";
const float kVoiceAfter = 0.1f;          // after the completing lift
const float kShotAfter = 0.3f;           // after the voice clip
const float kCelebrationAfter = 0.8f;    // after the shot

const PuzzleTable kGI_Joe2{
    .picture = 7,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {141, 435}, +1, {389, 746}, 1, kNoGroup},
         {kPerAxis, {164, 767}, +1, {507, 330}, 3, kNoGroup},
         {kPerAxis, {605, 151}, +1, {258, 529}, 2, kNoGroup},
         {kPerAxis, {176, 151}, +1, {513, 511}, 2, kNoGroup},
         {kPerAxis, {587, 756}, +1, {387, 575}, 3, kNoGroup},
         {kPerAxis, {422, 97}, +1, {387, 231}, 5, kNoGroup},
         {kPerAxis, {694, 574}, +1, {390, 496}, 4, kNoGroup},
        },
    .successor = &MiniGame_Dog_H::scene,
    .logsBuild = true,
    .logsLayerPoint = true,
};
}  // namespace

MiniGame_GI_Joe2_H::MiniGame_GI_Joe2_H() : MiniGame_Frame_H(kGI_Joe2) {}
engine::Scene* MiniGame_GI_Joe2_H::scene() { return SceneKit::sceneOf<MiniGame_GI_Joe2_H>(); }
MiniGame_GI_Joe2_H* MiniGame_GI_Joe2_H::create() { return engine::makeAutoreleased<MiniGame_GI_Joe2_H>(); }

void MiniGame_GI_Joe2_H::startCelebration() {
    QIRTimer::QIRScheduleOnce(this, &MiniGame_GI_Joe2_H::Final_Sound, kVoiceAfter);
}

void MiniGame_GI_Joe2_H::Final_Sound(float) {
    QIRSound::playEffect(kVoiceClip);
    QIRTimer::QIRScheduleOnce(this, &MiniGame_GI_Joe2_H::Gun_Sound, kShotAfter);
}

void MiniGame_GI_Joe2_H::Gun_Sound(float) {
    QIRSound::playEffect(kGunShot);
    QIRTimer::QIRScheduleOnce(static_cast<MiniGame_Frame_H*>(this), &MiniGame_Frame_H::Final_Particle,
                              kCelebrationAfter);
}
