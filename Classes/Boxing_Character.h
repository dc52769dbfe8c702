#pragma once
// The spring box on the shop counter: the closed box, its back drawn over its front. It never
// moves by itself and takes no touch; the counter handles the tap on it.
#include "XTLayer.h"

class Boxing_Character : public XTLayer {
public:
    static Boxing_Character* create();
    ~Boxing_Character() override = default;
    bool init() override;
};
