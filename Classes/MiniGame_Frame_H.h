#pragma once
// The frame every shape puzzle of the ring shares: the scene set-up, the piece play, the
// celebration and the three ways out (next, level, any key). A member is a table of its board
// and pieces, plus the few steps it does differently through the hooks below.
#include <string>
#include <vector>

#include "Confetti.h"
#include "QIRImage.h"
#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace engine {
class ParticleSystem;
}

// Opening scale of a piece: the board's own stretch (x by sx, y by sy), or uniform, a
// multiple of the mean factor.
constexpr float kPerAxis = 0;
constexpr float kMean = 1;

// Slot groups: interchangeable pieces that may take any free slot of their group.
constexpr int kNoGroup = 0;
constexpr int kGroupA = 1;
constexpr int kGroupB = 2;

// One piece, in design units.
struct PieceEntry {
    float scale = kPerAxis;  // kPerAxis, or a factor of the mean for a uniform scale
    engine::Vec2 start;      // where the opening flies it, and its home
    int wiggle = +1;         // +1 turns +10, -20, +10 degrees; -1 turns -10, +20, -10
    engine::Vec2 target;     // its silhouette (for a group piece: its slot)
    int z = 0;               // placed z-order
    int group = kNoGroup;
};

// One member of the ring.
struct PuzzleTable {
    int picture = 0;  // names "blank_%d.png" and "Minigame_%d_%d.png"
    std::vector<PieceEntry> pieces{};
    std::string voice{};         // the toy voice at completion ("" for none)
    bool voiceLoops = false;     // a looping voice keeps no id: only stopping all effects ends it
    float stopSoundDelay = 0;    // seconds after the celebration until every effect is cut; 0: never
    engine::Scene* (*successor)() = nullptr;
    float openingDelay = 0.5f;   // scene start to the opening animation
    float settleDelay = 1.1f;    // opening animation to piece play
    engine::Vec2 board{384, 512};
    bool logsBuild = false;      // "object: - %d" and "value of i :- %d" before each piece
    bool logsLayerPoint = false; // the touch-end log line in layer coordinates, not flipped again
};

class MiniGame_Frame_H : public engine::Layer {
public:
    ~MiniGame_Frame_H() override;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;

    virtual bool ccTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesEnded(engine::Touch* touch, engine::Event* event);

    // Button callbacks and scheduled steps; none of them reads its argument.
    void method_level(engine::Ref* sender = nullptr);
    void next_button(engine::Ref* sender = nullptr);
    void Create_Playarea();
    void Move_Parts(float dt = 0);
    void Set_Parts_Position(float dt = 0);
    void Final_Particle(float dt = 0);
    void Stop_Sound(float dt = 0);

    // The praise line for a draw of 1 to 10.
    static const char* praiseLine(unsigned draw);
    static constexpr int kDragZ = 100;

protected:
    explicit MiniGame_Frame_H(const PuzzleTable& entry) : table_(entry) {}

    // ---- what members change (piece numbers k are 1-based) ----
    // Just after piece k's picture is made.
    virtual void pieceCreated(int /*k*/, QIRImage* /*piece*/) {}
    // Just after piece k is grabbed and "Button.m4a" has started.
    virtual void pieceGrabbed(int /*k*/) {}
    // Where piece k comes to rest when it snaps onto the marker at `slot`.
    virtual engine::Vec2 restPoint(int /*k*/, engine::Vec2 slot) const { return slot; }
    // The z-orders a snap of piece k onto the slot of piece `owner` applies; by default every
    // piece takes its placed z-order.
    virtual void applyPlacedZ(int k, int owner);
    // The completion step's sound and what it schedules: the toy voice, the celebration 0.8 s later.
    virtual void startCelebration();

    const PuzzleTable& table() const { return table_; }
    // Design units to window values.
    static engine::Vec2 inWindow(engine::Vec2 design);
    void setPieceZ(int k, int z);
    QIRImage* pieceSprite(int k) const { return pieces_[k - 1].sprite; }
    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    void restartCornerBursts();

private:
    struct Piece {
        QIRImage* sprite = nullptr;
        QIRImage* target = nullptr;  // invisible marker on the silhouette or slot
        QIRImage* drag = nullptr;    // invisible marker that follows the finger
        engine::Vec2 home;
        int grabbed = 0;
        int placed = 0;  // 0 loose, 1 placed, 10 celebrated
        bool slotTaken = false;  // for a group piece: its slot holds a piece
    };

    void addBackground();
    void addParticles();
    void addNextButton();
    void addLevelButton();
    void addSettings();
    void addListeners();
    void addPieces();
    void addMarkers();
    QIRImage* addMarker(engine::Vec2 design);
    void runOpening(Piece& piece, const PieceEntry& entry);
    engine::Vec2 touchPoint(engine::Touch* touch) const;
    int heldPiece() const;
    int slotMet(int k) const;
    void snap(int k, int owner);
    void dropHeld(int k);
    void forgetLostFinger();
    bool allPlaced() const;
    void completionStep();

    const PuzzleTable& table_;
    engine::Size windowSize;
    std::vector<Piece> pieces_;
    engine::Vec2 touchPoint_;
    bool playOn = false;   // piece play: from the settled opening until the level button
    int fingerId = -1;     // the touch the pieces listen to; other fingers move nothing
    engine::ParticleSystem* stepBurst = nullptr;
    Confetti confetti;
    QIRButtonImage* nextItem = nullptr;
    QIRButton* nextMenu = nullptr;
    QIRButtonImage* levelItem = nullptr;
    QIRButton* levelMenu = nullptr;
    engine::KeyboardListener* keyListener = nullptr;
    engine::TouchOneByOneListener* touchListener = nullptr;
};
