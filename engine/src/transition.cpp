#include "engine/transition.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/render.h"

namespace engine {

const char* transitionKindName(TransitionKind kind) {
    static const char* names[] = {
        "CrossFade",         "FadeColor",        "FadeTilesBL",       "FadeRowsDown",     "FadeTilesTR",
        "FadeRowsUp",        "FlipAngular",      "FlipX",             "FlipY",            "JumpZoom",
        "MoveInBottom",      "MoveInLeft",       "MoveInRight",       "MoveInTop",        "PageTurn",
        "Progress",          "ProgressHorizontal", "ProgressInOut",   "ProgressOutIn",    "ProgressRadialCCW",
        "ProgressRadialCW",  "ProgressVertical", "RotoZoom",          "ShrinkGrow",       "SlideInBottom",
        "SlideInLeft",       "SlideInRight",     "SlideInTop",        "SplitColumns",     "SplitRows",
        "TurnOffTiles",      "ZoomFlipAngular",  "ZoomFlipX",         "ZoomFlipY"};
    auto i = static_cast<size_t>(kind);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "Unknown";
}

TransitionScene* TransitionScene::create(TransitionKind kind, float duration, Scene* incoming, const Color3B& color) {
    if (!incoming) return nullptr;
    auto* t = new (std::nothrow) TransitionScene(kind, duration, incoming, color);
    if (!t) return nullptr;
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

TransitionScene::TransitionScene(TransitionKind kind, float duration, Scene* incoming, const Color3B& color)
    : kind_(kind), duration_(std::max(0.0f, duration)), color_(color) {
    assignRetained(in_, incoming);
}

TransitionScene::~TransitionScene() {
    safeRelease(in_);
    safeRelease(out_);
}

bool TransitionScene::init() { return Scene::init(); }

std::string TransitionScene::traceName() const { return in_ ? in_->traceName() : Scene::traceName(); }

float TransitionScene::progress() const {
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::start(Scene* outgoing) {
    if (started_) return;
    started_ = true;
    assignRetained(out_, outgoing);
    Scene::onEnter();
    // The incoming scene is on the stage from now: its timers, actions and update run.
    if (!in_->isRunning()) in_->onEnter();
    if (out_) out_->onExitTransitionDidStart();
}

void TransitionScene::update(float dt) {
    if (!started_ || finished_) return;
    elapsed_ += dt;
    if (elapsed_ + 1e-6 >= duration_) finish();
}

void TransitionScene::finish() {
    finished_ = true;
    Director& d = Director::instance();
    retain();
    if (out_) {
        // Pushed over: it waits on the stack; replaced: it is cleaned up.
        bool stillStacked = d.isOnStack(out_);
        out_->onExit();
        if (!stillStacked) out_->cleanup();
        safeRelease(out_);
    }
    in_->onEnterTransitionDidFinish();
    d.finishTransition(this, in_);
    release();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // An incoming scene that never entered leaves nothing behind.
    if (!started_ && in_) in_->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!visible_) return;
    Affine world = parentTransform * nodeToParentTransform();
    drawKind(renderer, world, progress());
}

void TransitionScene::drawKind(Renderer& renderer, const Affine& world, float p) {
    Size win = Director::instance().getWinSize();
    switch (kind_) {
        case TransitionKind::FadeColor: {
            // Out fades into the colour over the first half, in comes out of it over the second.
            Scene* shown = p < 0.5f ? out_ : in_;
            if (shown) shown->visit(renderer, world);
            float a = p < 0.5f ? p * 2 : (1 - p) * 2;
            renderer.drawSolid(win, world, Color4B(color_.r, color_.g, color_.b, static_cast<uint8_t>(a * 255 + 0.5f)),
                               BlendFunc::normal());
            break;
        }
        default: {
            if (out_) out_->visit(renderer, world);
            renderer.drawScenePart(in_, world, kind_, p);
            break;
        }
    }
}

}  // namespace engine
