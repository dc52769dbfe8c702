#pragma once
// What the nine clockwork repair scenes (the boy's and the spaceship's) share: the workshop with
// one tray or two, the toy's container layer (and in the glue scenes a tray layer beneath it),
// the opening voice and the lines 2 and 4 s later, the listeners, and the finish: sparkles, a
// praise line drawn from ten, the effects stopped and the pop 3 s later with COUSTOM_FLAG 100.
// It is the clockwork family's use of the repair frame; a scene is its own pieces and steps.
#include <vector>

#include "RepairFrame.h"
#include "XTLayer.h"

class QIRImage;

struct ClockworkFrameLook {
    // Two trays and a tray layer beneath the toy's layer (the glue scenes), or one tray.
    bool glue = false;
    const char* opening = nullptr;     // played as the scene is made
    std::vector<const char*> later{};  // 2 s apart, from 2 s on
    bool voicesFirst = false;          // the voices before the layer and the settings layer
    bool praises = true;
};

// A bobbing hint arrow of a clockwork scene: its picture, container (-1: the scene layer), place,
// the two points it bobs between, mirroring, local z and whether it starts shown.
struct ClockworkArrow {
    const char* file = nullptr;
    int layer = 0;
    DesignPoint at, first, second;
    bool mirrored = false;
    int z = 0;
    bool shown = true;
};

class Clockwork_Frame : public RepairFrame<XTLayer> {
public:
    explicit Clockwork_Frame(const ClockworkFrameLook& look) : RepairFrame(repairLook(look)), look_(look) {}
    ~Clockwork_Frame() override = default;

    // The frame's table for a clockwork look.
    static RepairLook repairLook(const ClockworkFrameLook& look);

    // The delayed voice lines, each playing one line of the look's `later` list.
    void PlayVocal() { playLater(0); }
    void PlayVocal1() { playLater(0); }
    void PlayVocal2() { playLater(1); }
    void endScene() { EndScene(); }

    engine::Node* toyLayer() { return layer(0); }
    // The toy's part sprites, by row of its table (null for a part the scene leaves out).
    const std::vector<QIRImage*>& figure() const { return figure_; }
    QIRImage* part(int row) const { return row >= 0 && row < static_cast<int>(figure_.size()) ? figure_[row] : nullptr; }
    QIRImage* dropZone() const { return drop_zone; }

protected:
    void starting() override;
    bool buildFigure() override;

    // An arrow of the scene, bobbing; a failure fails init.
    QIRImage* addArrow(const ClockworkArrow& arrow);
    // A sprite scaled by the mean factor times k in container `layer`; a failure fails init.
    QIRImage* addMean(int layer, const char* file, float x, float y, float k = 1);
    // Whether the touch lies in `sprite`'s box, tested in the space of the sprite's parent.
    bool hits(const engine::Node* sprite) const;
    // The first move of each drag clicks once more; a miss lets the next drag click again.
    void clickFirstMove();

    const ClockworkFrameLook& look_;
    std::vector<QIRImage*> figure_;
    QIRImage* drop_zone = nullptr;  // the invisible target on the toy
    engine::Vec2 item_home;         // where the tray item returns to
    int click_played = 0;

private:
    void startVoices();
    void playLater(size_t i);
};
