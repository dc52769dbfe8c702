/*
 * Runs a glue repair in two drags: the spare part to its place on the boy, then the glue tube to
 * the joint, which opens the close-up. heldItem_ says what the finger carries between touchBegan
 * and touchEnded, while step_ becomes 2 when the part snaps and 3 when the close-up is pushed. The
 * touch methods rely on the sprites buildScene makes, so it must have succeeded first.
 */
#include "Clockwork_Glue.h"

#include "ClockworkBoy.h"
#include "GameAssets.h"

#include "GameGlobals.h"
#include "QIRImage.h"

namespace {
// Values of heldItem_; 0 means nothing is held.
constexpr int kTubeHeld = 1;
constexpr int kPartHeld = 2;
constexpr int kPlaced = 100;
constexpr int kToy = 0;  // the toy's container layer

const char* const kTube = ClockworkBoy::kGlueTube;
constexpr DesignPoint kPartStart{257, 80};
constexpr float kPartEnlarged = 1.2f;
constexpr DesignPoint kPartHome{257, 100};  // 20 units above its start
constexpr DesignPoint kTubeHome{511, 100};
constexpr DesignPoint kArrowOverTube{510, 191};
const ClockworkArrow kArrowOverPart{
    .file = GameAssets::kPickArrow, .layer = kToy, .at = {238, 228}, .first = {238, 218}, .second = {238, 238}};

// The leg scene: the legs under the body, the held leg over everything.
constexpr int kLegsZ = 4;
constexpr int kOverLegsZ = 5;
constexpr int kHeldZ = 50;
}  // namespace

bool Clockwork_Glue::buildScene() {
    engine::Node* toy = toyLayer();
    const FigureTable& boy = ClockworkBoy::figure();
    const char* spareFile = boy.part(glue_look.part).file;
    FigureOptions options;
    options.leftOut = {glue_look.part};
    std::vector<QIRImage*> extras;
    // Here the spare is built as an extra at the row of the part it replaces; in the other scenes
    // it is added after the whole boy.
    if (glue_look.underBody) {
        options.extras = {{.file = spareFile,
                           .x = kPartStart.x,
                           .y = kPartStart.y,
                           .scale = kPartEnlarged,
                           .beforeRow = glue_look.part}};
        options.extraSprites = &extras;
    }
    if (!toy || !boy.build(toy, figure_, options)) return false;
    drop_zone = addTarget(kToy, glue_look.snapAt);
    spare_part = glue_look.underBody ? (extras.empty() ? nullptr : extras[0])
                                 : add(kToy, spareFile, kPartStart.x, kPartStart.y, kPartEnlarged);
    glue_tube = add(kToy, kTube, kTubeHome.x, kTubeHome.y);
    arrow1_ = addArrow(kArrowOverPart);
    arrow2_ = addArrow(glue_look.arrow2);
    if (!drop_zone || !spare_part || !glue_tube || !arrow1_ || !arrow2_) return false;
    glue_tube->applyFlipX(true);
    if (glue_look.underBody) {
        // The order matters: everything is raised to 5 first, then the two legs are lowered to 4,
        // and the target to 0. Run last, this loop would lift the legs back level with the body.
        for (engine::Node* n : toy->getChildren()) n->setLocalZOrder(kOverLegsZ);
        for (engine::Node* leg : {static_cast<engine::Node*>(part(ClockworkBoy::LeftLeg)), static_cast<engine::Node*>(spare_part)})
            leg->setLocalZOrder(kLegsZ);
        drop_zone->setLocalZOrder(0);
    }
    part_home = SceneKit::window(kPartHome);
    glue_home = SceneKit::window(kTubeHome);
    part_placed = 0;
    return true;
}

void Clockwork_Glue::touchBegan() {
    // Step 2 lasts from the snap to the close-up, and by then part_placed is set, so the next test
    // returns and the part cannot be taken as well. A tube still sliding home is refused.
    if (step_ == 2 && hits(glue_tube) && glue_tube->getNumberOfRunningActions() == 0) take(kTubeHeld);
    if (part_placed != 0 || !hits(spare_part)) return;
    // Comes before the sliding test, so even a touch that cannot take the part plays the line,
    // once per scene.
    if (glue_look.firstTouchVoice && voice_played == 0) {
        QIRSound::playEffect(glue_look.firstTouchVoice);
        voice_played = 1;
    }
    // A part still sliding back to its tray cannot be taken.
    if (spare_part->getNumberOfRunningActions() > 0) return;
    if (glue_look.underBody) spare_part->setLocalZOrder(kHeldZ);
    take(kPartHeld);
}

void Clockwork_Glue::touchMoved() {
    if (heldItem_ == kTubeHeld) {
        carry(glue_tube);
        // Moved before the reach test, so the tube is measured against the glue point and not the
        // snap point. The part has already been placed and stays put.
        if (glue_look.movesTarget) drop_zone->setPosition(SceneKit::window(glue_look.glueAt));
        if (!reaches(glue_tube, drop_zone)) return;
        glue_tube->setVisible(false);
        arrow2_->setVisible(false);
        // The close-up is pushed once, however long the finger stays on the joint.
        if (step_ != 3) {
            SceneKit::pushInProgress(glue_look.closeUp());
            step_ = 3;
        }
    } else if (heldItem_ == kPartHeld) {
        carry(spare_part);
        if (glue_look.clicksFirstMove) clickFirstMove();
        if (reaches(spare_part, drop_zone)) snap();
    }
}

void Clockwork_Glue::snap() {
    for (const char* sound : glue_look.snapSounds) QIRSound::playEffect(sound);
    // The bare factors drop the 1.2 enlargement the part had in the tray.
    spare_part->setScaleX(xFactor());
    spare_part->setScaleY(yFactor());
    // Ends the drag while the finger is still down: further moves carry nothing, and touchEnded
    // does not send the part home.
    heldItem_ = 0;
    spare_part->setPosition(drop_zone->getPosition());
    part_placed = kPlaced;
    arrow2_->setVisible(false);
    aimPickArrow(kArrowOverTube, true);
    sparkle(drop_zone);
    if (glue_look.underBody) spare_part->setLocalZOrder(kLegsZ);
    step_ = 2;
    if (glue_look.snapVoice) QIRSound::playEffect(glue_look.snapVoice);
}

void Clockwork_Glue::touchEnded() {
    // At step 3 the tube is already hidden and stays where it was used.
    if (heldItem_ == kTubeHeld && step_ != 3) {
        letGo(glue_tube, glue_home);
    } else if (heldItem_ == kPartHeld) {
        click_played = 0;
        letGo(spare_part, part_home);  // still enlarged
    }
}
