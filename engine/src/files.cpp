/*
 * Finds and reads files by name. A relative name is tried in the search directories in order and
 * then under the root, and the first regular file wins; an empty path means "not found", and
 * readText tests for it before reading. Nothing is cached, so each lookup asks the file system
 * again.
 */
#include "engine/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int readFile(const std::string& path, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any byte arrived, so the same read is repeated.
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // A read that fails midway hands back no partial text.
    if (error) out.clear();
    return error;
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
    // An absolute name skips the search paths and the root.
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
    return !p.empty() && readFile(p, out) == 0;
}

void Files::setWritablePath(const std::string& dir) {
    // The fallback also keeps back() below off an empty string.
    writable_ = dir.empty() ? "./" : dir;
    if (writable_.back() != '/') writable_ += '/';
}

}  // namespace engine
