/*
 * Reads texture atlas text and skeleton JSON into plain data, then runs animation tracks over that
 * data by time. AtlasParser fills an Atlas line by line. SkeletonData::readText reads bones before
 * slots and slots before skins, since each looks up names from the one before, and turns
 * exceptions into an error text. SkeletonState holds pointers into a SkeletonData, which must
 * outlive it with its lists unchanged. Its update advances the track clocks, recomputes world
 * transforms from the bones' local values and calls the completion callbacks last.
 */
#include "engine/skeleton_data.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Slack for summed frame times: at 0.9999995 of a duration of 1, an animation counts as finished.
constexpr double kTickEpsilon = 1e-6;
// Numbers are clamped to this before the cast to float, whose limit is near 3.4e38. That leaves
// room to multiply by the scale: 1e300 becomes 1e30, not infinity.
constexpr double kLargestValue = 1e30;
constexpr int kMaxJsonDepth = 64;  // key times sit a few levels deep; deeper input is skipped

// ---- atlas text ----

std::string trim(const std::string& s) {
    // Stripping \r lets files with CRLF line ends parse like the others.
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") + 1 - begin);
}

std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> parts;
    // An empty string gives no parts, and a trailing comma adds none: "a,b," gives two. An empty
    // part in the middle is kept.
    std::stringstream stream(s);
    std::string part;
    while (std::getline(stream, part, ',')) parts.push_back(trim(part));
    return parts;
}

// Reads the first count numbers and ignores further parts: "4, 8, 15" with count 2 gives 4 and 8.
// On failure out may already hold some of them.
bool parseInts(const std::string& s, std::vector<int>& out, size_t count) {
    std::vector<std::string> parts = splitCommas(s);
    if (parts.size() < count) return false;
    out.clear();
    for (size_t i = 0; i < count; ++i) {
        // strtol sets errno on overflow but does not reset it on success.
        errno = 0;
        char* end = nullptr;
        long v = std::strtol(parts[i].c_str(), &end, 10);
        // For an empty part *end is the terminator too, so emptiness is tested apart. A leftover
        // such as the p in "12px" fails the *end test.
        if (parts[i].empty() || *end != '\0' || errno == ERANGE || v < -1000000 || v > 1000000) return false;
        out.push_back(static_cast<int>(v));
    }
    return true;
}

// A small state machine. A blank line closes the page, and the next line of text names a new one.
// Within a page, indentation, a colon and whether a region was seen decide what a line is. Fields
// go to the last page or region in the atlas.
class AtlasParser {
public:
    explicit AtlasParser(Atlas& atlas) : atlas_(atlas) {}

    // Answers the problem with a line, or "" when it was understood.
    std::string line(const std::string& raw) {
        std::string text = trim(raw);
        if (text.empty()) {
            pageOpen_ = false;
            return {};
        }
        if (!pageOpen_) return openPage(text);
        // Tested on raw, since trim has removed the indentation from text.
        bool indented = raw[0] == ' ' || raw[0] == '\t';
        size_t colon = text.find(':');
        // Page fields can only precede the first region. After it, an unindented line is a region
        // name even with a colon in it, and a line without a colon is a name even when indented.
        if (colon == std::string::npos || (!indented && regionsInPage_)) return openRegion(text);
        std::string key = trim(text.substr(0, colon));
        std::string value = trim(text.substr(colon + 1));
        if (!indented) return pageField(key, value);
        if (!regionsInPage_) return "a region field before any region";
        return regionField(key, value);
    }

private:
    std::string openPage(const std::string& name) {
        atlas_.pages.push_back({});
        atlas_.pages.back().name = name;
        pageOpen_ = true;
        regionsInPage_ = false;
        return {};
    }

    std::string openRegion(const std::string& name) {
        AtlasRegion region;
        region.name = name;
        // pages cannot be empty here, since line opens a page before it accepts a region.
        region.page = static_cast<int>(atlas_.pages.size()) - 1;
        atlas_.regions.push_back(region);
        regionsInPage_ = true;
        originalGiven_ = false;
        return {};
    }

