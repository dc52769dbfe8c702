#pragma once
// The counter top in the foreground of the shop: a single picture.
#include "engine/layer.h"
#include "engine/scene.h"

class QIRImage;

class MW_Pannel : public engine::Layer {
public:
    static MW_Pannel* create();
    static engine::Scene* scene();
    ~MW_Pannel() override;
    bool init() override;

    QIRImage* panel() const { return pannel; }

private:
    QIRImage* pannel = nullptr;
};
