#include "engine/transition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/director.h"
#include "engine/ease.h"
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

// ---- drawing ----
//
// Moves, slides, zooms, turns and flips are transforms of the scenes' own drawing; the kinds that
// cut a scene into parts (progress, tiles, splits) show pieces of an offscreen picture of it.

namespace {

constexpr int kTileRows = 12;  // the tile kinds cut the window into 12 rows of near-square tiles

Affine scaleAbout(Vec2 c, float sx, float sy) {
    return Affine::translation(c.x, c.y) * Affine{sx, 0, 0, sy, 0, 0} * Affine::translation(-c.x, -c.y);
}

// Degrees clockwise, as nodes turn.
Affine turnAbout(Vec2 c, float degrees) {
    float cs = std::cos(degToRad(degrees)), sn = std::sin(degToRad(degrees));
    return Affine::translation(c.x, c.y) * Affine{cs, -sn, sn, cs, 0, 0} * Affine::translation(-c.x, -c.y);
}

// Squashes by `f` along the axis that lies `axisDegrees` counter-clockwise from x: a 2-D card turn.
Affine squashAbout(Vec2 c, float f, float axisDegrees) {
    return turnAbout(c, -axisDegrees) * scaleAbout(c, f, 1) * turnAbout(c, axisDegrees);
}

float easeOut2(float p) { return easeValue(EaseKind::Out, p, 2); }

ScenePiece samePlace(const Rect& r) { return {r, r}; }

struct TileGrid {
    int columns = 1, rows = kTileRows;
    float width = 0, height = 0;  // of one tile
};

TileGrid tileGrid(const Size& win) {
    TileGrid g;
    g.columns = std::max(1, static_cast<int>(kTileRows * win.width / std::max(1.0f, win.height)));
    g.width = win.width / static_cast<float>(g.columns);
    g.height = win.height / static_cast<float>(g.rows);
    return g;
}

// How much of the outgoing tile (i, j) is left at p: 1 whole, 0 gone. The wave runs towards
// the top right (TR), the bottom left (BL), up or down; a tile shrinks as the wave passes it.
float tileLeft(TransitionKind kind, int i, int j, const TileGrid& g, float p) {
    float left = 1;
    switch (kind) {
        case TransitionKind::FadeTilesTR: {
            float front = static_cast<float>(g.columns + g.rows) * p;
            if (front > 0) left = std::pow((i + j) / front, 6.0f);
            break;
        }
        case TransitionKind::FadeTilesBL: {
            float front = static_cast<float>(g.columns + g.rows) * (1 - p);
            if (i + j > 0) left = std::pow(front / static_cast<float>(i + j), 6.0f);
            else if (p >= 1) left = 0;
            break;
        }
        case TransitionKind::FadeRowsUp: {
            float front = static_cast<float>(g.rows) * p;
            if (front > 0) left = std::pow(j / front, 6.0f);
            break;
        }
        default: {  // FadeRowsDown
            float front = static_cast<float>(g.rows) * (1 - p);
            if (j > 0) left = std::pow(front / static_cast<float>(j), 6.0f);
            else if (p >= 1) left = 0;
            break;
        }
    }
    return std::clamp(left, 0.0f, 1.0f);
}

std::vector<ScenePiece> fadingTiles(TransitionKind kind, const Size& win, float p) {
    TileGrid g = tileGrid(win);
    bool rowsOnly = kind == TransitionKind::FadeRowsUp || kind == TransitionKind::FadeRowsDown;
    std::vector<ScenePiece> pieces;
    for (int j = 0; j < g.rows; ++j)
        for (int i = 0; i < g.columns; ++i) {
            float left = tileLeft(kind, i, j, g, p);
            if (left <= 0) continue;
            Rect tile(i * g.width, j * g.height, g.width, g.height);
            float w = rowsOnly ? g.width : g.width * left, h = g.height * left;
            pieces.push_back({tile, Rect(tile.midX() - w / 2, tile.midY() - h / 2, w, h)});
        }
    return pieces;
}

// The outgoing tiles still on: they go out in a fixed shuffled order (never the game's random
// numbers, so drawing changes no run).
std::vector<ScenePiece> tilesStillOn(const Size& win, float p) {
    TileGrid g = tileGrid(win);
    std::vector<int> order(static_cast<size_t>(g.columns * g.rows));
    std::iota(order.begin(), order.end(), 0);
    uint32_t state = 0x2545F491u;
    for (size_t k = order.size(); k > 1; --k) {
        state = state * 1664525u + 1013904223u;
        std::swap(order[k - 1], order[(state >> 8) % k]);
    }
    auto off = static_cast<size_t>(p * static_cast<float>(order.size()));
    std::vector<ScenePiece> pieces;
    for (size_t k = off; k < order.size(); ++k) {
        int i = order[k] % g.columns, j = order[k] / g.columns;
        pieces.push_back(samePlace(Rect(i * g.width, j * g.height, g.width, g.height)));
    }
    return pieces;
}

// Three columns (or rows) moving apart, alternately down and up (left and right); d = 1 is gone.
std::vector<ScenePiece> splitParts(bool columns, const Size& win, float d) {
    std::vector<ScenePiece> pieces;
    for (int k = 0; k < 3; ++k) {
        float direction = k % 2 == 0 ? -1.0f : 1.0f;
        Rect part = columns ? Rect(win.width * k / 3, 0, win.width / 3, win.height)
                            : Rect(0, win.height * k / 3, win.width, win.height / 3);
        Rect moved = part;
        if (columns) moved.origin.y += direction * win.height * d;
        else moved.origin.x += direction * win.width * d;
        pieces.push_back({part, moved});
    }
    return pieces;
}

// The incoming sector: from twelve o'clock, clockwise or counter-clockwise, p of the full turn.
// One piece per run of pixels in a row.
std::vector<ScenePiece> radialSector(const Size& win, float p, bool clockwise) {
    std::vector<ScenePiece> pieces;
    const float limit = 360.0f * p, cx = win.width / 2, cy = win.height / 2;
    const int width = static_cast<int>(win.width), height = static_cast<int>(win.height);
    for (int j = 0; j < height; ++j) {
        int runStart = -1;
        for (int i = 0; i <= width; ++i) {
            bool inside = false;
            if (i < width) {
                float turn = std::atan2(i + 0.5f - cx, j + 0.5f - cy) * 180.0f / kPi;
                if (turn < 0) turn += 360;
                inside = (clockwise ? turn : 360 - turn) < limit;
            }
            if (inside && runStart < 0) runStart = i;
            if (!inside && runStart >= 0) {
                pieces.push_back(samePlace(Rect(static_cast<float>(runStart), static_cast<float>(j),
                                                static_cast<float>(i - runStart), 1)));
                runStart = -1;
            }
        }
    }
    return pieces;
}

Rect centred(const Size& win, float fraction) {
    float w = win.width * fraction, h = win.height * fraction;
    return Rect((win.width - w) / 2, (win.height - h) / 2, w, h);
}

// Where a scene enters from (move and slide kinds).
Vec2 entryOffset(TransitionKind kind, const Size& win) {
    switch (kind) {
        case TransitionKind::MoveInLeft:
        case TransitionKind::SlideInLeft: return Vec2(-win.width, 0);
        case TransitionKind::MoveInRight:
        case TransitionKind::SlideInRight: return Vec2(win.width, 0);
        case TransitionKind::MoveInTop:
        case TransitionKind::SlideInTop: return Vec2(0, win.height);
        default: return Vec2(0, -win.height);
    }
}

// Height of a two-hop jump a quarter of the window high, t from 0 to 1.
float jumpHeight(const Size& win, float t) {
    float hop = std::fmod(t * 2, 1.0f);
    return win.width / 4 * 4 * hop * (1 - hop);
}

// Scene movement of the jump-zoom kind in quarters: out shrinks to half, out hops away left,
// in hops in from the right, in grows back. Sets `incoming` to the scene that shows.
Affine jumpZoom(const Size& win, float p, bool& incoming) {
    const Vec2 centre(win.width / 2, win.height / 2);
    float q = std::min(p * 4, 3.999f);
    int quarter = static_cast<int>(q);
    float t = p >= 1 ? 1 : q - static_cast<float>(quarter);
    Affine half = scaleAbout(centre, 0.5f, 0.5f);
    incoming = quarter >= 2;
    switch (quarter) {
        case 0: return scaleAbout(centre, 1 - 0.5f * t, 1 - 0.5f * t);
        case 1: return Affine::translation(-win.width * t, jumpHeight(win, t)) * half;
        case 2: return Affine::translation(win.width * (1 - t), jumpHeight(win, t)) * half;
        default: return scaleAbout(centre, 0.5f + 0.5f * t, 0.5f + 0.5f * t);
    }
}

// The flip kinds: out turns edge-on over the first half, in turns face-on over the second;
// the zoom forms also shrink to half and grow back. Sets `incoming` to the scene that shows.
Affine flip(TransitionKind kind, const Size& win, float p, bool& incoming) {
    const Vec2 centre(win.width / 2, win.height / 2);
    bool zoom = kind == TransitionKind::ZoomFlipX || kind == TransitionKind::ZoomFlipY ||
                kind == TransitionKind::ZoomFlipAngular;
    float axis = 0;  // FlipX turns about the vertical axis: the width follows the turn
    if (kind == TransitionKind::FlipY || kind == TransitionKind::ZoomFlipY) axis = 90;
    if (kind == TransitionKind::FlipAngular || kind == TransitionKind::ZoomFlipAngular) axis = 45;
    incoming = p >= 0.5f;
    float q = incoming ? p * 2 - 1 : p * 2;
    float turn = incoming ? std::sin(degToRad(90 * q)) : std::cos(degToRad(90 * q));
    float scale = !zoom ? 1 : incoming ? 0.5f + 0.5f * q : 1 - 0.5f * q;
    return squashAbout(centre, turn, axis) * scaleAbout(centre, scale, scale);
}

}  // namespace

