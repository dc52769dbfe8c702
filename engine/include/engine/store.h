#pragma once
// Key-value store: typed values by string key, kept in one JSON file in a writable folder.
// Main thread only; other threads reach it through the MainQueue.
#include <map>
#include <string>

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    // The store the game uses; it has no file until setPath() or open() gives it one. It defers
    // its writes: the director commits it at the end of every tick and when it pauses.
    static KeyValueStore& instance();

    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Uses dir/UserDefault.json. Both replace the values held with the file's, once a write that
    // flushes asked for has gone to the file they were asked for.
    // Answer false (after one log line) when the file exists but is corrupt or cannot be read; the
    // store then starts empty. A corrupt file stays until the next flush replaces it; a file that
    // cannot be read (no permission, an I/O error, a folder in its place) is never replaced: the
    // values live in memory only.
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

    // Asks for the values held to reach the file: a temporary file beside the store, synced and
    // renamed over it. A store that defers its writes only marks them, and the next commit()
    // writes them, so the flushes of one tick cost one write; otherwise it writes at once. A write
    // of what the file already holds writes nothing. Answers false when there is no file (said
    // once), when the file could not be read, or when the write fails (deferred: commit() answers).
    bool flush();
    // Writes what the flushes since the last commit asked for; true when nothing failed.
    bool commit();
    void setWritesDeferred(bool deferred) { deferred_ = deferred; }

    // Test hook: called after the temporary file is complete and before the rename.
    using BeforeRenameHook = void (*)();
    static void setBeforeRenameHook(BeforeRenameHook hook);

private:
    struct Entry {
        std::string kind;  // bool, int, float, double, text
        std::string text;  // the value printed exactly (floats in shortest round-trip form)
    };
    explicit KeyValueStore(bool deferred) : deferred_(deferred) {}
    const Entry* find(const std::string& key) const;
    void set(const std::string& key, const char* kind, std::string text);

    std::map<std::string, Entry> entries_;
    std::string filePath_;
    bool write();

    bool warnedNoFile_ = false;
    bool unwritten_ = true;   // values held that the file does not hold yet
    bool unreadable_ = false;  // the file could not be read: it is never written
    bool deferred_ = false;
    bool due_ = false;        // a deferred flush waits for commit()
};

}  // namespace engine
