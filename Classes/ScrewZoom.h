#pragma once
// The magnified screw close-up of the part-replacement scenes (the car's missing tyre, the
// robot's ear and leg), held by the scene as a member; its magnifier is a Loupe grown and shrunk
// inside the scene's zoom layer. It owns the screwdriver on the board's
// panel and the close-up inside the scene's zoom layer: the child drags the screwdriver onto the
// fitted part, the close-up grows, two loose screws go into two holes, the screwdriver drives
// each for 2.6 s, and the close-up shrinks away. A scene gives a ScrewZoomTable of its own
// values and calls, in its builders, ScrewDriver_Create and ScrewZoom_Create; in its touch
// handlers, after its own part's branches, began/moved/ended. When the close-up has closed,
// the table's `afterClose` runs 0.7 s later (the scene's ScrewDriver_MenuHide).
//
//   ScrewZoom zoom{table};
//   zoom.attach(host);                  // scene layer, zoom layer, hand, step particle, stage
//   zoom.ScrewDriver_Create(); zoom.ScrewZoom_Create();
//   zoom.began(scenePoint, zoomPoint); zoom.moved(...); zoom.ended(...);
#include <array>
#include <optional>
#include <functional>
#include <vector>

#include "engine/geometry.h"

namespace engine {
class Node;
}
class QIRImage;

struct ScrewZoomTable {
    struct Point {
        float x = 0, y = 0;
    };
    // A stage of the scene in which the screwdriver can be taken up, the stage its drop opens, and
    // where the screwdriver rests in it when not the table's `putDown`.
    struct Pass {
        int enabling = 1;
        int opened = 2;
        std::optional<Point> putDown{};
    };
    Point padHome{492, 70};          // the screwdriver pad on the board's panel
    Point screwdriverHome{550, 110};  // the screwdriver on it
    Point putDown{129, 77};           // where the screwdriver rests while the close-up is open, from the drop target
    std::vector<Pass> passes{{1, 2}};
    const char* afterDriveVoice = nullptr;  // played after each drive has stopped all effects
    int drivingZOnGrab = 0;  // z-order the driving screwdriver takes when it is taken up (0: unchanged)
    int drivingZOnMove = 0;  // and at each move (0: unchanged)
    Point trayPad{492, 70};           // the close-up's tray: its screwdriver pad, and the screwdriver on it
    Point trayScrewdriver{550, 110};
};

// What the close-up uses of its scene.
struct ScrewZoomHost {
    engine::Node* scene = nullptr;  // the scene layer: board tools, timers
    engine::Node* zoom = nullptr;   // the zoom layer, at scale 0 until the close-up opens
    QIRImage** hand = nullptr;      // the scene's pointing hand
    std::function<void(const engine::Vec2&)> burst;  // fires the step particle at a point
    int* step = nullptr;             // the scene's stage
    QIRImage** dropTarget = nullptr;  // what the screwdriver's tip must meet to open the close-up
    std::function<void()> afterClose;  // the scene's step 0.7 s after the close-up closed
    std::function<void()> closing{};   // the scene's own part of the closing, as the close-up shrinks
};

class ScrewZoom {
public:
    static constexpr int kPlaces = 2;

    explicit ScrewZoom(const ScrewZoomTable& table) : table_(table) {}
    // The scene's nodes, once they exist (before the builders).
    void attach(ScrewZoomHost host) { host_ = std::move(host); }

    // Builders.
    bool ScrewDriver_Create();
    bool ScrewZoom_Create();

    // Touch branches, after the scene's own; points in the scene and zoom layers' coordinates.
    void began(const engine::Vec2& scenePoint, const engine::Vec2& zoomPoint);
    void moved(const engine::Vec2& scenePoint, const engine::Vec2& zoomPoint);
    void ended();

