#pragma once
// The workbench the teddies' and the clockwork toys' repair scenes stand at, and the sparkles
// they share: one place for both families' room and bursts.
#include <vector>

#include "RepairFrame.h"

// Back to front: the back wall, the cupboard and the shelf when asked for, then the panel and a
// tray at each x, both in `trayLayer` (-1: the scene layer).
std::vector<RoomPicture> workbench(bool cupboard, int trayLayer, const std::vector<float>& trays);

// A sparkle at each finished step, and the closing burst with the same sound.
void workbenchSparkles(RepairLook& look);
