/*
 * Describes the seven-piece dog as a table for the shared frame; no piece has a group, so each one
 * fits only its own target.
 */
#include "MiniGame_Dog_H.h"

#include "MiniGame_Pig_H.h"
#include "SceneKit.h"

namespace {
// The frame keeps a reference to this table, not a copy, so the table must outlive the puzzle,
// which namespace scope ensures. During the opening piece 7 is drawn last and lies on top; the
// first snap applies these z values and brings piece 1 to the front with 10.
const PuzzleTable kDog{
    .picture = 8,
    .pieces =
        {
            {.scale = kPerAxis, .start = {553, 179}, .wiggle = +1, .target = {434, 567}, .z = 10, .group = kNoGroup},
            {.scale = kPerAxis, .start = {204, 180}, .wiggle = +1, .target = {318, 677}, .z = 5, .group = kNoGroup},
            {.scale = kPerAxis, .start = {550, 799}, .wiggle = +1, .target = {281, 430}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {98, 631}, .wiggle = +1, .target = {414, 483}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {136, 414}, .wiggle = +1, .target = {383, 566}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {664, 395}, .wiggle = +1, .target = {418, 355}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {76, 901}, .wiggle = +1, .target = {555, 414}, .z = 4, .group = kNoGroup},
        },
    .voice = "Dog.m4a",
    .voiceLoops = true,
    .stopSoundDelay = 1.5f,
    .successor = &MiniGame_Pig_H::scene,
    .logsBuild = true,
};
}  // namespace

MiniGame_Dog_H::MiniGame_Dog_H() : MiniGame_Frame_H(kDog) {}
engine::Scene* MiniGame_Dog_H::scene() { return SceneKit::sceneOf<MiniGame_Dog_H>(); }
MiniGame_Dog_H* MiniGame_Dog_H::create() { return engine::makeAutoreleased<MiniGame_Dog_H>(); }
