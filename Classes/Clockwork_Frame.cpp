#include "Clockwork_Frame.h"

#include "QIRImage.h"
#include "Workbench.h"
#include "demoClass.h"

namespace {
constexpr int kToyLayerGlueZ = 15;
constexpr int kTrayLayerZ = 10;
constexpr int kToyLayerZ = 10;
constexpr float kVoiceGap = 2.0f;
constexpr int kTrayLayer = 1;  // of the glue scenes
}  // namespace

RepairLook Clockwork_Frame::repairLook(const ClockworkFrameLook& look) {
    RepairLook r;
    // The toy's layer first, then the glue scenes' tray layer beneath it.
    if (look.glue) r.layers = {RepairLayer{kToyLayerGlueZ}, RepairLayer{kTrayLayerZ}};
    else r.layers = {RepairLayer{kToyLayerZ}};
    r.layersFirst = true;
    // The glue scenes have two trays in their tray layer, the others one on the scene layer.
    r.room = look.glue ? workbench(true, kTrayLayer, {257, 511}) : workbench(true, -1, {384});
    r.hidesPopup = !look.voicesFirst;
    workbenchSparkles(r);
    // The effects stop as the scene ends, not as it celebrates; the praise comes after the sparkles.
    r.finish.stopsEffects = false;
    r.finish.stopsEffectsAtEnd = true;
    r.finish.praiseFirst = false;
    if (look.praises)
        r.finish.praiseDraws = {"Awesome.m4a", "Awesome.m4a",        "Beautiful.m4a", "Cool.m4a",      "Awesome.m4a",
                                "I am impressed.m4a", "Wow.m4a", "Well done.m4a", "Sweet.m4a", "Awesome.m4a"};
    return r;
}

void Clockwork_Frame::starting() {
    if (!look_.voicesFirst) return;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    startVoices();
}

bool Clockwork_Frame::buildFigure() {
    if (!look_.voicesFirst) startVoices();
    return true;
}

// The opening line now, then a sequence on the scene layer: 2 s, a line, 2 s, the next.
void Clockwork_Frame::startVoices() {
    if (look_.opening) QIRSound::playEffect(look_.opening);
    if (look_.later.empty()) return;
    std::vector<engine::FiniteAction*> steps;
    for (size_t i = 0; i < look_.later.size(); ++i) {
        steps.push_back(QIRDelayTime::applyDelayTime(kVoiceGap));
        steps.push_back(engine::CallFunc::create([this, i] { playLater(i); }));
    }
    runAction(engine::Sequence::create(steps));
}

void Clockwork_Frame::playLater(size_t i) {
    if (i < look_.later.size() && look_.later[i]) QIRSound::playEffect(look_.later[i]);
}

QIRImage* Clockwork_Frame::addArrow(const ClockworkArrow& a) {
    QIRImage* s = add(a.layer, a.file, a.at.x, a.at.y);
    if (!s) return nullptr;
    s->applyFlipX(a.mirrored);
    if (a.z != 0) s->setLocalZOrder(a.z);
    SceneKit::bob(s, a.first, a.second);
    s->setVisible(a.shown);
    return s;
}

QIRImage* Clockwork_Frame::addMean(int index, const char* file, float x, float y, float k) {
    engine::Node* parent = layer(index);
    QIRImage* s = parent && file ? SceneKit::meanScaled(parent, file, x, y, k) : nullptr;
    if (!s) failBuild();
    return s;
}

bool Clockwork_Frame::hits(const engine::Node* sprite) const {
    if (!sprite || !sprite->getParent()) return false;
    return sprite->getBoundingBox().containsPoint(touchIn(sprite->getParent()));
}

void Clockwork_Frame::clickFirstMove() {
    if (click_played != 0) return;
    QIRSound::playEffect(repairLook_.click);
    click_played = 1;
}