    std::string pageField(const std::string& key, const std::string& value) {
        AtlasPage& page = atlas_.pages.back();
        std::vector<int> n;
        if (key == "size") {
            if (!parseInts(value, n, 2)) return "bad size";
            page.size = Size(static_cast<float>(n[0]), static_cast<float>(n[1]));
        } else if (key == "format") {
            page.format = value;
        } else if (key == "filter") {
            std::vector<std::string> parts = splitCommas(value);
            // One name serves both filters: "Linear" alone sets min and mag alike.
            page.minFilter = parts.empty() ? "" : parts[0];
            page.magFilter = parts.size() > 1 ? parts[1] : page.minFilter;
        } else if (key == "repeat") {
            page.repeatX = value.find('x') != std::string::npos;
            page.repeatY = value.find('y') != std::string::npos;
        } else if (key == "pma") {
            page.premultipliedAlpha = value == "true";
        }
        return {};  // other page keys do not matter here
    }

    std::string regionField(const std::string& key, const std::string& value) {
        AtlasRegion& r = atlas_.regions.back();
        std::vector<int> n;
        if (key == "rotate") {
            // The word true is a quarter turn; a number is taken as degrees, so "rotate: 270" is
            // kept as 270.
            if (value == "true") r.degrees = 90;
            else if (value == "false") r.degrees = 0;
            else if (parseInts(value, n, 1)) r.degrees = n[0];
            else return "bad rotate";
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
            if (!parseInts(value, n, 2)) return "bad " + key;
            setPair(r, key, n[0], n[1]);
        } else if (key == "bounds" || key == "offsets") {
            // The four-number keys pack two pairs: "bounds: 2, 4, 30, 40" acts as xy 2, 4 and size
            // 30, 40. In the same way offsets packs offset and orig.
            if (!parseInts(value, n, 4)) return "bad " + key;
            setPair(r, key == "bounds" ? "xy" : "offset", n[0], n[1]);
            setPair(r, key == "bounds" ? "size" : "orig", n[2], n[3]);
        } else if (key == "index") {
            if (!parseInts(value, n, 1)) return "bad index";
            r.index = n[0];
        }
        return {};
    }

    void setPair(AtlasRegion& r, const std::string& key, int a, int b) {
        if (key == "xy") {
            r.x = a;
            r.y = b;
        } else if (key == "size") {
            r.width = a;
            r.height = b;
            // Without orig, the original size equals the region's size. The flag makes the order
            // of the two keys irrelevant: orig 64, 64 followed by size 60, 50 keeps 64 by 64.
            if (!originalGiven_) {
                r.originalWidth = a;
                r.originalHeight = b;
            }
        } else if (key == "orig") {
            r.originalWidth = a;
            r.originalHeight = b;
            originalGiven_ = true;
        } else {
            r.offsetX = a;
            r.offsetY = b;
        }
    }

    Atlas& atlas_;
    bool pageOpen_ = false;
    bool regionsInPage_ = false;
    bool originalGiven_ = false;
};

// ---- skeleton JSON ----

void requireObject(const json& value, const std::string& what) {
    if (!value.is_object()) throw std::runtime_error("Malformed " + what + ": not an object");
}

// Missing and null both give the fallback; any other non-number throws, and readText reports it.
float numberField(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string("Not a number: ") + key);
    double v = it->get<double>();
    return static_cast<float>(std::max(-kLargestValue, std::min(kLargestValue, v)));
}

std::string textField(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("Not a string: ") + key);
    return it->get<std::string>();
}

std::string requiredName(const json& object, const std::string& what) {
    requireObject(object, what);
    std::string name = textField(object, "name");
    if (name.empty()) throw std::runtime_error("Malformed " + what + ": no name");
    return name;
}

const json& optionalMember(const json& root, const char* key) {
    // A shared null lets callers hold a reference whether or not the member exists.
    static const json kNull;
    auto it = root.find(key);
    return it == root.end() ? kNull : *it;
}

