/*
 * Keeps a process-wide table from name to native function, guarded by one mutex. Registering a
 * name again replaces its function, and invoking an unknown name returns false.
 */
#include "engine/callbacks.h"

#include <map>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::map<std::string, NativeCallback>& table() {
    static std::map<std::string, NativeCallback> t;
    return t;
}
}  // namespace

void registerNativeCallback(const std::string& name, NativeCallback fn) {
    std::lock_guard<std::mutex> lock(g_mutex);
    table()[name] = std::move(fn);
}

bool invokeNativeCallback(const std::string& name, const std::string& text) {
    NativeCallback fn;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = table().find(name);
        if (it == table().end()) return false;
        fn = it->second;
    }
    // Called with the lock already released, so the callback may itself register or invoke
    // callbacks without deadlocking on the non-recursive mutex.
    fn(text);
    return true;
}

std::vector<std::string> nativeCallbackNames() {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> names;
    for (auto& kv : table()) names.push_back(kv.first);
    return names;
}

}  // namespace engine
