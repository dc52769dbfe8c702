/*
 * A scene node that shares ownership of a skeleton's data and plays it through its own
 * SkeletonState. Creation gets the data from an installed provider or, without one, from the atlas
 * and JSON files, and then builds the state over it. The scheduled update feeds scaled time to the
 * state, and the animation calls go straight to it. When loading fails, the node still works, with
 * an empty skeleton.
 */
#include "engine/skeleton.h"

#include <cmath>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {
const std::shared_ptr<const SkeletonData>& emptyData() {
    static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
    return empty;
}

// A name that no folder holds is passed on as it stands, so the reader reports it.
std::string resolved(const std::string& name) {
    std::string path = Files::instance().fullPath(name);
    return path.empty() ? name : path;
}
}  // namespace

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    auto* node = new (std::nothrow) SkeletonNode();
    if (!node) return nullptr;
    if (!node->initWithData(std::move(data))) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonNode* SkeletonNode::createWithFile(const std::string& dataFile, const std::string& atlasFile, float scale) {
    auto* node = new (std::nothrow) SkeletonNode();
    if (!node) return nullptr;
    if (!node->initWithFile(dataFile, atlasFile, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// state_ is built from *data_, so data_ has to be declared first in the class.
SkeletonNode::SkeletonNode() : data_(emptyData()), state_(std::make_unique<SkeletonState>(*data_)) {}

SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::init() {
    if (!Node::init()) return false;
    scheduleUpdate();
    return true;
}

bool SkeletonNode::initWithData(std::shared_ptr<const SkeletonData> data) {
    if (!init()) return false;
    // Null data is not a failure: loaded_ is false, the shared empty skeleton is used, and the
    // create functions still return a node.
    loaded_ = data != nullptr;
    // The state points into the data, so it is replaced before the old data can go.
    std::shared_ptr<const SkeletonData> keep = loaded_ ? std::move(data) : emptyData();
    state_ = std::make_unique<SkeletonState>(*keep);
    data_ = std::move(keep);
    return true;
}

bool SkeletonNode::initWithFile(const std::string& dataFile, const std::string& atlasFile, float scale) {
    DataProvider& load = provider();
    return initWithData(load ? load(dataFile, atlasFile, scale) : readFiles(dataFile, atlasFile, scale));
}

SkeletonNode::DataProvider& SkeletonNode::provider() {
    // A local static is built on first use, so a provider can be installed during static
    // initialization too.
    static DataProvider installed;
    return installed;
}

void SkeletonNode::setDataProvider(DataProvider provider) { SkeletonNode::provider() = std::move(provider); }

std::shared_ptr<const SkeletonData> SkeletonNode::readFiles(const std::string& dataFile, const std::string& atlasFile,
                                                            float scale) {
    Atlas atlas;
    std::string error;
    // The atlas comes first because reading the skeleton checks its picture attachments against
    // it. It can be a local, since the data keeps names and no pointers into it.
    if (!Atlas::readAtlas(resolved(atlasFile), atlas, error)) {
        log("Error reading atlas file.");
        return nullptr;
    }
    std::unique_ptr<SkeletonData> data = SkeletonData::read(resolved(dataFile), atlas, scale, error);
    if (!data) {
        log("%s", error.c_str());
        return nullptr;
    }
    return std::shared_ptr<const SkeletonData>(std::move(data));
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop, TrackCompletion onComplete) {
    return state_->setAnimation(track, name, loop, std::move(onComplete));
}

bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay,
                                TrackCompletion onComplete) {
    return state_->addAnimation(track, name, loop, delay, std::move(onComplete));
}

void SkeletonNode::update(float dt) {
    float step = dt * timeScale_;
    // A zero, negative or non-finite step is skipped, so a timeScale_ of 0 freezes playback. Keep
    // this call last, because a completion callback may destroy the state.
    if (std::isfinite(step) && step > 0) state_->update(step);
}

}  // namespace engine
