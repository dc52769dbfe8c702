/*
 * Builds the scene shared by the gluing close-ups and runs its drag from touch to pop. buildScene
 * collects the loupe pictures, makes the paint layer and brush, then has reset take the snapshot
 * before tools and checkpoints are laid. From there paint_state steers the touches: touchBegan
 * sets kTubeTaken, and touchMoved runs the sound, moves the tube, erases paint and calls cover.
 * Once the last checkpoint is touched, cover calls complete, which sets kDone; the touch handlers
 * then do nothing and the scheduled pop ends the scene.
 */
#include "Zoom_Glue.h"

#include <cmath>

#include "ClockworkBoy.h"
#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle.h"
#include "engine/render_texture.h"

using engine::Vec2;

namespace {
const char* const kTube = ClockworkBoy::kGlueTube;
const char* const kBrush = "Vr_Brush.png";
const char* const kCheckpoint = "Vr_Image_Hidden.png";
const char* const kClick = GameAssets::kClick;
const char* const kGlueSound = "Glue.m4a";
const char* const kDoneSound = GameAssets::kSparkleSound;
const char* const kDoneBurst = GameAssets::kSparkle;
const char* const kPopKey = "POP_SCENE";

constexpr DesignPoint kTubeHome{150, 173};
constexpr DesignPoint kTubeArrow{150, 273};
constexpr float kArrowBob = 10;
constexpr DesignPoint kStampOffset{25, -50};  // the glue lands below and right of the finger
constexpr float kBrushScale = 2;             // times the mean factor
// Far outside any window: the brush is a child of this layer and would otherwise be drawn with its
// erasing blend between strokes.
constexpr float kParked = 100000;            // window units
constexpr int kGlueZ = 3;
constexpr int kBrushZ = -1;
constexpr int kToolZ = 50;
constexpr int kBurstZ = 4000;
constexpr float kPopDelay = 2.0f;

// The two rows of checkpoints: 20 units apart from x 264, the first at y 625, the second at 685.
constexpr int kRowStart = 264;
constexpr int kRowStep = 20;
constexpr float kFirstRowY = 625, kSecondRowY = 685;
}  // namespace

LoupePicture Zoom_Glue::subject() const { return {"Vr_key_boy_eye.png", 384, 615, FigureScale::Mean, 0.99f}; }

bool Zoom_Glue::buildScene() {
    // The loupe stands: blur, veil, handle, the boy's magnified face, glass and frame.
    const std::vector<QIRImage*>& loupe = loupeSprites();
    // The indices below rely on this exact count and order, so a loupe with another number of
    // pictures stops the build.
    if (loupe.size() != 6) return false;
    blur_image = loupe[0];
    black_image = loupe[1];
    handle_image = loupe[2];
    boy_eye_image = loupe[3];
    glass_image = loupe[4];
    frame_image = loupe[5];
    setKeypadEnabled(true);
    glue_sound_on = 0;
    window_size = engine::Director::instance().getWinSize();

    zoom_view_image = add(look_.zoomView, look_.zoomViewScale);
    zoom_glue_image = add(look_.zoomGlue);
    if (!zoom_view_image || !zoom_glue_image) return false;
    // The paint layer gets the same z and is added afterwards, which puts it above this picture;
    // keep that order, or the glued joint would not start out hidden.
    zoom_glue_image->setLocalZOrder(kGlueZ);
    if (!addPaintLayer() || !addBrush()) return false;
    // Needs the paint layer and the unglued joint to exist already. Tools and checkpoints come
    // later and are not part of the snapshot.
    reset();
    return addTools() && layCheckpoints();
}

QIRImage* Zoom_Glue::addTool(const char* file, float x, float y) {
    QIRImage* s = SceneKit::stretched(this, file, x, y);
    if (s) s->setLocalZOrder(kToolZ);
    else failBuild();
    return s;
}

bool Zoom_Glue::addPaintLayer() {
    paint_layer = engine::RenderTexture::create(static_cast<int>(window_size.width), static_cast<int>(window_size.height));
    if (!paint_layer) return false;
    paint_layer->setPosition(window_size.width / 2, window_size.height / 2);
    // The snapshot is shown over what lies beneath, by its own alpha.
    paint_layer->getSprite()->setBlendFunc(engine::BlendFunc::premultiplied());
    addChild(paint_layer, kGlueZ);
    return true;
}

