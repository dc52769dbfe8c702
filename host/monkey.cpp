#include "monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "GameGlobals.h"
#include "GameAssets.h"
#include "SceneRegistry.h"
#include "engine/callbacks.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace host {

namespace {
std::string checkNode(const engine::Node* n, int depth) {
    if (depth > 200) return "scene graph deeper than 200";
    auto bad = [](float v) { return !std::isfinite(v); };
    if (bad(n->getPositionX()) || bad(n->getPositionY()) || bad(n->getScaleX()) || bad(n->getScaleY()) ||
        bad(n->getRotation()))
        return "a " + n->className() + " has a value that is not a number";
    for (const engine::Node* c : n->getChildren()) {
        std::string e = checkNode(c, depth + 1);
        if (!e.empty()) return e;
    }
    return {};
}

// Something on screen the monkey may touch: its box in design units (origin bottom-left).
struct Target {
    engine::Rect box;
    int weight = 1;
    bool grabbable = false;  // a picture that shows: a part, a tool, a piece
    bool button = false;
    std::string picture;     // a button's normal picture, part of what names it
};

// Hidden pictures of shown parents (hit areas, the points a needle must pass, the places pieces
// snap to) weigh most, then pictures that show, then buttons (which mostly lead away); layers and plain nodes, full-screen pictures and what lies off
// the board or is scaled away not at all.
void collectTargets(const engine::Node* n, const engine::Affine& world, const engine::Rect& screen,
                    std::vector<Target>& out) {
    for (const engine::Node* c : n->getChildren()) {
        const engine::Affine toWorld = world * c->nodeToParentTransform();
        const engine::Size size = c->getContentSize();
        const bool picture = !c->pictureName().empty();
        const auto* item = dynamic_cast<const engine::MenuItem*>(c);
        if ((picture || item) && size.width > 0 && size.height > 0) {
            engine::Rect box = toWorld.applyRect(engine::Rect(0, 0, size.width, size.height));
            const float area = box.size.width * box.size.height;
            const bool onScreen = box.intersectsRect(screen) && box.size.width >= 1 && box.size.height >= 1;
            if (onScreen && area < 0.5f * screen.size.width * screen.size.height) {
                Target t;
                t.box = box;
                if (!c->isVisible()) t.weight = 3;
                else if (item) {
                    t.weight = item->isEnabled() ? 1 : 0;
                    t.button = true;
                    const auto* image = dynamic_cast<const engine::MenuItemImage*>(item);
                    t.picture = image && image->getNormalImage() ? image->getNormalImage()->pictureName()
                                                                 : "tag " + std::to_string(item->getTag());
                }
                else {
                    t.weight = 2;
                    t.grabbable = true;
                }
                if (t.weight > 0) out.push_back(t);
            }
        }
        if (c->isVisible() && !item) collectTargets(c, toWorld, screen, out);  // an item's pictures are the item
    }
}

const SceneRegistry::Entry* entryNamed(const std::string& name) { return SceneRegistry::find(name); }

class Monkey {
public:
    Monkey(Driver& driver, uint64_t seed, std::string home)
        : d_(driver), rng_(seed ^ 0x6d6f6e6b6579ULL), home_(std::move(home)) {
        callbacks_ = engine::nativeCallbackNames();
        scene_ = d_.runningSceneName();
        since_ = d_.tick();
        watcher_ = d_.watch([this](const Json& e) { observe(e); });
    }
    ~Monkey() { d_.unwatch(watcher_); }

    MonkeyReport play(int events) {
        for (int i = 0; i < events && !d_.ended(); ++i) {
            sendOne();
            ++report_.events;
            comeHome();
            std::string broken = checkInvariants();
            if (!broken.empty()) {
                report_.broken = "event " + std::to_string(i) + ": " + broken;
                break;
            }
        }
        credit(d_.tick());
        for (const std::string& name : order_) report_.secondsPerScene.emplace_back(name, ticks_[name] * kTick);
        return report_;
    }

private:
    static constexpr double kTick = 1.0 / 60;
    static constexpr int kEventsAway = 100;  // before the home scene opens again
    static constexpr double kBoredSeconds = 10;
    static constexpr double kBoredButtonWeight = 8;
    static constexpr double kPatientSeconds = 300;
    static constexpr double kPatientWeight = 1.0 / 32;
    static constexpr double kMostNovel = 8;
    static constexpr double kLeastNovel = 1.0 / 16;
    static constexpr int kEventsToLeadSomewhere = 1;  // a way out that opens nothing by then opens nothing
    static constexpr float kPlaceGrid = 64;
    static constexpr const char* kScaleCallback = "ScaleMyView";
    static constexpr const char* kFullView = "99";  // a scale of (99 + 1) / 100

