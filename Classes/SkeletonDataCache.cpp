/*
 * Serves parsed skeletons by atlas name from a table in memory, with the bookkeeping kept in the
 * key-value store. A load asks the store for the name's flag and slot and accepts them if the
 * table holds data there; otherwise it reads both files and takes the next free slot. The store
 * outlives the process and the table does not, so resetRecord belongs before the first load, to
 * put the slot counter back to 1.
 */
#include "SkeletonDataCache.h"

#include <array>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/skeleton.h"
#include "engine/store.h"

namespace {

// The memory table; slot 0 stays empty.
std::array<std::shared_ptr<const SkeletonAsset>, SkeletonDataCache::kSlotCount> mydata;

const char* kIndexKey = "SpineIndex";
const char* kRecordKey = "SpineResetData";
const char* kFirstTimeKey = "IsAppOpenFirsTime_Spine";

std::string flagKey(const std::string& atlas) { return "SpineDataFlag_" + atlas; }
std::string slotKey(const std::string& atlas) { return "SpineDataIndexNumber_" + atlas; }
std::string recordKey(int record) { return engine::format("%d", record); }

bool isSlot(int slot) { return slot >= 1 && slot < SkeletonDataCache::kSlotCount; }

engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
// Every write is flushed at once.
void setBool(const std::string& key, bool v) {
    store().setBoolForKey(key, v);
    store().flush();
}
void setInt(const std::string& key, int v) {
    store().setIntegerForKey(key, v);
    store().flush();
}
void setText(const std::string& key, const std::string& v) {
    store().setStringForKey(key, v);
    store().flush();
}

// A name that the search paths do not find is read as given (and fails with its log line).
std::string lookUp(const std::string& name) {
    std::string full = engine::Files::instance().fullPath(name);
    return full.empty() ? name : full;
}

// The atlas is read first because the skeleton data is read against it. Either failure logs one
// line and returns null, dropping whatever was read.
std::shared_ptr<SkeletonAsset> readFiles(const std::string& dataFile, const std::string& atlasFile, float scale) {
    auto asset = std::make_shared<SkeletonAsset>();
    std::string error;
    if (!engine::Atlas::readAtlas(lookUp(atlasFile), asset->atlas, error)) {
        engine::log("Error reading atlas file.");
        return nullptr;
    }
    asset->data = engine::SkeletonData::read(lookUp(dataFile), asset->atlas, scale, error);
    if (!asset->data) {
        engine::log("%s", error.c_str());
        return nullptr;
    }
    return asset;
}

// Expects a slot that isSlot accepts, as it indexes the table unchecked. From the start values the
// first name gets slot 1 and record "1000", leaving the counters at 2 and 1001; the 199th gets
// slot 199 and record "1198", leaving 200 and 1199, after which load finds no free slot.
void record(const std::string& atlasFile, int slot, std::shared_ptr<const SkeletonAsset> asset) {
    setBool(flagKey(atlasFile), true);
    mydata[static_cast<size_t>(slot)] = std::move(asset);
    setInt(slotKey(atlasFile), slot);
    setInt(kIndexKey, slot + 1);
    int number = store().getIntegerForKey(kRecordKey);
    setText(recordKey(number), atlasFile);
    setInt(kRecordKey, number + 1);
}

}  // namespace

std::shared_ptr<const SkeletonAsset> SkeletonDataCache::load(const std::string& dataFile, const std::string& atlasFile,
                                                             float scale) {
    if (store().getBoolForKey(flagKey(atlasFile))) {
        int slot = store().getIntegerForKey(slotKey(atlasFile));
        // The flag alone is not enough: after clear it can still be true while the table is empty,
        // and the load then falls through to the files.
        if (isSlot(slot) && mydata[static_cast<size_t>(slot)]) {
            engine::log("%s Created From Cache Animations ", atlasFile.c_str());
            return mydata[static_cast<size_t>(slot)];
        }
        engine::log("Skeleton cache: no data in slot %d for %s; reading the files", slot, atlasFile.c_str());
    }
    std::shared_ptr<SkeletonAsset> asset = readFiles(dataFile, atlasFile, scale);
    if (!asset) return nullptr;
    int slot = store().getIntegerForKey(kIndexKey);
    if (isSlot(slot)) record(atlasFile, slot, asset);
    else engine::log("Skeleton cache: no free slot (%d) for %s; served without caching", slot, atlasFile.c_str());
    return asset;
}

std::shared_ptr<const engine::SkeletonData> SkeletonDataCache::loadData(const std::string& dataFile,
                                                                       const std::string& atlasFile, float scale) {
    std::shared_ptr<const SkeletonAsset> asset = load(dataFile, atlasFile, scale);
    if (!asset) return nullptr;
    // The pointer leads to the skeleton data but shares ownership of the whole asset, so the atlas
    // lives as long as the data is held.
    return std::shared_ptr<const engine::SkeletonData>(asset, asset->data.get());
}

void SkeletonDataCache::install() { engine::SkeletonNode::setDataProvider(&SkeletonDataCache::loadData); }

void SkeletonDataCache::resetRecord() {
    // No run records more names than there are slots, so a larger number is not ours.
    const int lastRecord = kFirstRecord + kSlotCount - 1;
    int stored = store().getIntegerForKey(kRecordKey);
    if (stored > lastRecord)
        engine::log("Skeleton cache: record number %d out of range; clearing the records below %d", stored, lastRecord);
    // The bound is exclusive: with 1003 stored, the records 1000 to 1002 are cleared. The stored
    // number is reset after this loop because the loop depends on it.
    for (int i = kFirstRecord; i < store().getIntegerForKey(kRecordKey) && i < lastRecord; ++i)
        setBool(flagKey(store().getStringForKey(recordKey(i))), false);
    setInt(kIndexKey, 1);
    setBool(kFirstTimeKey, false);
    setInt(kRecordKey, kFirstRecord);
}

int SkeletonDataCache::cachedCount() {
    int count = 0;
    for (const auto& slot : mydata) count += slot ? 1 : 0;
    return count;
}

// Assets already handed out live on through their shared pointers. The store is left alone, so
// slots go on from the old counter until resetRecord runs.
void SkeletonDataCache::clear() {
    for (auto& slot : mydata) slot.reset();
}