bool Zoom_Glue::addBrush() {
    brush = QIRImage::imageAdd(kBrush);
    if (!brush) return false;
    brush->setPosition(kParked, kParked);
    // A stamp takes the paint away in proportion to the brush's alpha.
    brush->setBlendFunc(engine::BlendFunc::erase());
    brush->setScale(kBrushScale * meanFactor());
    brush->setOpacity(255);
    brush->setColor(engine::Color3B(255, 255, 255));
    addChild(brush, kBrushZ);
    return true;
}

void Zoom_Glue::reset() {
    if (!paint_layer) return;
    engine::Scene* running = engine::Director::instance().getRunningScene();
    const float keptScale = running ? running->getScaleY() : 1;
    // ScaleMyView_Global may have squeezed the running scene vertically, so the snapshot is drawn
    // at scale 1 and the former value is put back afterwards.
    if (running) running->setScaleY(1);
    paint_layer->clear(0, 0, 0, 1);
    paint_layer->begin();
    // Drawn back to front, with the unglued joint last and so on top. The glued joint is left out
    // on purpose: it has to appear only where the brush takes this snapshot away.
    for (QIRImage* p : {blur_image, black_image, handle_image, boy_eye_image, glass_image, frame_image, zoom_view_image})
        paint_layer->visit(p);
    paint_layer->end();
    if (running) running->setScaleY(keptScale);
}

bool Zoom_Glue::addTools() {
    glue_tube = addTool(kTube, kTubeHome.x, kTubeHome.y);
    hint_arrow1 = addTool(GameAssets::kPickArrow, kTubeArrow.x, kTubeArrow.y);
    hint_arrow2 = addTool(GameAssets::kDropArrow, look_.arrowAt.x, look_.arrowAt.y);
    if (!glue_tube || !hint_arrow1 || !hint_arrow2) return false;
    hint_arrow1->applyFlipX(true);
    SceneKit::bob(hint_arrow1, {kTubeArrow.x, kTubeArrow.y - kArrowBob}, {kTubeArrow.x, kTubeArrow.y + kArrowBob});
    hint_arrow2->applyFlipX(true);
    SceneKit::bob(hint_arrow2, {look_.arrowAt.x - kArrowBob, look_.arrowAt.y}, {look_.arrowAt.x + kArrowBob, look_.arrowAt.y});
    // Hidden until touchMoved swaps the arrows: the first points at the resting tube, the second
    // at the joint while the tube is being dragged.
    hint_arrow2->setVisible(false);
    return true;
}

bool Zoom_Glue::layCheckpoints() {
    // Added without a place, then placed one by one.
    for (int k = 0; k < kCheckpoints; ++k) {
        QIRImage* c = QIRImage::imageAdd(this, kCheckpoint);
        if (!c) return false;
        c->applyScaleX(xFactor());
        c->applyScaleY(yFactor());
        c->setLocalZOrder(kToolZ);
        c->setVisible(false);
        checkpoints[k] = c;
    }
    // Checkpoints are numbered from 1 here and in the look tables, but stored from index 0.
    auto place = [this](int k, float x, float y) { checkpoints[k - 1]->setPosition(SceneKit::window(x, y)); };
    if (!look_.checkpointTable.empty()) {
        // Stops at the shorter of the table and kCheckpoints, so extra entries are ignored and a
        // short table leaves the remaining checkpoints unplaced.
        for (int k = 1; k <= kCheckpoints && k <= static_cast<int>(look_.checkpointTable.size()); ++k)
            place(k, look_.checkpointTable[k - 1].x, look_.checkpointTable[k - 1].y);
        return true;
    }
    checkpoint_x = kRowStart;
    // Runs from x 264 to 424 and leaves checkpoint_x one step further, at 444.
    for (int k = 1; k <= 9; ++k, checkpoint_x += kRowStep) place(k, checkpoint_x, kFirstRowY);
    // Moves the ninth out of the first row to the end of the second: x 444 with no shift, 464 with
    // a shift of 20. The second row's own nine end at 424, so it lies beyond them.
    place(9, checkpoint_x + look_.ninthShift, kSecondRowY);
    checkpoint_x = kRowStart;
    for (int k = 10; k <= kCheckpoints; ++k, checkpoint_x += kRowStep) place(k, checkpoint_x, kSecondRowY);
    return true;
}