    void comeHome() {
        if (home_.empty()) return;
        away_ = d_.runningSceneName() == home_ ? 0 : away_ + 1;
        if (away_ < kEventsAway) return;
        for (bool& down : down_) down = false;  // the fingers' scenes are gone
        reopening_ = true;  // the game did not open it: it counts for nothing
        trying_.clear();
        SceneRegistry::open(home_);
        d_.step(1);
        reopening_ = false;
        away_ = 0;
        ++report_.homeReopened;
    }

    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
    double fraction() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }  // [0, 1)
    float unit() { return static_cast<float>(rng_() % 10000) / 10000.0f; }
    engine::Vec2 anywhere() {
        engine::Size win = engine::Director::instance().getWinSize();
        return engine::Vec2(unit() * win.width, unit() * win.height);
    }

    std::vector<Target> targets() {
        std::vector<Target> out;
        engine::Scene* s = engine::Director::instance().getRunningScene();
        engine::Size win = engine::Director::instance().getWinSize();
        if (s) collectTargets(s, s->nodeToWorldTransform(), engine::Rect(0, 0, win.width, win.height), out);
        return out;
    }
    // How much the ways out of the screen (its buttons, the back key) weigh. A child who has been
    // on one screen for a while presses its buttons more; while a customer is served (the counter,
    // a repair, a close-up) it keeps at the toy for a good while first, so customers get served
    // one after another and the later visits of the rotation come.
    double waysOutWeight() const {
        const double onScreen = static_cast<double>(d_.tick() - since_) * kTick;
        const SceneRegistry::Entry* entry = entryNamed(scene_);
        const bool serving = entry && (entry->role == SceneRegistry::Role::Counter ||
                                       entry->role == SceneRegistry::Role::Repair ||
                                       entry->role == SceneRegistry::Role::CloseUp);
        if (serving) return onScreen > kPatientSeconds ? kBoredButtonWeight : kPatientWeight;
        return onScreen > kBoredSeconds ? kBoredButtonWeight : 1;
    }

    // A button of the running scene by its picture and its place (to a 64-unit grid, so a shake
    // or a squash does not make it another), and the back or menu key of the scene.
    std::string wayOut(const Target& t) const {
        const int cx = static_cast<int>(std::floor(t.box.midX() / kPlaceGrid));
        const int cy = static_cast<int>(std::floor(t.box.midY() / kPlaceGrid));
        return scene_ + "|" + t.picture + "|" + std::to_string(cx) + "," + std::to_string(cy);
    }
    std::string wayOut(int keyCode) const { return scene_ + "|key " + std::to_string(keyCode); }

    // How much a way out of the scene is worth beside the scene's other targets: one not tried
    // yet, or one that opened a scene shown less often than most, more; one that opened a scene
    // shown far more often than most (the chooser, the title), much less. So the monkey follows
    // the puzzle ring's next buttons on to puzzles it has rarely seen, and stays with a customer
    // rather than leave for the chooser again.
    double novelty(const std::string& way) const {
        auto it = leadsTo_.find(way);
        // A way not taken on this screen yet is expected to lead where the same button (the same
        // picture in the same place) or key led on another screen.
        if (it == leadsTo_.end()) it = leadsTo_.find(anyScreen(way));
        if (it == leadsTo_.end()) return kMostNovel;
        if (it->second.empty() || it->second == scene_) return 1;
        auto seen = shown_.find(it->second);
        const double there = seen == shown_.end() ? 0 : seen->second;
        const double typical =
            static_cast<double>(shownTotal_) / static_cast<double>(std::max<size_t>(1, shown_.size()));
        return std::clamp((typical + 1) / (there + 1), kLeastNovel, kMostNovel);
    }
    static std::string anyScreen(const std::string& way) { return way.substr(way.find('|')); }
    // Remembers where the way just taken leads: the scene shown next, or nowhere ("").
    void tried(const std::string& way) {
        trying_ = way;
        tryingFor_ = kEventsToLeadSomewhere;
    }
    void led(const std::string& scene) {
        leadsTo_[trying_] = scene;
        leadsTo_[anyScreen(trying_)] = scene;
        trying_.clear();
    }

