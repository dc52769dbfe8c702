#pragma once
// Transition scenes: they hold the outgoing and the incoming scene, draw both under their own
// transform, and hand their place to the incoming scene when they end.
#include <string>

#include "engine/scene.h"

namespace engine {

enum class TransitionKind {
    CrossFade,
    FadeColor,          // fade through a colour (black unless one is given)
    FadeTilesBL,
    FadeRowsDown,
    FadeTilesTR,
    FadeRowsUp,
    FlipAngular,
    FlipX,
    FlipY,
    JumpZoom,
    MoveInBottom,
    MoveInLeft,
    MoveInRight,
    MoveInTop,
    PageTurn,
    Progress,
    ProgressHorizontal,
    ProgressInOut,
    ProgressOutIn,
    ProgressRadialCCW,
    ProgressRadialCW,
    ProgressVertical,
    RotoZoom,
    ShrinkGrow,
    SlideInBottom,
    SlideInLeft,
    SlideInRight,
    SlideInTop,
    SplitColumns,
    SplitRows,
    TurnOffTiles,
    ZoomFlipAngular,
    ZoomFlipX,
    ZoomFlipY,
};

const char* transitionKindName(TransitionKind kind);

class TransitionScene : public Scene {
public:
    static TransitionScene* create(TransitionKind kind, float duration, Scene* incoming,
                                   const Color3B& color = Color3B(0, 0, 0));
    TransitionScene(TransitionKind kind, float duration, Scene* incoming, const Color3B& color);
    ~TransitionScene() override;
    bool init() override;
    bool isTransition() const override { return true; }
    std::string traceName() const override;

    TransitionKind kind() const { return kind_; }
    float duration() const { return duration_; }
    Scene* incoming() const { return in_; }
    Scene* outgoing() const { return out_; }
    const Color3B& color() const { return color_; }
    bool hasStarted() const { return started_; }
    bool hasFinished() const { return finished_; }
    // 0 to 1 over the duration.
    float progress() const;

    // The director starts it when it is shown, handing over the scene that was on screen.
    void start(Scene* outgoing);
    void update(float dt) override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentTransform) override;

private:
    void finish();
    void drawKind(Renderer& renderer, const Affine& world, float p);

    TransitionKind kind_;
    float duration_;
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    Color3B color_;
    double elapsed_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace engine
