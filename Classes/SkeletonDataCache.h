#pragma once
// Parsed skeleton files kept in memory per atlas file name: every skeleton made with an atlas
// name loaded before in this run reuses that data without reading a file. Which names are cached
// is recorded in the key-value store, and start-up clears that record, since memory starts empty.
#include <memory>
#include <string>

#include "engine/skeleton_data.h"

// Skeleton data together with the atlas it was read with (a skeleton draws from both).
struct SkeletonAsset {
    engine::Atlas atlas;
    std::unique_ptr<engine::SkeletonData> data;
};

class SkeletonDataCache {
public:
    SkeletonDataCache() = delete;

    // Slot 0 is never used, so 199 atlas names can be cached in one run.
    static constexpr int kSlotCount = 200;
    static constexpr int kFirstRecord = 1000;

    // The skeleton data for the atlas: the cached data when the atlas name was loaded before
    // (whatever data file and scale are given now), else read from both files and cached. Past
    // the last slot the data is read and served without caching. Null when a file cannot be read
    // (one log line); nothing is recorded then.
    static std::shared_ptr<const SkeletonAsset> load(const std::string& dataFile, const std::string& atlasFile,
                                                     float scale);

    // The same data as the engine's skeleton nodes take it (sharing the asset, atlas included).
    static std::shared_ptr<const engine::SkeletonData> loadData(const std::string& dataFile,
                                                                const std::string& atlasFile, float scale);
    // Makes every skeleton node made from files load through the cache.
    static void install();

    // Start-up: clears the flags of the names recorded in this store and sets the start values.
    static void resetRecord();

    // How many slots hold data.
    static int cachedCount();
    // Empties the memory table (a new start of the game in the same process).
    static void clear();
};
