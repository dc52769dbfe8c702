#pragma once
// Skeleton nodes: a SkeletonState over shared SkeletonData, advanced by the node's per-frame update.
// The node draws nothing of its own: the data keeps attachment names but not their placement on
// the bones, so there is nothing faithful to draw. Children (a sprite riding a bone) draw as usual.
#include <functional>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/skeleton_data.h"

namespace engine {

class SkeletonNode : public Node {
public:
    // Turns a data file, its atlas file and a scale into skeleton data; null when it cannot
    // (having logged why). The game installs its own, a cache of parsed files.
    using DataProvider = std::function<std::shared_ptr<const SkeletonData>(
        const std::string& dataFile, const std::string& atlasFile, float scale)>;

    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);
    // Through the data provider. Data that cannot be had leaves an empty skeleton (no bones,
    // no animations), so the caller still gets a node.
    static SkeletonNode* createWithFile(const std::string& dataFile, const std::string& atlasFile, float scale = 1);
    SkeletonNode();
    ~SkeletonNode() override;
    bool init() override;
    bool initWithData(std::shared_ptr<const SkeletonData> data);
    bool initWithFile(const std::string& dataFile, const std::string& atlasFile, float scale = 1);

    // Null restores readFiles.
    static void setDataProvider(DataProvider provider);
    // The default provider: both files through the search paths. Logs "Error reading atlas file.",
    // the reader's own error, or "Error reading skeleton data file.".
    static std::shared_ptr<const SkeletonData> readFiles(const std::string& dataFile, const std::string& atlasFile,
                                                         float scale);

    bool hasData() const { return loaded_; }
    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    SkeletonState& state() { return *state_; }
    const SkeletonState& state() const { return *state_; }

    // False (one log line) for an unknown animation or a bad track.
    bool setAnimation(int track, const std::string& name, bool loop, TrackCompletion onComplete = nullptr);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0,
                      TrackCompletion onComplete = nullptr);
    void clearTracks() { state_->clearTracks(); }
    std::string getCurrentAnimation(int track = 0) const { return state_->currentAnimation(track); }
    const TrackEntry* getCurrent(int track = 0) const { return state_->current(track); }
    void setToSetupPose() { state_->setToSetupPose(); }
    // Null when the skeleton has no bone of that name.
    Bone* findBone(const std::string& name) { return state_->findBone(name); }
    bool hasAnimation(const std::string& name) const { return data_->findAnimation(name) != nullptr; }

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt) override;

private:
    static DataProvider& provider();

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<SkeletonState> state_;
    bool loaded_ = false;
    float timeScale_ = 1;
};

}  // namespace engine
