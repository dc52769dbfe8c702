/*
 * Supplies the repaired panda's figure with its body and two sticker points.
 */
#include "TaddyPanda_Layer.h"

#include "TaddyPanda_Body.h"

const TaddyRepairedTable& TaddyPanda_Layer::pandaTable() {
    static const TaddyRepairedTable table{&TaddyPanda_Body::body(), {228, 226}, {365, 377}, {}, 0};
    return table;
}
