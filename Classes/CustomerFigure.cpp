/*
 * Builds a customer as a set of sprites on one layer and plays faces on them. buildFigure has to
 * run first, because it fills the tables of home points and sprites that the rest reads. showFace
 * then takes one face's numbers and starts short moves, hops and picture changes part by part,
 * passing over a part whose sprite is null. Breathing is separate: it scales the whole form node,
 * so it can run beside a face.
 */
#include "CustomerFigure.h"

#include "GameGlobals.h"
#include "SceneKit.h"
#include "engine/log.h"

using engine::Vec2;

namespace {
constexpr int kBreathingTag = 0x62726561;  // "brea"
constexpr float kFastStep = 0.1f;          // face, hair, ears, eye whites, eyebrows, frames
constexpr float kEyeballMove = 0.2f;
constexpr float kHop = 0.3f;               // lips and nose
constexpr float kMouthHopHeight = 5;       // window units, as the jump action takes them
constexpr float kEyebrowHopHeight = 10;
}  // namespace

Vec2 CustomerFigure::toWindow(const Vec2& design) { return SceneKit::window(design); }

void CustomerFigure::buildFigure(const std::string& lipsPicture) {
    faceLayer_ = engine::Layer::create();
    addChild(faceLayer_, 5);
    const float mean = meanFactor();
    for (int p = 0; p < kCustomerPartCount; ++p) {
        const CustomerPartLook& part = look_->parts[p];
        // The home point is stored even for a part with no picture; its sprite pointer then stays
        // null, which is what the methods below test.
        home_[p] = toWindow(part.home);
        if (part.picture.empty()) continue;
        // For the lips the table gives the place, z and mirroring, while the caller gives the
        // picture. The table's own lips picture must still be named, or the check above skips the
        // part.
        QIRImage* sprite = QIRImage::imageAdd(p == kLips ? lipsPicture : part.picture);
        if (!sprite) continue;  // the engine draws a placeholder for a missing picture
        sprite->applyPosition(home_[p].x, home_[p].y);
        sprite->applyScale(mean);
        sprite->applyAnchorPoint(0.5f, 0.5f);
        sprite->applyFlipX(part.mirrored);
        // Eyebrows and front hair have z 5 in both tables and the nose has 0, so they cover the
        // nose although kNose comes later in the enum.
        faceLayer_->addChild(sprite, part.z);
        parts_[p] = sprite;
    }
}

// ---------------------------------------------------------------- breathing

void CustomerFigure::startBreathing() {
    stopActionByTag(kBreathingTag);
    // With the anchor on the bottom edge the swell goes upwards and the base stays still.
    setAnchorPoint(Vec2(0.5f, 0.0f));
    engine::Action* breath = QIRRepeatForever::applyRepeatForever(QIRSequence::applySequence(
        QIRScaleTo::applyScale(1.0f, 1.0f, 1.01f), QIRScaleTo::applyScale(2.0f, 1.0f), nullptr));
    breath->setTag(kBreathingTag);
    runAction(breath);
}

void CustomerFigure::stopBreathing() {
    stopActionByTag(kBreathingTag);
    // Stopping can catch the form mid-swell, say at a height scale of 1.006, which would otherwise
    // remain.
    setScale(1.0f);
}

bool CustomerFigure::isBreathing() const { return getActionByTag(kBreathingTag) != nullptr; }

// ---------------------------------------------------------------- the expression template

void CustomerFigure::showFace(const CustomerFace& face, int moodSide) {
    const float mean = meanFactor();
    if (QIRImage* f = parts_[kFacePart])
        f->applyAction(QIREaseBackInOut::applyAction(QIRScaleTo::applyScale(kFastStep, mean)));
    moveHome(kFrontHair, engine::EaseKind::BounceIn);
    moveHome(kBackHair, engine::EaseKind::BounceIn);
    moveHome(kLeftEar, engine::EaseKind::BackInOut);
    moveHome(kRightEar, engine::EaseKind::BackInOut);
    showLips(face);
    if (QIRImage* nose = parts_[kNose]) {
        if (face.noseMoves) {
            // Moves started together add up: the move alone carries the nose home (from wherever
            // the glance at the toy left it) and the hop bobs in place.
            nose->applyAction(QIRMoveTo::applyMove(kFastStep, home_[kNose].x, home_[kNose].y));
            nose->applyAction(QIRJumpBy::applyJump(kHop, 0, 0, kMouthHopHeight, 2));
        } else {
            hop(kNose, home_[kNose], kMouthHopHeight, 2, kHop);
        }
    }
    for (CustomerPart white : {kLeftEyeWhite, kRightEyeWhite})
        if (parts_[white]) parts_[white]->applyAction(QIRScaleTo::applyScale(kFastStep, mean));
    // Eyelids and eye whites are put home at once instead of gliding, before the eyelid frames
    // start.
    for (CustomerPart p : {kLeftEyelid, kRightEyelid, kLeftEyeWhite, kRightEyeWhite})
        if (parts_[p]) parts_[p]->applyPosition(home_[p].x, home_[p].y);
    animate(kLeftEyelid, look_->leftEyelidSeries, face.eyelidFirst, face.eyelidLast);
    animate(kRightEyelid, look_->rightEyelidSeries, face.eyelidFirst, face.eyelidLast);
    showEyeballs(face, moodSide);
    showEyebrow(kLeftEyebrow, look_->leftEyebrowSeries, face.eyebrowPair);
    showEyebrow(kRightEyebrow, look_->rightEyebrowSeries, face.eyebrowPair);
}

