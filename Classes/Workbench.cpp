/*
 * Builds the shared backdrop list and sets the shared sparkles; with no cupboard and trays at 257
 * and 511 it gives four pictures.
 */
#include "Workbench.h"

#include "GameAssets.h"

using namespace GameAssets;

std::vector<RoomPicture> workbench(bool cupboard, int trayLayer, const std::vector<float>& trays) {
    std::vector<RoomPicture> room{{kWorkshop, 384, 512}};
    if (cupboard) room.insert(room.end(), {{kWorkshopCupboard, 77, 636}, {kWorkshopShelf, 636, 909}});
    room.push_back({.file = kWorkshopPanel, .x = 384, .y = 131, .layer = trayLayer});
    for (float x : trays) room.push_back({.file = kWorkshopTray, .x = x, .y = 70, .layer = trayLayer});
    return room;
}

void workbenchSparkles(RepairLook& look) {
    // Replaces the whole step, while the finish below keeps its other fields.
    look.step = {.file = kSparkle, .sound = kSparkleSound};
    look.finish.sound = kSparkleSound;
    look.finish.burst = kClosingSparkle;
}