    // A target by weight; `pressing`: a finger comes down on it, so a button it picks is a way
    // out taken, weighed as such.
    const Target* choose(const std::vector<Target>& all, bool grabbableOnly, bool pressing = false) {
        auto weight = [&](const Target& t) -> double {
            if (grabbableOnly && !t.grabbable) return 0;
            if (!t.button || !pressing) return t.weight;
            return t.weight * waysOutWeight() * novelty(wayOut(t));
        };
        double total = 0;
        for (const Target& t : all) total += weight(t);
        if (!(total > 0)) return nullptr;
        double at = fraction() * total;
        const Target* last = nullptr;
        for (const Target& t : all) {
            const double w = weight(t);
            if (w <= 0) continue;
            if (at < w) return &t;
            at -= w;
            last = &t;
        }
        return last;
    }
    // A point well inside the target, kept on the board.
    engine::Vec2 inside(const Target* t) {
        if (!t) return anywhere();
        engine::Size win = engine::Director::instance().getWinSize();
        float x = t->box.minX() + t->box.size.width * (0.2f + 0.6f * unit());
        float y = t->box.minY() + t->box.size.height * (0.2f + 0.6f * unit());
        return engine::Vec2(std::clamp(x, 0.0f, win.width), std::clamp(y, 0.0f, win.height));
    }

    // Down at the first point, through the others a few ticks each, up at the last.
    void sweep(const std::vector<engine::Vec2>& points, int finger) {
        d_.down(points[0].x, points[0].y, finger);
        d_.step(1);
        for (size_t i = 1; i < points.size(); ++i) {
            const int n = 2 + pick(10);
            const engine::Vec2 a = points[i - 1], b = points[i];
            for (int k = 1; k <= n; ++k) {
                const float f = static_cast<float>(k) / static_cast<float>(n);
                d_.move(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, finger);
                d_.step(1);
            }
        }
        d_.up(points.back().x, points.back().y, finger);
        d_.step(1);
    }

    // A finger that is not down, finger 0 most of the time.
    int freeFinger() {
        int f = pick(4) == 0 ? 1 + pick(2) : 0;
        for (int k = 0; k < 3 && down_[f]; ++k) f = (f + 1) % 3;
        return f;
    }

