#pragma once
// The asset names that several scenes of the game use; each stands here once. Names that one scene
// or one table uses stand beside that code.
namespace GameAssets {
inline constexpr const char* kClick = "Button.m4a";                // every button and grab
inline constexpr const char* kHiddenMark = "Icon-Small.png";       // an invisible target or hit point
inline constexpr const char* kLevelButton = "Vr_Setting_menu.png"; // the way back to the chooser
inline constexpr const char* kWorkshop = "main_Background.png";   // the shop's back wall
// The workbench of the teddy's and the clockwork toys' repairs, beside the back wall.
inline constexpr const char* kWorkshopCupboard = "Zoom_Cupboard.png";
inline constexpr const char* kWorkshopShelf = "Zoom_Shelf.png";
inline constexpr const char* kWorkshopPanel = "Zoom_Pannel.png";
inline constexpr const char* kWorkshopTray = "box_cleanning.png";
inline constexpr const char* kClosingSparkle = "my_partical.plist";  // their celebration, with kSparkleSound
inline constexpr const char* kSparkle = "dogIsClean.plist";        // a finished step of the teddy's and close-ups
inline constexpr const char* kSparkleSound = "partical-2.m4a";
inline constexpr const char* kStepBurst = "One_Part_Complete.plist";  // a finished step or placed piece
inline constexpr const char* kConfettiSound = "Partical_3.m4a";
inline constexpr const char* kPickArrow = "Hint_1_Arrow.png";    // points at what to pick up
inline constexpr const char* kDropArrow = "Hint_2_Arrow.png";    // points at where it goes
inline constexpr const char* kNeedleUp = "Needle_UP.m4a";
inline constexpr const char* kNeedleDown = "Needle_down.m4a";
}  // namespace GameAssets