void readBones(const json& root, SkeletonData& data) {
    const json& bones = optionalMember(root, "bones");
    if (bones.is_null()) return;
    if (!bones.is_array()) throw std::runtime_error("Malformed bones: not an array");
    for (const json& entry : bones) {
        BoneData bone;
        bone.name = requiredName(entry, "bone");
        std::string parent = textField(entry, "parent");
        if (!parent.empty()) {
            // Only bones read so far can be found, so a parent has to be listed before its
            // children. Each parent index is therefore smaller than the child's, which
            // updateWorldTransform relies on.
            bone.parent = data.findBoneIndex(parent);
            if (bone.parent < 0) throw std::runtime_error("Parent bone not found: " + parent);
        }
        // Positions and lengths take the load scale; rotation and the bone's own scale factors do
        // not. At scale 0.5 an x of 10 becomes 5.
        bone.x = numberField(entry, "x", 0) * data.scale;
        bone.y = numberField(entry, "y", 0) * data.scale;
        bone.rotation = numberField(entry, "rotation", 0);
        bone.scaleX = numberField(entry, "scaleX", 1);
        bone.scaleY = numberField(entry, "scaleY", 1);
        bone.length = numberField(entry, "length", 0) * data.scale;
        data.bones.push_back(bone);
    }
}

void readSlots(const json& root, SkeletonData& data) {
    const json& slots = optionalMember(root, "slots");
    if (slots.is_null()) return;
    if (!slots.is_array()) throw std::runtime_error("Malformed slots: not an array");
    for (const json& entry : slots) {
        SlotData slot;
        slot.name = requiredName(entry, "slot");
        std::string bone = textField(entry, "bone");
        // The bone is required: a missing field reads as "", which matches no bone because
        // readBones refuses empty names.
        slot.bone = data.findBoneIndex(bone);
        if (slot.bone < 0) throw std::runtime_error("Slot bone not found: " + bone);
        slot.attachment = textField(entry, "attachment");
        data.slots.push_back(slot);
    }
}

// Picture attachments need their region in the atlas; the other kinds draw no picture.
void checkRegion(const std::string& key, const json& attachment, const Atlas& atlas) {
    requireObject(attachment, "attachment " + key);
    std::string type = textField(attachment, "type");
    if (!type.empty() && type != "region" && type != "mesh" && type != "linkedmesh") return;
    // The region name falls back from path to name to the attachment's key, so a bare {} under the
    // key "head" needs a region called "head".
    std::string region = textField(attachment, "path");
    if (region.empty()) region = textField(attachment, "name");
    if (region.empty()) region = key;
    if (!atlas.findRegion(region)) throw std::runtime_error("Region not found in atlas: " + region);
}

SkinData readSkin(const std::string& name, const json& slots, const SkeletonData& data, const Atlas& atlas) {
    SkinData skin;
    skin.name = name;
    if (slots.is_null()) return skin;
    requireObject(slots, "skin " + name);
    for (const auto& slot : slots.items()) {
        if (!data.findSlot(slot.key())) throw std::runtime_error("Skin slot not found: " + slot.key());
        requireObject(slot.value(), "skin slot " + slot.key());
        // The lookup creates the entry, so a slot without attachments is still listed in the skin.
        std::vector<std::string>& names = skin.attachments[slot.key()];
        for (const auto& attachment : slot.value().items()) {
            checkRegion(attachment.key(), attachment.value(), atlas);
            names.push_back(attachment.key());
        }
    }
    return skin;
}

// Older files map skin names to slots; newer ones list {name, attachments} objects.
void readSkins(const json& root, SkeletonData& data, const Atlas& atlas) {
    const json& skins = optionalMember(root, "skins");
    if (skins.is_null()) return;
    if (skins.is_object()) {
        for (const auto& skin : skins.items()) data.skins.push_back(readSkin(skin.key(), skin.value(), data, atlas));
    } else if (skins.is_array()) {
        // An entry without attachments becomes an empty skin, but one without a name throws.
        for (const json& skin : skins)
            data.skins.push_back(readSkin(requiredName(skin, "skin"), optionalMember(skin, "attachments"), data, atlas));
    } else {
        throw std::runtime_error("Malformed skins");
    }
}

// Key frames are objects in timeline arrays; a frame without "time" is at 0.
float latestKeyTime(const json& node, bool inArray, int depth) {
    // Past the depth limit, key times are ignored without an error, which bounds the recursion.
    if (depth > kMaxJsonDepth) return 0;
    float latest = 0;
    if (node.is_object()) {
        // Only an object sitting directly in an array counts as a key frame, so a member named
        // "time" elsewhere is ignored. In {"rotate": [{"angle": 5}, {"time": 0.5}]} the frames
        // give 0 and 0.5, so the result is 0.5. Negative times cannot bring it below 0.
        if (inArray) latest = std::max(latest, numberField(node, "time", 0));
        for (const auto& member : node) latest = std::max(latest, latestKeyTime(member, false, depth + 1));
    } else if (node.is_array()) {
        for (const auto& element : node) latest = std::max(latest, latestKeyTime(element, true, depth + 1));
    }
    return latest;
}