// ---- touches ----

void Zoom_Glue::touchBegan() {
    // A close-up that is done ignores the tube.
    if (paint_state != kDone && glue_tube->getBoundingBox().containsPoint(touchPoint_)) {
        QIRSound::playEffect(kClick);
        paint_state = kTubeTaken;
    }
}

void Zoom_Glue::touchMoved() {
    if (paint_state != kTubeTaken) return;
    // Must come before the tube is moved, since it tests the old position; cover comes after the
    // move and tests the new one.
    glueSound();
    glue_tube->applyFlipY(true);
    glue_tube->setPosition(touchPoint_);
    hint_arrow1->setVisible(false);
    hint_arrow2->setVisible(true);
    paint(touch());
    cover();
}

// Tested with the tube where the previous move left it.
void Zoom_Glue::glueSound() {
    if (glue_tube->getBoundingBox().intersectsRect(zoom_glue_image->getBoundingBox())) {
        if (glue_sound_on == 0) {
            glue_sound_on = 100;
            glue_sound_id = QIRSound::playEffect(kGlueSound, true);
        }
    } else if (!zoom_glue_image->getBoundingBox().containsPoint(touchPoint_)) {
        QIRSound::stopEffect(glue_sound_id);
        glue_sound_on = 0;
    }
}

// One stamp per unit of distance from the previous point to this one, this one included and
// the previous one left out; the brush goes back out of sight once the stroke is drawn.
void Zoom_Glue::paint(const engine::Touch* touch) {
    const Vec2 a = touchPoint_;
    const Vec2 b = convertToNodeSpace(engine::Director::instance().convertToGL(touch->getPreviousLocationInView()));
    const float d = a.distance(b);
    const Vec2 offset = SceneKit::window(kStampOffset);
    paint_layer->begin();
    if (d > 1) {
        // Gives as many stamps as the whole part of d, one unit apart. For d = 3.6, i runs 2, 1, 0
        // and t is about 0.56, 0.28 and 0, the last stamp being at the current point. A move of
        // one unit or less paints nothing.
        for (int i = static_cast<int>(d) - 1; i >= 0; --i) {
            const float t = static_cast<float>(i) / d;
            brush->setPosition(a + (b - a) * t + offset);
            // A random turn for each stamp keeps the brush's outline from repeating along the
            // stroke.
            brush->setRotation(static_cast<float>(arc4random() % 360));
            paint_layer->visit(brush);
        }
    }
    paint_layer->end();
    brush->setPosition(kParked, kParked);
}

// Progress is judged by the tube's bounding box, not by the paint erased. A checkpoint once
// covered stays covered across strokes, so the joint can be finished in several drags. Just the
// first eighteen entries of the arrays are used.
void Zoom_Glue::cover() {
    const engine::Rect tube = glue_tube->getBoundingBox();
    bool all = true;
    for (int k = 0; k < kCheckpoints; ++k) {
        if (covered[k] == 0 && tube.intersectsRect(checkpoints[k]->getBoundingBox())) covered[k] = 1;
        all = all && covered[k] == 1;
    }
    if (all) complete();
}

void Zoom_Glue::complete() {
    // Set at once, so that touches during the two seconds before the pop can neither move the tube
    // nor paint.
    paint_state = kDone;
    if (celebrated == 0) {
        QIRSound::stopEffect(glue_sound_id);
        QIRSound::playEffect(kDoneSound);
        SceneKit::burst(this, kDoneBurst, zoom_glue_image->getPosition(), kBurstZ);
        celebrated = 1;
    }
    glue_tube->setPosition(SceneKit::window(kTubeHome));
    hint_arrow2->setVisible(false);
    scheduleOnce([this](float) { POP_SCENE(); }, kPopDelay, kPopKey);
}

void Zoom_Glue::touchEnded() {
    // After complete the tube is already home and the sound stopped, so lifting the finger must
    // not bring the first arrow back.
    if (paint_state != kTubeTaken) return;
    // Back to 0 so that the next stroke over the joint starts the looping sound again.
    glue_sound_on = 0;
    QIRSound::stopEffect(glue_sound_id);
    glue_tube->setPosition(SceneKit::window(kTubeHome));
    glue_tube->applyFlipY(false);
    hint_arrow1->setVisible(true);
    hint_arrow2->setVisible(false);
}
