#pragma once
// Skeleton data: the texture atlas text, the JSON skeleton file, and the runtime state a
// skeleton node holds (bones, slots, animation tracks). Readers report problems through their
// `error` argument and never log; the caller decides what to log.
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"

namespace engine {

struct AtlasPage {
    std::string name;  // picture file of the page
    Size size;
    std::string format;
    std::string minFilter, magFilter;
    bool repeatX = false, repeatY = false;
    bool premultipliedAlpha = false;
};

struct AtlasRegion {
    std::string name;
    int page = 0;        // index into Atlas::pages
    int degrees = 0;     // 90 when packed turned
    int x = 0, y = 0, width = 0, height = 0;                 // packed rectangle on the page
    int originalWidth = 0, originalHeight = 0;               // before whitespace was stripped
    int offsetX = 0, offsetY = 0;                            // of the packed part in the original
    int index = -1;
};

struct Atlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    const AtlasRegion* findRegion(const std::string& name) const;

    // A page name line, its `key: value` lines, then regions: a name line and indented
    // `key: value` lines. A blank line starts the next page. On failure `out` is untouched.
    static bool readAtlas(const std::string& path, Atlas& out, std::string& error);
    static bool readAtlasText(const std::string& text, Atlas& out, std::string& error);
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones; parents come before children
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;  // rotation: degrees, counter-clockwise
};

struct SlotData {
    std::string name;
    int bone = -1;
    std::string attachment;  // shown in the setup pose; empty for none
};

struct SkinData {
    std::string name;
    std::map<std::string, std::vector<std::string>> attachments;  // slot name -> attachment names
};

struct AnimationData {
    std::string name;
    float duration = 0;  // the latest key time of any of its timelines
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    float scale = 1;  // applied to bone positions and lengths when read

    // By name, through an index kept beside the lists (they only grow); the first of two
    // entries with one name is the one found.
    int findBoneIndex(const std::string& name) const;  // -1 when absent
    int findSlotIndex(const std::string& name) const;  // -1 when absent
    const BoneData* findBone(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    const SkinData* findSkin(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;

    // Null on failure, with `error` set: "Error reading skeleton data file." when the file
    // cannot be read, otherwise the reader's own text (JSON syntax, a missing parent bone, an
    // attachment whose region the atlas lacks...).
    static std::unique_ptr<SkeletonData> read(const std::string& jsonPath, const Atlas& atlas,
                                              float scale, std::string& error);
    static std::unique_ptr<SkeletonData> readText(const std::string& json, const Atlas& atlas,
                                                  float scale, std::string& error);

private:
    struct NameIndex {
        std::unordered_map<std::string, int> at;
        size_t indexed = 0;  // entries of the list taken in so far
    };
    template <typename T>
    static int indexOf(const std::vector<T>& items, NameIndex& index, const std::string& name);
    mutable NameIndex boneIndex_;
    mutable NameIndex slotIndex_;
};

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    Affine world;  // skeleton space, refreshed by updateWorldTransform()
    float worldX() const { return world.tx; }
    float worldY() const { return world.ty; }
    float worldScaleX() const { return std::sqrt(world.a * world.a + world.b * world.b); }
    float worldScaleY() const { return std::sqrt(world.c * world.c + world.d * world.d); }
    float worldRotation() const { return std::atan2(world.b, world.a) * 180.0f / kPi; }
};

struct Slot {
    const SlotData* data = nullptr;
    std::string attachment;
};

// Called with the track and the animation name each time an entry reaches the end of its
// animation: once for a one-shot, at the end of every cycle for a loop.
using TrackCompletion = std::function<void(int track, const std::string& animation)>;

struct TrackEntry {
    const AnimationData* animation = nullptr;
    bool loop = false;
    // Seconds played. Kept in double so that many small steps add up to whole durations.
    double time = 0;
    // On an empty track: seconds to wait before starting. Queued: the previous entry's time
    // at which this one takes over.
    double delay = 0;
    bool completed = false;  // a one-shot has reported its end
    TrackCompletion onComplete;
};

class SkeletonState {
public:
    static constexpr int kMaxTracks = 16;

    // `data` must outlive the state (the skeleton cache keeps it for the process).
    explicit SkeletonState(const SkeletonData& data);

    const SkeletonData& data() const { return *data_; }

    // Replaces what plays on the track and drops its queue. False (and one log line) for an
    // unknown animation or a bad track; the track is then left as it was.
    bool setAnimation(int track, const std::string& name, bool loop, TrackCompletion onComplete = nullptr);
    // Queues after the track's last entry. delay <= 0: starts when that entry ends (its
    // duration, or the end of its current cycle when looping), plus delay; delay > 0: that
    // many seconds after that entry starts. On an empty track: starts after delay seconds.
    bool addAnimation(int track, const std::string& name, bool loop, float delay,
                      TrackCompletion onComplete = nullptr);
    void clearTracks();

    // Advances every track; a one-shot holds its end until something replaces it. Completion
    // callbacks run after all tracks have advanced, so they may set animations freely.
    void update(float dt);

    std::string currentAnimation(int track) const;  // "" when nothing plays there
    const TrackEntry* current(int track) const;
    size_t queuedCount(int track) const;

    void setToSetupPose();  // bones and slots back to the data's values
    void updateWorldTransform();
    Bone* findBone(const std::string& name);
    const Bone* findBone(const std::string& name) const;
    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::deque<TrackEntry> queue;
    };
    struct Completion {
        TrackCompletion callback;
        int track;
        std::string animation;
    };

    const AnimationData* checkedAnimation(int track, const std::string& name) const;
    void advanceTrack(int index, double dt, std::vector<Completion>& done);
    static void advanceEntry(TrackEntry& entry, double dt, int track, std::vector<Completion>& done);
    static double takeoverTime(const TrackEntry& previous, float delay);

    const SkeletonData* data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Track> tracks_;
};

}  // namespace engine