void TransitionScene::drawKind(Renderer& renderer, const Affine& world, float p) {
    const Size win = Director::instance().getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    const Rect whole(0, 0, win.width, win.height);
    auto show = [&](Scene* scene, const Affine& extra) {
        if (scene) scene->visit(renderer, world * extra);
    };
    const Affine still;
    // `under` where the pieces of `over` do not cover it, then those pieces: each pixel drawn once.
    auto cover = [&](Scene* under, Scene* over, const std::vector<ScenePiece>& pieces) {
        std::vector<Rect> holes;
        holes.reserve(pieces.size());
        for (const ScenePiece& piece : pieces) holes.push_back(piece.to);
        if (under) renderer.drawSceneOutside(under, world, holes);
        renderer.drawScenePart(over, world, pieces);
    };
    switch (kind_) {
        case TransitionKind::FadeColor: {
            // Out fades into the colour over the first half, in comes out of it over the second.
            show(p < 0.5f ? out_ : in_, still);
            float a = p < 0.5f ? p * 2 : (1 - p) * 2;
            renderer.drawSolid(win, world, Color4B(color_.r, color_.g, color_.b, static_cast<uint8_t>(a * 255 + 0.5f)),
                               BlendFunc::normal());
            break;
        }
        case TransitionKind::CrossFade:
            show(out_, still);
            renderer.drawScenePart(in_, world, {samePlace(whole)}, p);
            break;
        case TransitionKind::FadeTilesBL:
        case TransitionKind::FadeTilesTR:
        case TransitionKind::FadeRowsUp:
        case TransitionKind::FadeRowsDown:
            cover(in_, out_, fadingTiles(kind_, win, p));
            break;
        case TransitionKind::TurnOffTiles:
            cover(in_, out_, tilesStillOn(win, p));
            break;
        case TransitionKind::SplitColumns:
        case TransitionKind::SplitRows: {
            // The outgoing parts part over the first half, the incoming ones close over the second.
            float e = easeValue(EaseKind::InOut, p, 3);
            bool leaving = e < 0.5f;
            renderer.drawScenePart(leaving ? out_ : in_, world,
                                   splitParts(kind_ == TransitionKind::SplitColumns, win, leaving ? e * 2 : 2 - e * 2));
            break;
        }
        case TransitionKind::Progress:
        case TransitionKind::ProgressHorizontal:
            cover(out_, in_, {samePlace(Rect(0, 0, win.width * p, win.height))});
            break;
        case TransitionKind::ProgressVertical:
            cover(out_, in_, {samePlace(Rect(0, win.height * (1 - p), win.width, win.height * p))});
            break;
        case TransitionKind::ProgressInOut:
            // A window on the incoming scene grows out of the centre.
            cover(out_, in_, {samePlace(centred(win, p))});
            break;
        case TransitionKind::ProgressOutIn:
            cover(in_, out_, {samePlace(centred(win, 1 - p))});
            break;
        case TransitionKind::ProgressRadialCW:
        case TransitionKind::ProgressRadialCCW:
            cover(out_, in_, radialSector(win, p, kind_ == TransitionKind::ProgressRadialCW));
            break;
        case TransitionKind::MoveInLeft:
        case TransitionKind::MoveInRight:
        case TransitionKind::MoveInTop:
        case TransitionKind::MoveInBottom: {
            Vec2 from = entryOffset(kind_, win) * (1 - easeOut2(p));
            show(out_, still);
            show(in_, Affine::translation(from.x, from.y));
            break;
        }
        case TransitionKind::SlideInLeft:
        case TransitionKind::SlideInRight:
        case TransitionKind::SlideInTop:
        case TransitionKind::SlideInBottom: {
            float e = easeOut2(p);
            Vec2 entry = entryOffset(kind_, win);
            show(in_, Affine::translation(entry.x * (1 - e), entry.y * (1 - e)));
            show(out_, Affine::translation(-entry.x * e, -entry.y * e));
            break;
        }
        case TransitionKind::ShrinkGrow: {
            float e = easeOut2(p);
            show(out_, scaleAbout(Vec2(win.width / 3, centre.y), 1 - 0.99f * e, 1 - 0.99f * e));
            show(in_, scaleAbout(Vec2(win.width * 2 / 3, centre.y), 0.001f + 0.999f * e, 0.001f + 0.999f * e));
            break;
        }
        case TransitionKind::RotoZoom: {
            // Out spins away twice while shrinking, then in spins back the other way.
            bool leaving = p < 0.5f;
            float q = leaving ? p * 2 : p * 2 - 1;
            float scale = leaving ? 1 - 0.999f * q : 0.001f + 0.999f * q;
            show(leaving ? out_ : in_, turnAbout(centre, leaving ? 720 * q : -720 * q) * scaleAbout(centre, scale, scale));
            break;
        }
        case TransitionKind::JumpZoom: {
            bool incoming = false;
            Affine extra = jumpZoom(win, p, incoming);
            show(incoming ? in_ : out_, extra);
            break;
        }
        case TransitionKind::PageTurn:
            // The outgoing page turns over about its left edge, uncovering the incoming one.
            show(in_, still);
            show(out_, scaleAbout(Vec2(0, centre.y), std::cos(degToRad(90 * p)), 1));
            break;
        default: {
            bool incoming = false;
            Affine extra = flip(kind_, win, p, incoming);
            show(incoming ? in_ : out_, extra);
            break;
        }
    }
}

}  // namespace engine
