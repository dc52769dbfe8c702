#pragma once
// The ways out of a scene to the hub screens. The scenes, the counter and the repair kit leave
// through here and know nothing of the screens they leave for; the screens define these
// (LevelScreen.cpp, HomeScreen.cpp).
namespace Navigation {

// To the level chooser, left as the only scene so nothing piles up beneath it: every way back
// (a released key, a level button) comes here, and however many handlers answer in one tick the
// chooser is asked for once and the effects stop once.
void leaveForChooser();

// To the title, in place of the running scene.
void goHome();

}  // namespace Navigation