    void sendOne() {
        if (restoreViewIn_ > 0 && --restoreViewIn_ == 0) {
            d_.java(kScaleCallback, kFullView);
            d_.step(1);
        }
        // A finger held down keeps the scenes that follow one finger at a time from listening to
        // any other: it lifts after a few events.
        for (int k = 0; k < 3; ++k)
            if (down_[k] && ++heldFor_[k] > 8) {
                engine::Vec2 p = anywhere();
                d_.up(p.x, p.y, k);
                down_[k] = false;
            }
        if (!trying_.empty() && --tryingFor_ < 0) led("");  // it opened nothing
        const int kind = pick(1000);
        int f = freeFinger();
        if (kind < 120) {
            const std::vector<Target> all = targets();
            const Target* t = choose(all, false, true);
            if (t && t->button) tried(wayOut(*t));
            engine::Vec2 p = inside(t);
            d_.tap(p.x, p.y, f);
        } else if (kind < 450) {
            // A part or tool onto another node, or let go anywhere.
            std::vector<Target> all = targets();
            engine::Vec2 from = inside(choose(all, true));
            engine::Vec2 to = pick(5) == 0 ? anywhere() : inside(choose(all, false));
            sweep({from, to}, f);
        } else if (kind < 550) {
            std::vector<Target> all = targets();
            std::vector<engine::Vec2> path{inside(choose(all, true))};
            for (int k = 1 + pick(6); k > 0; --k) path.push_back(inside(choose(all, false)));
            sweep(path, f);
        } else if (kind < 600) {
            engine::Vec2 p = anywhere();
            d_.tap(p.x, p.y, f);
        } else if (kind < 630) {
            sweep({anywhere(), anywhere()}, f);
        } else if (kind < 690) {
            // Fingers down, moving and up on their own, to interleave several touches.
            f = pick(3);
            engine::Vec2 p = pick(2) ? inside(choose(targets(), false, /*pressing=*/!down_[f])) : anywhere();
            if (!down_[f]) {
                d_.down(p.x, p.y, f);
                down_[f] = true;
                heldFor_[f] = 0;
            } else if (pick(2) == 0) {
                d_.up(p.x, p.y, f);
                down_[f] = false;
            } else {
                d_.move(p.x, p.y, f);
            }
            d_.step(1);
        } else if (kind < 700) {
            f = pick(3);
            d_.cancel(f);
            down_[f] = false;
            d_.step(1);
        } else if (kind < 703) {
            // The keys are ways out too, and as worth taking as where they lead.
            const int code = kind == 702 ? engine::kKeyMenu : engine::kKeyBack;
            const std::string way = wayOut(code);
            if (fraction() < novelty(way) / kMostNovel * waysOutWeight()) {
                tried(way);
                d_.key(code);
            } else {
                d_.step(1);
            }
        } else if (kind < 708) {
            d_.background();
            d_.step(1 + pick(10));
            d_.foreground();
            d_.step(1);
        } else if (kind < 713 && !callbacks_.empty()) {
            static const std::vector<std::string> kTexts = {
                "",       "89",     "100", "-5", "abc", "99999999999", "12x", " 42", "\xff\xfe", "/mnt/x",
                "../../etc", std::string(300, 'a'), "%s%n%d"};
            const std::string& name = callbacks_[static_cast<size_t>(pick(static_cast<int>(callbacks_.size())))];
            d_.java(name, kTexts[static_cast<size_t>(pick(static_cast<int>(kTexts.size())))]);
            d_.step(1);
            // Most odd texts squeeze the view to almost nothing; the Java side sends the full
            // view back once its banner goes, so the squeeze lasts a while, not for good.
            if (name == kScaleCallback && restoreViewIn_ == 0) restoreViewIn_ = 10 + pick(100);
        } else {
            d_.step(1 + pick(60));
        }
    }

    void credit(int64_t now) {
        if (scene_.empty()) return;
        if (!ticks_.count(scene_)) order_.push_back(scene_);
        ticks_[scene_] += static_cast<double>(now - since_);
        since_ = now;
    }

    void observe(const Json& e) {
        const std::string type = e.value("type", "");
        if (type == "scene" && e.value("stage", "") == "shown") {
            // Where a way out led: the first scene shown after it (a pop's request names none).
            if (!trying_.empty() && !e.value("scene", "").empty()) led(e.value("scene", ""));
            credit(e["tick"].get<int64_t>());
            scene_ = e.value("scene", "");
            if (!reopening_) {
                ++shown_[scene_];
                ++shownTotal_;
            }
            if (!ticks_.count(scene_)) {
                order_.push_back(scene_);
                ticks_[scene_] = 0;
            }
            const SceneRegistry::Entry* entry = entryNamed(scene_);
            if (e.value("op", "") == "push" && entry && entry->role == SceneRegistry::Role::CloseUp && !reopening_)
                ++report_.closeUpsOpened;
        } else if (type == "global" && e.value("name", "") == COUSTOM_FLAG.name()) {
            // A repair scene reports its end with 100; the counter takes it back (0) and calls the
            // customer back for the repaired toy.
            const int value = e.value("value", 0);
            if (value == 100) ++report_.repairsFinished;
            if (value == 0 && lastFlag_ == 100) ++report_.customersReturned;
            lastFlag_ = value;
        } else if (type == "sound" && e.value("op", "") == "play" &&
                   e.value("file", "") == GameAssets::kConfettiSound) {
            // A puzzle plays it once, as its celebration starts (a repair scene's confetti too).
            const SceneRegistry::Entry* entry = entryNamed(scene_);
            if (entry && entry->role == SceneRegistry::Role::Puzzle) ++report_.puzzlesSolved;
        }
    }

