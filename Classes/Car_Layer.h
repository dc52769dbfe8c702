#pragma once
// The repaired car on the counter: the intact car of the visit's model (Car_Selection), complete
// when create() returns. The counter adds it hidden, shows it in place of the broken car after
// the tap and moves it away with the customer.
#include "Car_Body.h"
#include "engine/layer.h"

class Car_Layer : public engine::Layer {
public:
    static Car_Layer* create();
    ~Car_Layer() override = default;
    bool init() override;

    // Builds the intact car of Car_Selection into the layer itself; only init calls it.
    void RandomLoad();

    const CarSprites& sprites() const { return car; }

private:
    CarSprites car;
};
