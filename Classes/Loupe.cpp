/*
 * Lists and builds the magnifier's pictures, and animates the layer that holds them by scaling it
 * between 0 and 1.
 */
#include "Loupe.h"

#include "QIRImage.h"
#include "SceneKit.h"

namespace {
constexpr float kZoomSeconds = 0.3f;

void zoomTo(engine::Node* layer, float scale) {
    if (!layer) return;
    // Without this, a close() during an open() would leave two scalings pulling on the same layer.
    layer->stopAllActions();
    layer->runAction(QIRScaleTo::applyScale(kZoomSeconds, scale, scale));
}
}  // namespace

std::vector<LoupePicture> Loupe::standard(const LoupePicture& subject) {
    std::vector<LoupePicture> pictures{
        {"BlurBG.png", 384, 512, FigureScale::Stretched},
        {"AllZoomView BlackImage.png", 384, 512, FigureScale::Stretched},
        {"handle.png", 528, 120, FigureScale::Stretched},
    };
    // The order is the stacking order: the subject must follow the backdrop and precede the glass
    // and frame that cover it.
    if (subject.file) pictures.push_back(subject);
    pictures.push_back({"Glass.png", 384, 580});
    pictures.push_back({"Frame.png", 384, 580});
    return pictures;
}

bool Loupe::build(engine::Node* parent, const std::vector<LoupePicture>& pictures, std::vector<QIRImage*>* sprites) {
    for (const LoupePicture& p : pictures) {
        // On failure, pictures made earlier stay in the parent and in the sprites list; nothing is
        // rolled back.
        if (!p.file) return false;
        QIRImage* s = p.scaling == FigureScale::Mean ? SceneKit::meanScaled(parent, p.file, p.x, p.y, p.scale)
                                                     : SceneKit::stretched(parent, p.file, p.x, p.y, p.scale);
        if (!s) return false;
        if (sprites) sprites->push_back(s);
    }
    return true;
}

void Loupe::open(engine::Node* zoomLayer) { zoomTo(zoomLayer, 1); }
void Loupe::close(engine::Node* zoomLayer) { zoomTo(zoomLayer, 0); }