    void ScrewDriver_Action();
    void ScrewZoom_Show();
    void SCrewZoom_Indication();
    void ScrewDriver_Zoom_Hide();
    void ScrewDriver_Zoom_MenuHide();
    void ScrewZoom_Hide();
    void indiaction_Hide();
    // The screwdriver and its pad slide down off the board (the scene's finishing step).
    void slideOut();
    // A second pass of the same close-up: both holes empty and undriven again.
    void newPass();

    // Hints of the pointing hand. A pad hint repeats: a 0.5 s wait, a jump 80 above the pad
    // turned to `angle`, a 1 s slide upright to `to`.
    static void padHint(QIRImage* hand, const engine::Node* pad, float angle, const engine::Vec2& to);

    // ---- what the scene and tests read ----
    QIRImage* screwdriver() const { return screwdriver_; }
    QIRImage* screwdriverPad() const { return screwdriverPad_; }
    QIRImage* tipMarker() const { return tipMarker_; }
    QIRImage* looseScrew() const { return looseScrew_; }
    QIRImage* zoomScrewdriver() const { return zoomScrewdriver_; }
    QIRImage* drivingScrewdriver() const { return drivingScrewdriver_; }
    QIRImage* fittedScrew(int place) const { return fittedScrews_[static_cast<size_t>(place)]; }
    QIRImage* holeMarker(int place) const { return holeMarkers_[static_cast<size_t>(place)]; }
    int screwdriverHeld() const { return screwdriverHeld_; }
    void setScrewdriverHeld(int v) { screwdriverHeld_ = v; }
    bool screwPlaced(int place) const { return placed_[static_cast<size_t>(place)]; }
    bool screwDriven(int place) const { return driven_[static_cast<size_t>(place)]; }
    bool closing() const { return closing_; }
    bool holdingScrew() const { return screwHeld_ == 1; }
    bool holdingZoomScrewdriver() const { return zoomDriverHeld_ == 1; }

    // The two holes, in design units.
    static const std::array<ScrewZoomTable::Point, kPlaces> kHoles;

private:
    engine::Vec2 window(const ScrewZoomTable::Point& p, bool lessOffset = false) const;
    QIRImage* add(engine::Node* parent, const char* file, const ScrewZoomTable::Point& at, bool stretched,
                  bool lessOffset = false);
    QIRImage* hand() const { return host_.hand ? *host_.hand : nullptr; }
    bool openStage() const;
    const ScrewZoomTable::Pass* passFrom(int step) const;
    int passOpenedFrom(int step) const;
    void after(float delay, const char* key, void (ScrewZoom::*step)());
    void cancel(const char* key);
    void drive(int place);
    // The hand's strokes from a pad to the screw hints of `places`, repeated for ever.
    void strokes(const engine::Node* pad, std::vector<int> places);

    const ScrewZoomTable& table_;
    ScrewZoomHost host_;
    bool built_ = true;

    QIRImage* screwdriverPad_ = nullptr;
    QIRImage* screwdriver_ = nullptr;
    QIRImage* tipMarker_ = nullptr;
    int screwdriverHeld_ = 0;  // 0 idle, 1 held, 2 put down at the part

    std::vector<QIRImage*> magnifier_;  // the backdrop, the handle, the blue part, the glass, the frame
    std::array<QIRImage*, kPlaces> shadows_{};
    QIRImage* looseScrew_ = nullptr;
    QIRImage* screwPad_ = nullptr;
    QIRImage* zoomScrewdriverPad_ = nullptr;
    QIRImage* zoomScrewdriver_ = nullptr;
    std::array<QIRImage*, kPlaces> hints_{};
    std::array<QIRImage*, kPlaces> fittedScrews_{};
    std::array<QIRImage*, kPlaces> holeMarkers_{};
    QIRImage* drivingScrewdriver_ = nullptr;
    int screwHeld_ = 0;
    int zoomDriverHeld_ = 0;
    std::array<int, kPlaces> burstDone_{};
    std::array<bool, kPlaces> placed_{};
    std::array<bool, kPlaces> driven_{};
    bool closing_ = false;
};