void readAnimations(const json& root, SkeletonData& data) {
    const json& animations = optionalMember(root, "animations");
    if (animations.is_null()) return;
    requireObject(animations, "animations");
    for (const auto& entry : animations.items()) {
        requireObject(entry.value(), "animation " + entry.key());
        // The latest key sets the duration, so an animation without keys, or with keys only at 0,
        // lasts 0.
        data.animations.push_back({entry.key(), latestKeyTime(entry.value(), false, 0)});
    }
}

// A linear scan in which the first of several equal names wins. The pointer goes stale if the
// vector reallocates.
template <typename T>
const T* findByName(const std::vector<T>& items, const std::string& name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

// Scales first and rotates after, so each axis carries its own factor: rotation 90 with scaleX 2
// and scaleY 1 gives a = 0, b = 2, c = -1, d = 0, up to rounding.
Affine localTransform(const Bone& bone) {
    float radians = degToRad(bone.rotation);
    float cosine = std::cos(radians), sine = std::sin(radians);
    Affine t;
    t.a = cosine * bone.scaleX;
    t.b = sine * bone.scaleX;
    t.c = -sine * bone.scaleY;
    t.d = cosine * bone.scaleY;
    t.tx = bone.x;
    t.ty = bone.y;
    return t;
}

}  // namespace

// ---- Atlas ----

const AtlasRegion* Atlas::findRegion(const std::string& name) const { return findByName(regions, name); }

bool Atlas::readAtlas(const std::string& path, Atlas& out, std::string& error) {
    std::string text;
    if (readFile(path, text) != 0) {
        error = "Cannot read atlas file " + path;
        return false;
    }
    return readAtlasText(text, out, error);
}

bool Atlas::readAtlasText(const std::string& text, Atlas& out, std::string& error) {
    // Parsed into a local, so a bad file leaves out as it was.
    Atlas atlas;
    AtlasParser parser(atlas);
    const std::string kByteOrderMark = "\xEF\xBB\xBF";
    // A UTF-8 byte order mark would otherwise become part of the first page's name.
    std::stringstream lines(text.compare(0, 3, kByteOrderMark) == 0 ? text.substr(3) : text);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        std::string problem = parser.line(raw);
        if (!problem.empty()) {
            error = "Atlas line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    if (atlas.pages.empty()) {
        error = "Atlas has no pages";
        return false;
    }
    out = std::move(atlas);
    error.clear();
    return true;
}

// ---- SkeletonData ----

template <typename T>
int SkeletonData::indexOf(const std::vector<T>& items, NameIndex& index, const std::string& name) {
    // Catches the index up with items appended since the last lookup, so finding parents while
    // bones are being read stays cheap. emplace ignores a name already present, so the first of
    // two equal names keeps its index.
    if (index.indexed > items.size()) index = NameIndex();  // the list was replaced
    for (; index.indexed < items.size(); ++index.indexed)
        index.at.emplace(items[index.indexed].name, static_cast<int>(index.indexed));
    auto it = index.at.find(name);
    return it == index.at.end() ? -1 : it->second;
}

int SkeletonData::findBoneIndex(const std::string& name) const { return indexOf(bones, boneIndex_, name); }
int SkeletonData::findSlotIndex(const std::string& name) const { return indexOf(slots, slotIndex_, name); }

const BoneData* SkeletonData::findBone(const std::string& name) const {
    int i = findBoneIndex(name);
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}
const SkinData* SkeletonData::findSkin(const std::string& name) const { return findByName(skins, name); }
const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    return findByName(animations, name);
}

std::unique_ptr<SkeletonData> SkeletonData::read(const std::string& jsonPath, const Atlas& atlas, float scale,
                                                 std::string& error) {
    std::string text;
    if (readFile(jsonPath, text) != 0) {
        error = "Error reading skeleton data file.";
        return nullptr;
    }
    return readText(text, atlas, scale, error);
}