void CustomerFigure::showLips(const CustomerFace& face) {
    QIRImage* lips = parts_[kLips];
    if (!lips) return;
    const Vec2 lipsPoint = toWindow(look_->lipsPoint);
    // In the first customer's normal face the lips start at y 637 and hop to 647, so they rise by
    // 10 design units. Started at the lips point, they bob in place.
    const Vec2 start = face.lipsFromHome ? home_[kLips] : lipsPoint;
    lips->applyFlipX(false);
    lips->applyScale(meanFactor());
    lips->applyPosition(start.x, start.y);
    if (!face.lipsFrames.empty()) {
        // A face with two lips pictures shows one of them, drawn as 1 or 2.
        const size_t pick = face.lipsFrames.size() > 1 ? (arc4random() & 1) : 0;
        const int frame = face.lipsFrames[pick];
        animate(kLips, look_->lipsSeries, frame, frame);
    }
    hop(kLips, lipsPoint, kMouthHopHeight, 2, kHop);
}

void CustomerFigure::showEyeballs(const CustomerFace& face, int moodSide) {
    // Side 1 reads entry 0 and every other value, 0 included, reads entry 1, so no side can index
    // outside the pair.
    const auto& targets = face.eyeballs[moodSide == 1 ? 0 : 1];
    const CustomerPart balls[2] = {kLeftEyeball, kRightEyeball};
    for (CustomerPart ball : balls) {
        if (!parts_[ball]) continue;
        if (face.eyeballsStretched) parts_[ball]->setScale(xFactor(), yFactor());
        else parts_[ball]->applyScale(meanFactor());
    }
    for (int i = 0; i < 2; ++i) {
        if (!parts_[balls[i]]) continue;
        const Vec2 to = toWindow(targets[i]);
        parts_[balls[i]]->applyAction(QIRMoveTo::applyMove(kEyeballMove, to.x, to.y));
    }
    for (int i = 0; i < 2; ++i)
        if (parts_[balls[i]] && !face.darts[i].empty()) dart(balls[i], face.darts[i]);
}

// The darting path runs beside the move just started, and for its first leg both shift the
// eyeball. That leg starts now, so it is measured from the same point as the move; the later legs
// follow it one after another, each from where the one before ended.
void CustomerFigure::dart(CustomerPart ball, const std::vector<Vec2>& path) {
    // The path must hold at least one point; showEyeballs checks that before calling.
    const Vec2 first = toWindow(path.front());
    parts_[ball]->applyAction(QIRMoveTo::applyMove(kEyeballMove, first.x, first.y));
    // The delay keeps the second leg from starting until the first is over. Five points give a 0.2
    // s delay and four moves of 0.2 s, so the path ends after 1.0 s.
    std::vector<engine::FiniteAction*> legs{QIRDelayTime::applyDelayTime(kEyeballMove)};
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec2 to = toWindow(path[i]);
        legs.push_back(QIRMoveTo::applyMove(kEyeballMove, to.x, to.y));
    }
    parts_[ball]->applyAction(engine::Sequence::create(legs));
}

void CustomerFigure::showEyebrow(CustomerPart part, const std::string& series, int pair) {
    if (!parts_[part]) return;
    parts_[part]->imageChange(engine::format(series.c_str(), pair));
    hop(part, home_[part], kEyebrowHopHeight, 1, kFastStep);
}

void CustomerFigure::moveHome(CustomerPart part, engine::EaseKind easing) {
    if (!parts_[part]) return;
    parts_[part]->applyAction(qirEase(easing, QIRMoveTo::applyMove(kFastStep, home_[part].x, home_[part].y)));
}

void CustomerFigure::hop(CustomerPart part, const Vec2& to, float height, int jumps, float duration) {
    if (!parts_[part]) return;
    // The jumps share the duration: two in 0.3 s take 0.15 s each. The height is passed on without
    // scaling by the screen factors.
    parts_[part]->applyAction(QIRJumpTo::applyJump(duration, to.x, to.y, height, jumps));
}

void CustomerFigure::animate(CustomerPart part, const std::string& series, int first, int last) {
    if (!parts_[part]) return;
    std::vector<std::string> frames;
    // Both ends count: 13 to 15 gives three pictures and 14 to 14 gives one, which is how the lips
    // change to a single picture.
    for (int n = first; n <= last; ++n) frames.push_back(engine::format(series.c_str(), n));
    parts_[part]->applyAction(QIRFrameAnimation::applyFrame(kFastStep, frames));
}
