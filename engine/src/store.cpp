/*
 * Keeps typed settings as text in memory and saves them as one JSON file. Setters turn a value
 * into text with a kind beside it, and getters parse that text again or answer the default.
 * Changes mark the store unwritten; flush then writes at once, or, in a deferred store such as the
 * shared instance, marks a write as due for commit to do. Writing goes through a temporary file
 * that is renamed over the old one.
 */
#include "engine/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/monitor.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// One hook for the whole process, not one for each store; null means that nothing is called.
KeyValueStore::BeforeRenameHook g_beforeRename = nullptr;

const char* const kKinds[] = {"bool", "int", "float", "double", "text"};

// A file entry with a kind outside this list makes open() reject the whole file, so a new setter's
// kind has to be added here too.
bool isKnownKind(const std::string& kind) {
    for (const char* k : kKinds) {
        if (kind == k) return true;
    }
    return false;
}

// Shortest text that reads back as the same value, so 0.9f prints as "0.9".
template <typename T>
std::string printFloating(T value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string_view trimmed(const std::string& text) {
    std::string_view s(text);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Reads the whole text as a number; "true" and "false" count as 1 and 0.
template <typename T>
std::optional<T> parseFloating(const std::string& text) {
    if (text == "true") return T(1);
    if (text == "false") return T(0);
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);  // from_chars takes no plus sign
    T value{};
    auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number has to fill the text: "12" and " 12 " pass, "12abc" and "" do not. A value out of
    // range for T, such as "1e60" read as a float, also gives nothing, and the getter falls back
    // to its default.
    if (s.empty() || result.ec != std::errc() || result.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<int> parseInteger(const std::string& text) {
    std::optional<double> number = parseFloating<double>(text);
    // NaN has to stop here: fmin and fmax pass over a NaN operand, so it would come out of the
    // clamp as INT_MAX.
    if (!number || std::isnan(*number)) return std::nullopt;
    // Cuts toward zero and then clamps, so "3.9" gives 3, "-3.9" gives -3 and "1e12" gives
    // INT_MAX. The cast is defined because the value is in range by then; a double holds each
    // 32-bit int exactly.
    double clamped = std::fmax(double(INT_MIN), std::fmin(double(INT_MAX), std::trunc(*number)));
    return static_cast<int>(clamped);
}

std::optional<bool> parseBool(const std::string& text) {
    std::optional<double> number = parseFloating<double>(text);
    if (!number) return std::nullopt;
    return *number != 0;
}

// Answers 0 or an errno. write() may take fewer bytes than offered, so the loop goes on from
// `done` until all are taken; an interrupted call is simply repeated.
int writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Answers 0 or the errno of the step that failed; the old file stays whole in every case.
int writeFileAtomically(const std::string& path, const std::string& bytes) {
    // The temporary file lies beside the target, because rename() cannot move a file from one file
    // system to another.
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = writeAll(fd, bytes);
    // The bytes are forced to disk before the rename. Otherwise a crash could leave the final name
    // pointing at a file whose contents never arrived.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // The descriptor is closed even after an error, and the first error is the one kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    // At this moment the temporary file is complete and closed, while the real path still holds
    // the old contents.
    if (error == 0 && g_beforeRename) g_beforeRename();
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    syncDirectoryOf(path);
    return 0;
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store(/*deferred=*/true);
    return store;
}

void KeyValueStore::setBeforeRenameHook(BeforeRenameHook hook) { g_beforeRename = hook; }

bool KeyValueStore::setPath(const std::string& dir) {
    return open((std::filesystem::path(dir) / kFileName).string());
}

bool KeyValueStore::open(const std::string& filePath) {
    // This has to come before the members below change, since commit() writes entries_ to
    // filePath_ and both still belong to the old file.
    commit();  // what was flushed reaches the file it was flushed for
    filePath_ = filePath;
    entries_.clear();
    warnedNoFile_ = false;
    unreadable_ = false;
    due_ = false;
    std::string bytes;
    int error = readFile(filePath, bytes);
    // The disk matches what is held only after a good read; otherwise the first flush writes.
    unwritten_ = true;
    if (error == ENOENT) return true;
    if (error != 0) {
        // Values the file may hold are not lost by writing over them.
        unreadable_ = true;
        log("KeyValueStore: cannot read %s (%s); starting empty, and the file is left as it is", filePath.c_str(),
            std::strerror(error));
        return false;
    }
    // Without exceptions, text that does not parse gives a discarded value, which is not an object
    // and so counts as corrupt below.
    Json doc = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    bool wellFormed = doc.is_object();
    // Entries are gathered apart and moved in at the end, so one bad entry leaves the store empty
    // rather than half filled. After a corrupt file unwritten_ stays true, and the next write
    // replaces that file.
    std::map<std::string, Entry> loaded;
    for (auto it = doc.begin(); wellFormed && it != doc.end(); ++it) {
        const Json& entry = it.value();
        wellFormed = entry.is_object() && entry.contains("kind") && entry["kind"].is_string() &&
                     entry.contains("value") && entry["value"].is_string() &&
                     isKnownKind(entry["kind"].get<std::string>());
        if (wellFormed) loaded[it.key()] = {entry["kind"].get<std::string>(), entry["value"].get<std::string>()};
    }
    if (!wellFormed) {
        log("KeyValueStore: %s is corrupt; starting empty", filePath.c_str());
        return false;
    }
    entries_ = std::move(loaded);
    unwritten_ = false;
    return true;
}

const KeyValueStore::Entry* KeyValueStore::find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

// The getters ignore the stored kind and parse the text as the type asked for. An int stored as
// "2" reads as true here, and a float stored as "0.9" reads as the double 0.9.
bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Entry* entry = find(key);
    return entry ? parseBool(entry->text).value_or(defaultValue) : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Entry* entry = find(key);
    return entry ? parseInteger(entry->text).value_or(defaultValue) : defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const Entry* entry = find(key);
    return entry ? parseFloating<float>(entry->text).value_or(defaultValue) : defaultValue;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Entry* entry = find(key);
    return entry ? parseFloating<double>(entry->text).value_or(defaultValue) : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Entry* entry = find(key);
    return entry ? entry->text : defaultValue;
}

void KeyValueStore::set(const std::string& key, const char* kind, std::string text) {
    Entry& entry = entries_[key];
    // Setting the same value with the same kind leaves the store as it was, so repeated sets cause
    // no write. A new key starts with an empty kind and therefore differs.
    if (entry.kind != kind || entry.text != text) unwritten_ = true;
    // The text is copied here because it is moved into the monitor's event below.
    entry = {kind, text};
    if (Monitor* m = monitor()) m->onKv({"set", key, kind, std::move(text)});
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) { set(key, "bool", value ? "true" : "false"); }
void KeyValueStore::setIntegerForKey(const std::string& key, int value) { set(key, "int", std::to_string(value)); }
void KeyValueStore::setFloatForKey(const std::string& key, float value) { set(key, "float", printFloating(value)); }
void KeyValueStore::setDoubleForKey(const std::string& key, double value) { set(key, "double", printFloating(value)); }
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { set(key, "text", value); }

// True means written, or noted for later in a deferred store; there the result of the write itself
// comes from commit(). The monitor hears of the flush in each case.
bool KeyValueStore::flush() {
    bool answer = false;
    if (filePath_.empty()) {
        if (!warnedNoFile_) log("KeyValueStore: no file set; values are kept in memory only");
        warnedNoFile_ = true;
    } else if (unreadable_) {
        answer = false;  // said when it was opened
    } else if (deferred_) {
        due_ = true;
        answer = true;
    } else {
        answer = write();
    }
    if (Monitor* m = monitor()) m->onKv({"flush", "", "", ""});
    return answer;
}

bool KeyValueStore::commit() {
    if (!due_) return true;
    // Cleared before writing, so a failed write is not repeated by the next commit() alone.
    // unwritten_ stays true then, and another flush() makes the write due again.
    due_ = false;
    return write();
}

bool KeyValueStore::write() {
    if (!unwritten_) return true;  // the file already holds every value
    Json doc = Json::object();
    for (const auto& [key, entry] : entries_) doc[key] = {{"kind", entry.kind}, {"value", entry.text}};
    // Bytes that are not UTF-8 become U+FFFD rather than failing the whole write.
    std::string bytes = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    int error = writeFileAtomically(filePath_, bytes);
    if (error != 0) {
        log("KeyValueStore: cannot write %s (%s)", filePath_.c_str(), std::strerror(error));
        return false;
    }
    unwritten_ = false;
    return true;
}

}  // namespace engine
