#pragma once
// The splash: waits until the Java side reports the expansion file mounted, then opens the
// main screen. Start-up does not run it.
#include "engine/layer.h"
#include "engine/scene.h"

class QIRImage;
class TextSprite;

class SplashScreen : public engine::Layer {
public:
    static SplashScreen* create();
    static engine::Scene* createScene();
    ~SplashScreen() override;
    bool init() override;

    void CheckOBB(float dt);
    void RunMyScene(float dt);

private:
    QIRImage* splash = nullptr;
    TextSprite* loading = nullptr;  // never seen: its opacity is 0
};
