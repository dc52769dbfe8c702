#pragma once
// What a teddy scene or figure shows before anything moves, holder by holder: every picture in
// drawing order with its design point, its size on the two axes (times the window factors), its
// mirroring and whether it is seen; and where a bobbing hint arrow turns. Each teddy kind gives
// its own tables; the tests compare them with what the game builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameGlobals.h"
#include "SettingButton.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "teddy_fixture.h"

namespace teddy_layout {

using engine::Node;
using engine::Vec2;

// One picture as it is drawn.
struct Drawn {
    std::string picture;
    float x = 0, y = 0;
    float sx = 1, sy = 1;
    bool visible = true;
    bool mirrored = false;
    float ax = 0.5f, ay = 0.5f;  // the anchor, as fractions of the picture
    float rotation = 0;
    int z = 0;
};

inline Drawn hidden(Drawn d) {
    d.visible = false;
    return d;
}
inline Drawn mirrored(Drawn d) {
    d.mirrored = true;
    return d;
}
inline Drawn scaled(Drawn d, float k) {
    d.sx = d.sy = k;
    return d;
}
inline Drawn anchored(Drawn d, float ax, float ay) {
    d.ax = ax;
    d.ay = ay;
    return d;
}
inline Drawn turned(Drawn d, float degrees) {
    d.rotation = degrees;
    return d;
}
inline Drawn atZ(Drawn d, int z) {
    d.z = z;
    return d;
}

// One line per picture, so a difference reads as the rows that differ.
inline std::string describe(const Drawn& d) {
    char buf[320];
    int n = std::snprintf(buf, sizeof buf, "%s at (%.2f, %.2f) x(%.2f, %.2f)%s%s", d.picture.c_str(), d.x, d.y, d.sx,
                          d.sy, d.visible ? "" : " hidden", d.mirrored ? " mirrored" : "");
    // The rarer properties only where they are not the usual ones, so most lines stay short.
    auto more = [&](const char* format, auto... values) {
        if (n >= 0 && static_cast<size_t>(n) < sizeof buf) n += std::snprintf(buf + n, sizeof buf - n, format, values...);
    };
    if (std::fabs(d.ax - 0.5f) > 1e-4f || std::fabs(d.ay - 0.5f) > 1e-4f) more(" anchor(%.2f, %.2f)", d.ax, d.ay);
    if (std::fabs(d.rotation) > 1e-4f) more(" turned %.1f", d.rotation);
    if (d.z != 0) more(" z %d", d.z);
    return buf;
}
inline std::vector<std::string> describe(const std::vector<Drawn>& all) {
    std::vector<std::string> out;
    for (const Drawn& d : all) out.push_back(describe(d));
    return out;
}

// One failure a row that differs, naming the row, what was drawn and what was expected; after a
// few, the rest are counted, so a row put in or left out does not bury the first difference.
inline void expectRows(const std::vector<Drawn>& got, const std::vector<Drawn>& want, const std::string& where = "") {
    const std::vector<std::string> g = describe(got), w = describe(want);
    size_t differing = 0;
    for (size_t i = 0; i < std::max(g.size(), w.size()); ++i) {
        const std::string drew = i < g.size() ? g[i] : "nothing", expected = i < w.size() ? w[i] : "nothing";
        if (drew == expected) continue;
        if (++differing <= 3) ADD_FAILURE() << where << "row " << i + 1 << ": drew " << drew << "; expected " << expected;
    }
    if (differing > 3) ADD_FAILURE() << where << differing - 3 << " more rows differ";
}

// The pictures `holder` draws, in their order of arrival (the drawing order at equal z).
inline std::vector<Drawn> drawnIn(const Node* holder) {
    std::vector<Drawn> out;
    if (!holder) return out;
    for (const Node* n : holder->getChildren()) {
        if (n->pictureName().empty()) continue;
        out.push_back({n->pictureName(), n->getPositionX(), n->getPositionY(), n->getScaleX(), n->getScaleY(),
                       n->isVisible(), n->isFlippedX(), n->getAnchorPoint().x, n->getAnchorPoint().y, n->getRotation(),
                       n->getLocalZOrder()});
    }
    return out;
}

// The container layers a scene made on itself, in order (the settings layer is not one of them).
inline std::vector<Node*> layersOf(const Node* scene) {
    std::vector<Node*> out;
    for (Node* n : scene->getChildren())
        if (dynamic_cast<engine::Layer*>(n) && !dynamic_cast<SettingButton*>(n)) out.push_back(n);
    return out;
}

// A part of a body table: its picture and, where one picture serves twice, its design point.
struct PartOf {
    std::string picture;
    float x = -1, y = -1;
    PartOf(const char* p) : picture(p) {}  // NOLINT: a picture names the part where it is the only one
    PartOf(const char* p, float px, float py) : picture(p), x(px), y(py) {}
    bool matches(const Drawn& d) const {
        return d.picture == picture && (x < 0 || (std::fabs(d.x - x) < 0.01f && std::fabs(d.y - y) < 0.01f));
    }
};
inline bool anyOf(const std::vector<PartOf>& parts, const Drawn& d) {
    return std::any_of(parts.begin(), parts.end(), [&d](const PartOf& p) { return p.matches(d); });
}
// The rows with the parts named switched off.
inline std::vector<Drawn> hiding(std::vector<Drawn> rows, const std::vector<PartOf>& parts) {
    for (Drawn& d : rows)
        if (anyOf(parts, d)) d.visible = false;
    return rows;
}
// The rows without the parts named.
inline std::vector<Drawn> without(std::vector<Drawn> rows, const std::vector<PartOf>& parts) {
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&parts](const Drawn& d) { return anyOf(parts, d); }), rows.end());
    return rows;
}
// The rows with `extra` drawn right after the part named.
inline std::vector<Drawn> after(std::vector<Drawn> rows, const PartOf& part, const Drawn& extra) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (part.matches(rows[i])) {
            rows.insert(rows.begin() + static_cast<long>(i) + 1, extra);
            break;
        }
    return rows;
}
// The rows with the part named drawn as given instead.
inline std::vector<Drawn> replacing(std::vector<Drawn> rows, const PartOf& part, const Drawn& as) {
    for (Drawn& d : rows)
        if (part.matches(d)) d = as;
    return rows;
}

