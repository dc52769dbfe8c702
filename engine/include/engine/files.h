#pragma once
// Asset lookup through search paths, then the package root; a writable path for the store
// and screenshots.
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    static Files& instance();

    // The package's own assets folder, always searched after the search paths.
    void setRoot(const std::string& dir) { root_ = dir; }
    const std::string& root() const { return root_; }

    // Replaces the list; the root stays behind it.
    void setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }
    void addSearchPath(const std::string& path) { searchPaths_.push_back(path); }
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of an existing file, or "" when no folder holds it. Absolute names are
    // answered as they stand when the file exists.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    bool readText(const std::string& name, std::string& out) const;

    void setWritablePath(const std::string& dir);
    // Ends with a slash, so a file name can be appended.
    const std::string& writablePath() const { return writable_; }

private:
    std::string root_ = "assets";
    std::vector<std::string> searchPaths_;
    std::string writable_ = "./";
};

bool isRegularFile(const std::string& path);

// The whole file into `out` (replacing what it held); answers 0, or the errno of the failure
// (ENOENT: there is no such file, EISDIR: it is a folder).
int readFile(const std::string& path, std::string& out);

}  // namespace engine
