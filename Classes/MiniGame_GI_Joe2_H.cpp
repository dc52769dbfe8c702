/*
 * Describes a seven-piece puzzle in a constant table and replaces the base's start of the
 * celebration with a timed chain. startCelebration schedules Final_Sound, which plays one clip and
 * schedules Gun_Sound, which plays another and schedules the base's Final_Particle. Each step arms
 * only the next one, so the order is fixed and the delays add up.
 */
#include "MiniGame_GI_Joe2_H.h"

#include "MiniGame_Dog_H.h"
#include "SceneKit.h"

namespace {
const char* const kVoiceClip = "Gun man_ VOcal.m4a";
const char* const kGunShot = "Gun man_ SFX.m4a";
const float kVoiceAfter = 0.1f;          // after the completing lift
const float kShotAfter = 0.3f;           // after the voice clip
const float kCelebrationAfter = 0.8f;    // after the shot

// No voice is set, so that field keeps its default; the methods below play the clips themselves.
const PuzzleTable kGI_Joe2{
    .picture = 7,
    .pieces =
        {
            {.scale = kPerAxis, .start = {141, 435}, .wiggle = +1, .target = {389, 746}, .z = 1, .group = kNoGroup},
            {.scale = kPerAxis, .start = {164, 767}, .wiggle = +1, .target = {507, 330}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {605, 151}, .wiggle = +1, .target = {258, 529}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {176, 151}, .wiggle = +1, .target = {513, 511}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {587, 756}, .wiggle = +1, .target = {387, 575}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {422, 97}, .wiggle = +1, .target = {387, 231}, .z = 5, .group = kNoGroup},
            {.scale = kPerAxis, .start = {694, 574}, .wiggle = +1, .target = {390, 496}, .z = 4, .group = kNoGroup},
        },
    .successor = &MiniGame_Dog_H::scene,
    .logsBuild = true,
    .logsLayerPoint = true,
};
}  // namespace

MiniGame_GI_Joe2_H::MiniGame_GI_Joe2_H() : MiniGame_Frame_H(kGI_Joe2) {}
engine::Scene* MiniGame_GI_Joe2_H::scene() { return SceneKit::sceneOf<MiniGame_GI_Joe2_H>(); }
MiniGame_GI_Joe2_H* MiniGame_GI_Joe2_H::create() { return engine::makeAutoreleased<MiniGame_GI_Joe2_H>(); }

// The base version is not called. Final_Particle is reached from here through the two sound steps,
// so a step that stops scheduling its follower also drops the celebration.
void MiniGame_GI_Joe2_H::startCelebration() {
    QIRTimer::QIRScheduleOnce(this, &MiniGame_GI_Joe2_H::Final_Sound, kVoiceAfter);
}

void MiniGame_GI_Joe2_H::Final_Sound(float) {
    QIRSound::playEffect(kVoiceClip);
    QIRTimer::QIRScheduleOnce(this, &MiniGame_GI_Joe2_H::Gun_Sound, kShotAfter);
}

// Runs about 0.4 s after startCelebration: 0.1 s to the voice clip, then 0.3 s more.
void MiniGame_GI_Joe2_H::Gun_Sound(float) {
    QIRSound::playEffect(kGunShot);
    // The cast gives the target the same class as the member pointer, which names Final_Particle
    // through the base.
    QIRTimer::QIRScheduleOnce(static_cast<MiniGame_Frame_H*>(this), &MiniGame_Frame_H::Final_Particle,
                              kCelebrationAfter);
}