    Driver& d_;
    std::mt19937_64 rng_;
    std::string home_;
    int away_ = 0;
    bool reopening_ = false;
    int restoreViewIn_ = 0;  // events until the full view comes back, 0: none pending
    std::vector<std::string> callbacks_;
    bool down_[3] = {false, false, false};
    int heldFor_[3] = {0, 0, 0};
    int watcher_ = 0;
    MonkeyReport report_;
    std::string scene_;
    int64_t since_ = 0;
    std::map<std::string, double> ticks_;
    std::vector<std::string> order_;
    int lastFlag_ = 0;
    // A way out of a scene ("SCENE|PICTURE|PLACE", "SCENE|key CODE", and the same without the
    // scene) -> the scene shown after it, "" for none.
    std::map<std::string, std::string> leadsTo_;
    std::map<std::string, int> shown_;            // times the game showed each scene
    int64_t shownTotal_ = 0;
    std::string trying_;                          // the way out just taken, until it leads somewhere
    int tryingFor_ = 0;
};
}  // namespace

std::string checkInvariants() {
    auto& d = engine::Director::instance();
    if (d.stackSize() > 32) return "the scene stack keeps growing (" + std::to_string(d.stackSize()) + ")";
    for (const engine::Node* n : d.eventDispatcher().listenerNodes())
        if (!engine::Node::isAlive(n)) return "a listener of a released node is still registered";
    if (engine::Scene* s = d.getRunningScene()) return checkNode(s, 0);
    return {};
}

double MonkeyReport::totalSeconds() const {
    double total = 0;
    for (const auto& [name, seconds] : secondsPerScene) total += seconds;
    return total;
}

std::string MonkeyReport::summary() const {
    std::string out = "monkey: " + std::to_string(events) + " events, " +
                      (broken.empty() ? std::string("every invariant held") : "broke at " + broken) + "\n";
    std::vector<std::pair<std::string, double>> byTime = secondsPerScene;
    std::stable_sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const double total = std::max(totalSeconds(), 1e-9);
    char line[160];
    std::snprintf(line, sizeof line, "monkey: %zu of %zu scenes reached in %.0f s of play:\n", secondsPerScene.size(),
                  SceneRegistry::entries().size(), totalSeconds());
    out += line;
    for (const auto& [name, seconds] : byTime) {
        std::snprintf(line, sizeof line, "monkey:   %-22s %5.1f %% %10.1f s\n", name.c_str(), 100.0 * seconds / total,
                      seconds);
        out += line;
    }
    std::snprintf(line, sizeof line,
                  "monkey: close-ups opened %d, repairs finished %d, customers returned %d, puzzles solved %d\n",
                  closeUpsOpened, repairsFinished, customersReturned, puzzlesSolved);
    out += line;
    if (homeReopened > 0) out += "monkey: its home scene opened again " + std::to_string(homeReopened) + " times\n";
    // What it never reached, and apart from it the screens nothing in the running game opens.
    std::string missed, unopened;
    for (const SceneRegistry::Entry& e : SceneRegistry::entries()) {
        const bool reached = std::any_of(secondsPerScene.begin(), secondsPerScene.end(),
                                         [&](const auto& s) { return s.first == e.name; });
        if (reached) continue;
        std::string& list = e.role == SceneRegistry::Role::Unreached ? unopened : missed;
        list += (list.empty() ? "" : ", ") + std::string(e.name);
    }
    out += "monkey: never reached: " + (missed.empty() ? std::string("none") : missed) + "\n";
    if (!unopened.empty()) out += "monkey: never reached, as nothing in the game opens them: " + unopened + "\n";
    return out;
}

Json MonkeyReport::event() const {
    Json seconds = Json::object();
    for (const auto& [name, s] : secondsPerScene) seconds[name] = rounded(s);
    return Json{{"type", "monkey"},          {"events", events},
                {"broken", broken},          {"seconds", seconds},
                {"closeUps", closeUpsOpened}, {"repairs", repairsFinished},
                {"returns", customersReturned}, {"puzzles", puzzlesSolved},
                {"homeReopened", homeReopened}};
}

MonkeyReport playMonkey(Driver& driver, int events, uint64_t seed, const std::string& home) {
    MonkeyReport report = Monkey(driver, seed, home).play(events);
    driver.record(report.event());
    return report;
}

std::string runMonkey(Driver& driver, int events, uint64_t seed) { return playMonkey(driver, events, seed).broken; }

}  // namespace host
