#include "engine/files.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace engine {

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {
std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}
}  // namespace

Files& Files::instance() {
    static Files files;
    return files;
}

std::string Files::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    for (const auto& dir : searchPaths_) {
        std::string p = join(dir, name);
        if (isRegularFile(p)) return p;
    }
    std::string p = join(root_, name);
    return isRegularFile(p) ? p : std::string();
}

bool Files::readText(const std::string& name, std::string& out) const {
    std::string p = fullPath(name);
    if (p.empty()) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

void Files::setWritablePath(const std::string& dir) {
    writable_ = dir.empty() ? "./" : dir;
    if (writable_.back() != '/') writable_ += '/';
}

}  // namespace engine
