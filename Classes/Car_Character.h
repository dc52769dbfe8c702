#pragma once
// The broken car a customer carries to the counter, in the look of its fault (TOY_RANDOM_DIGIT):
// 1 dents (which of them: Car_dent_Random), 2 the left tyre missing, 3 a flat tyre (which:
// Car_Panchar_Random). Every picture lies on the figure's character sub-layer, half the window in
// size, so the flat-tyre looks tilt the car about the quarter point of the window.
#include <array>

#include "Car_Body.h"
#include "engine/geometry.h"
#include "engine/layer.h"

class QIRLayer;

// The character sub-layer of the figure created last (null before the first, and once that
// figure is gone).
extern QIRLayer* layer_character;

class Car_Character : public engine::Layer {
public:
    static Car_Character* create();
    ~Car_Character() override;
    bool init() override;

    // Builds the look TOY_RANDOM_DIGIT selects; any other value builds nothing.
    void RandomLoad();
    void Camera_load1();  // dents
    void Camera_load4();  // missing tyre
    void Camera_load5();  // flat tyre

    const CarSprites& sprites() const { return car; }
    QIRImage* dent(int k) const { return k >= 1 && k <= Car_Body::kDents ? dents[static_cast<size_t>(k - 1)] : nullptr; }
    QIRLayer* characterLayer() const { return subLayer; }

private:
    bool buildCar(const CarTarget& target);

    engine::Size windowSize;
    std::array<QIRImage*, Car_Body::kDents> dents{};
    CarSprites car;
    std::array<bool, Car_Body::kDents> dentFlags{};
    QIRLayer* subLayer = nullptr;
};