// The node under `root` (at any depth) that shows `picture` at the design point, or null: a part
// found the way a person finds it, by what it shows and where.
inline Node* pictureAt(const Node* root, const std::string& picture, float x, float y) {
    if (!root) return nullptr;
    for (Node* n : root->getChildren()) {
        if (n->pictureName() == picture && std::fabs(n->getPositionX() - x) < 0.01f &&
            std::fabs(n->getPositionY() - y) < 0.01f)
            return n;
        if (Node* deeper = pictureAt(n, picture, x, y)) return deeper;
    }
    return nullptr;
}

inline std::vector<Drawn> operator+(std::vector<Drawn> a, const std::vector<Drawn>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The one-item menus `holder` carries, as the pictures of their items at the menus' places.
inline std::vector<Drawn> menusIn(const Node* holder) {
    std::vector<Drawn> out;
    for (const Node* n : holder->getChildren()) {
        if (!dynamic_cast<const engine::Menu*>(n) || n->getChildren().empty()) continue;
        const Node* item = n->getChildren().front();
        out.push_back({item->pictureName(), n->getPositionX(), n->getPositionY(), item->getScaleX(), item->getScaleY(),
                       item->isVisible(), item->isFlippedX()});
    }
    return out;
}

// A broken figure of kind T that has drawn the look of `fault`.
template <class T>
Node* brokenFigure(int fault) {
    RANDOM_TADDY = fault;
    T* figure = T::create();
    if (figure) figure->RandomLoad();
    return figure;
}

// The sticker chooser's twenty choices (items tagged 1 to 20) and how many of them pulse.
struct Choices {
    size_t count = 0, pulsing = 0;
};
inline Choices choicesIn(const Node* chooser) {
    Choices c;
    for (const Node* menu : chooser->getChildren())
        for (const Node* item : menu->getChildren()) {
            if (item->getTag() < 1 || item->getTag() > 20) continue;
            ++c.count;
            c.pulsing += item->getNumberOfRunningActions() > 0;
        }
    return c;
}

// ---- what every teddy repair scene shows of the frame

inline Drawn workshop() { return {"main_Background.png", 384, 512}; }
inline Drawn panel() { return {"Zoom_Pannel.png", 384, 131}; }
inline Drawn tray(float x) { return {"box_cleanning.png", x, 70}; }
inline Drawn target(float x, float y) { return hidden({"Icon-Small.png", x, y}); }
inline Drawn pickHint(float x, float y) { return {"Hint_1_Arrow.png", x, y}; }
inline Drawn dropHint(float x, float y) { return hidden(mirrored({"Hint_2_Arrow.png", x, y})); }
// The scenes with one tray (cut, eye) and with two (ear, hand, leg).
inline std::vector<Drawn> oneTrayRoom() { return {workshop(), panel(), tray(384)}; }
inline std::vector<Drawn> twoTrayRoom() { return {workshop(), panel(), tray(257), tray(511)}; }
// The sticker and face-stuffing scenes: the cupboard and shelf beside the background, the panel
// and trays in a layer of their own.
inline std::vector<Drawn> cupboardRoom() {
    return {workshop(), {"Zoom_Cupboard.png", 77, 636}, {"Zoom_Shelf.png", 636, 909}};
}

// The sticker chooser: its backdrop and frame, then Cancel and the twenty stickers in a grid of
// four columns, in the order they are made (sticker 1 first).
inline std::vector<Drawn> stickerChooser() { return {{"Zoom_View_BG.png", 384, 512}, {"Sticker_Selaction_View.png", 384, 480}}; }
inline std::vector<Drawn> stickerChoices() {
    const Vec2 at[20] = {{172, 740}, {579, 190}, {304, 187}, {442, 188}, {165, 183}, {574, 329}, {443, 329},
                         {307, 327}, {169, 324}, {583, 459}, {443, 465}, {309, 464}, {171, 465}, {580, 604},
                         {443, 607}, {306, 603}, {173, 605}, {578, 744}, {442, 743}, {305, 746}};
    std::vector<Drawn> out{{"Cancel_Button.png", 695, 898}};
    for (int n = 1; n <= 20; ++n) out.push_back({"Sticker_" + std::to_string(n) + ".png", at[n - 1].x, at[n - 1].y});
    return out;
}

// A repair scene at rest: the pictures on the scene itself, then those of each container layer.
struct SceneLayout {
    const char* name;
    std::function<Node*()> make;
    std::vector<Drawn> room;
    std::vector<std::vector<Drawn>> layers;
    int menuLayer = -1;  // the layer that holds menus, when one does
    std::vector<Drawn> menus{};
};
inline void PrintTo(const SceneLayout& l, std::ostream* os) { *os << l.name; }

class SceneAtRest : public teddy_test::TeddyTest, public ::testing::WithParamInterface<SceneLayout> {};

// The two places a hint arrow bobs between, first the one it goes to first; the usual arrows bob
// 10 units down and up (to pick up) or right and left (to drop) about their place.
struct Bob {
    Vec2 first, second;
};
inline Bob pickBob(float x, float y) { return {{x, y - 10}, {x, y + 10}}; }
inline Bob dropBob(float x, float y) { return {{x + 10, y}, {x - 10, y}}; }

// The places where each of `nodes` turns (changes its heading by more than 60 degrees), in order,
// over `ticks` ticks of the game; ticks in which it stands still are passed over. With `when`,
// also the tick (counted from the call) at which each turn was reached.
inline std::vector<std::vector<Vec2>> turnsOf(host::Driver& d, const std::vector<const Node*>& nodes, int ticks,
                                              std::vector<std::vector<int>>* when = nullptr) {
    std::vector<std::vector<Vec2>> at(nodes.size());
    for (int i = 0; i <= ticks; ++i) {
        if (i > 0) d.step();
        for (size_t n = 0; n < nodes.size(); ++n) at[n].push_back(nodes[n]->getPosition());
    }
    std::vector<std::vector<Vec2>> out(nodes.size());
    if (when) when->assign(nodes.size(), {});
    for (size_t n = 0; n < nodes.size(); ++n) {
        Vec2 heading;
        bool moving = false;
        for (size_t i = 1; i < at[n].size(); ++i) {
            const Vec2 step = at[n][i] - at[n][i - 1];
            const float length = std::sqrt(step.x * step.x + step.y * step.y);
            if (length < 1e-4f) continue;
            const Vec2 now(step.x / length, step.y / length);
            if (moving && heading.x * now.x + heading.y * now.y < 0.5f) {
                out[n].push_back(at[n][i - 1]);
                if (when) (*when)[n].push_back(static_cast<int>(i) - 1);
            }
            heading = now;
            moving = true;
        }
    }
    return out;
}

// Whether `turns` begins at `b`'s first place and then its second; a turn may fall between two
// ticks, so it is found within one tick's way (20 units a second).
inline bool bobsAs(const std::vector<Vec2>& turns, const Bob& b) {
    auto near = [](const Vec2& p, const Vec2& q) { return std::fabs(p.x - q.x) <= 0.7f && std::fabs(p.y - q.y) <= 0.7f; };
    return turns.size() >= 2 && near(turns[0], b.first) && near(turns[1], b.second);
}
inline std::string describe(const std::vector<Vec2>& turns) {
    std::string out;
    for (const Vec2& p : turns) out += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return out;
}

// A repair scene's two hint arrows, bobbing from the moment it opens.
struct SceneArrows {
    const char* name;
    std::function<engine::Scene*()> scene;
    Bob pick, drop;
};
inline void PrintTo(const SceneArrows& a, std::ostream* os) { *os << a.name; }

class HintArrows : public teddy_test::TeddyTest, public ::testing::WithParamInterface<SceneArrows> {};

}  // namespace teddy_layout
