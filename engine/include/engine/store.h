#pragma once
// Key-value store: typed values by string key, kept in one JSON file in a writable folder.
// Main thread only; other threads reach it through the MainQueue.
#include <map>
#include <string>

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    // The store the game uses; it has no file until setPath() or open() gives it one.
    static KeyValueStore& instance();

    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Uses dir/UserDefault.json. Both replace the values held with the file's.
    // Answer false (after one log line) when the file exists but cannot be read; the store then
    // starts empty and leaves the file alone until the next successful flush replaces it.
    bool setPath(const std::string& dir);
    bool open(const std::string& filePath);
    const std::string& filePath() const { return filePath_; }

    // A value stored as one type reads as another when its text converts ("1" as int is 1,
    // 2.5 as int is 2, a number as bool is true unless 0); otherwise the default is answered.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes a temporary file beside the store, syncs it and renames it over the store; a flush
    // that would write what the file already holds writes nothing. Answers false (after one log
    // line) when there is no file or the write fails.
    bool flush();

    // Test hook: called after the temporary file is complete and before the rename.
    using BeforeRenameHook = void (*)();
    static void setBeforeRenameHook(BeforeRenameHook hook);

private:
    struct Entry {
        std::string kind;  // bool, int, float, double, text
        std::string text;  // the value printed exactly (floats in shortest round-trip form)
    };
    const Entry* find(const std::string& key) const;
    void set(const std::string& key, const char* kind, std::string text);

    std::map<std::string, Entry> entries_;
    std::string filePath_;
    bool warnedNoFile_ = false;
    bool unwritten_ = true;  // values held that the file does not hold yet
};

}  // namespace engine
