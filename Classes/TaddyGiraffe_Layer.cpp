/*
 * Supplies the repaired giraffe's figure with its body and two sticker points.
 */
#include "TaddyGiraffe_Layer.h"

#include "TaddyGiraffe_Body.h"

const TaddyRepairedTable& TaddyGiraffe_Layer::giraffeTable() {
    static const TaddyRepairedTable table{&TaddyGiraffe_Body::body(), {250, 761}, {430, 313}, {}, 0};
    return table;
}