std::unique_ptr<SkeletonData> SkeletonData::readText(const std::string& text, const Atlas& atlas, float scale,
                                                     std::string& error) {
    try {
        // parse throws on bad JSON, as the read helpers do on bad content; the catch turns both
        // into an error text and a null result.
        json root = json::parse(text);
        requireObject(root, "skeleton data");
        auto data = std::make_unique<SkeletonData>();
        data->scale = std::isfinite(scale) ? scale : 1.0f;
        readBones(root, *data);
        readSlots(root, *data);
        readSkins(root, *data, atlas);
        readAnimations(root, *data);
        error.clear();
        return data;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// ---- SkeletonState ----

SkeletonState::SkeletonState(const SkeletonData& data) : data_(&data) {
    // bones_ and slots_ run parallel to the data's lists, so a parent index taken from the data
    // also fits bones_.
    bones_.resize(data.bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data.bones[i];
        bones_[i].parent = data.bones[i].parent;
    }
    slots_.resize(data.slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data.slots[i];
    setToSetupPose();
}

const AnimationData* SkeletonState::checkedAnimation(int track, const std::string& name) const {
    if (track < 0 || track >= kMaxTracks) {
        log("Skeleton track %d is out of range", track);
        return nullptr;
    }
    const AnimationData* animation = data_->findAnimation(name);
    if (!animation) log("Animation not found: %s", name.c_str());
    return animation;
}

bool SkeletonState::setAnimation(int track, const std::string& name, bool loop, TrackCompletion onComplete) {
    const AnimationData* animation = checkedAnimation(track, name);
    if (!animation) return false;
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    Track& t = tracks_[static_cast<size_t>(track)];
    // The replaced entry and the queued ones are dropped without their callbacks being called.
    t.queue.clear();
    t.current = TrackEntry{animation, loop, 0, 0, false, std::move(onComplete)};
    return true;
}

// The delay ends up with one of two meanings. On a track with no current entry it is a countdown
// before playing starts. In the queue it is the point on the previous entry's clock at which the
// new one takes over.
bool SkeletonState::addAnimation(int track, const std::string& name, bool loop, float delay,
                                 TrackCompletion onComplete) {
    const AnimationData* animation = checkedAnimation(track, name);
    if (!animation) return false;
    if (!std::isfinite(delay)) delay = 0;
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    Track& t = tracks_[static_cast<size_t>(track)];
    TrackEntry entry{animation, loop, 0, 0, false, std::move(onComplete)};
    if (!t.current) {
        entry.delay = std::max(0.0f, delay);
        t.current = std::move(entry);
        return true;
    }
    entry.delay = takeoverTime(t.queue.empty() ? *t.current : t.queue.back(), delay);
    t.queue.push_back(std::move(entry));
    return true;
}

double SkeletonState::takeoverTime(const TrackEntry& previous, float delay) {
    // A positive delay is used as it is; zero or less is added to an end of the previous entry. A
    // loop of 2 seconds at time 5 ends its cycle at 6, so a delay of -0.5 gives 5.5. A one-shot of
    // 2 seconds already at 5 gives 5 plus the delay.
    if (delay > 0) return delay;
    double duration = previous.animation->duration;
    double end = previous.time;
    if (duration > 0) {
        end = previous.loop ? duration * (1 + std::floor((previous.time + kTickEpsilon) / duration))
                            : std::max(duration, previous.time);
    }
    return std::max(0.0, end + delay);
}

void SkeletonState::clearTracks() { tracks_.clear(); }

void SkeletonState::update(float dt) {
    // The negated test rejects NaN as well as negative steps. Zero goes through and still
    // refreshes the world transforms.
    if (!(dt >= 0) || !std::isfinite(dt)) return;
    std::vector<Completion> done;
    for (size_t i = 0; i < tracks_.size(); ++i) advanceTrack(static_cast<int>(i), dt, done);
    updateWorldTransform();
    // Last: a callback may replace animations or even destroy this state.
    for (Completion& c : done) c.callback(c.track, c.animation);
}

void SkeletonState::advanceTrack(int index, double dt, std::vector<Completion>& done) {
    Track& t = tracks_[static_cast<size_t>(index)];
    if (!t.current) return;
    TrackEntry& waiting = *t.current;
    if (waiting.delay > 0) {
        // What is left of the step after the countdown goes to the animation: delay 0.1 and dt
        // 0.25 start it 0.15 in.
        waiting.delay -= dt;
        if (waiting.delay > kTickEpsilon) return;
        dt = std::max(0.0, -waiting.delay);
        waiting.delay = 0;
    }
    advanceEntry(*t.current, dt, index, done);
    // One long step can pass through several queued entries, each starting with the time left
    // over: at time 1.3 with a takeover at 1, the next begins 0.3 in. The old entry is advanced
    // first, so its completion is reported before the next one's.
    while (!t.queue.empty() && t.current->time >= t.queue.front().delay - kTickEpsilon) {
        double carry = std::max(0.0, t.current->time - t.queue.front().delay);
        t.current = std::move(t.queue.front());
        t.queue.pop_front();
        // Cleared because the entry is now current, where a delay would be read as a countdown.
        t.current->delay = 0;
        advanceEntry(*t.current, carry, index, done);
    }
}

void SkeletonState::advanceEntry(TrackEntry& entry, double dt, int track, std::vector<Completion>& done) {
    double before = entry.time;
    entry.time += dt;
    double duration = entry.animation->duration;
    bool reachedEnd = false;
    // A loop reports when the step crosses a cycle end: with duration 1, going from 0.9 to 3.2
    // moves the count from 0 to 3 and reports once. A loop of duration 0 does not report. A
    // one-shot is guarded by completed, as its clock runs on past the end; with duration 0 it
    // completes on its first advance.
    if (entry.loop) {
        // At most one report a step, however many cycles a long step covers.
        reachedEnd = duration > 0 && std::floor((entry.time + kTickEpsilon) / duration) >
                                         std::floor((before + kTickEpsilon) / duration);
    } else if (!entry.completed && entry.time >= duration - kTickEpsilon) {
        entry.completed = reachedEnd = true;
    }
    // Copies the callback and the name, since a loop needs its callback again and the entry may be
    // gone by the time done is run.
    if (reachedEnd && entry.onComplete) done.push_back({entry.onComplete, track, entry.animation->name});
}

std::string SkeletonState::currentAnimation(int track) const {
    const TrackEntry* entry = current(track);
    return entry ? entry->animation->name : std::string();
}

// The pointer leads into tracks_, so it lasts only until the tracks change. An entry still waiting
// out its delay counts as current.
const TrackEntry* SkeletonState::current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    const Track& t = tracks_[static_cast<size_t>(track)];
    return t.current ? &*t.current : nullptr;
}

size_t SkeletonState::queuedCount(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
    return tracks_[static_cast<size_t>(track)].queue.size();
}

// Resets local bone values and slot attachments only; the tracks and their clocks are left alone.
void SkeletonState::setToSetupPose() {
    for (Bone& bone : bones_) {
        const BoneData& d = *bone.data;
        bone.x = d.x;
        bone.y = d.y;
        bone.rotation = d.rotation;
        bone.scaleX = d.scaleX;
        bone.scaleY = d.scaleY;
    }
    for (Slot& slot : slots_) slot.attachment = slot.data->attachment;
    updateWorldTransform();
}

void SkeletonState::updateWorldTransform() {
    // One pass is enough because parents come before children, so a parent's world is already
    // fresh when its child is reached.
    for (Bone& bone : bones_) {
        Affine local = localTransform(bone);
        bone.world = bone.parent >= 0 ? bones_[static_cast<size_t>(bone.parent)].world * local : local;
    }
}

// Local values changed through this pointer reach world at the next update or
// updateWorldTransform.
Bone* SkeletonState::findBone(const std::string& name) {
    int i = data_->findBoneIndex(name);
    // The size test covers bones added to the data after this state was built.
    return i < 0 || static_cast<size_t>(i) >= bones_.size() ? nullptr : &bones_[static_cast<size_t>(i)];
}

const Bone* SkeletonState::findBone(const std::string& name) const {
    int i = data_->findBoneIndex(name);
    return i < 0 || static_cast<size_t>(i) >= bones_.size() ? nullptr : &bones_[static_cast<size_t>(i)];
}

}  // namespace engine
