/*
 * Locates the content folder by climbing from a starting folder until content/build.json turns up.
 * File system errors count as "not found" instead of being thrown, so callers only have to test
 * for an empty path.
 */
#include "app/ContentFolder.h"

#include <system_error>

namespace rq {

namespace fs = std::filesystem;

namespace {

// Deep enough for build/<preset>/app/roadquesta inside the source tree.
constexpr int kLevelsUp = 5;

fs::path SearchUp(fs::path from) {
    std::error_code ec;
    for (int i = 0; i <= kLevelsUp && !from.empty(); ++i) {
        fs::path candidate = from / "content";
        if (fs::is_regular_file(candidate / "build.json", ec)) return candidate;
        fs::path parent = from.parent_path();
        // The root is its own parent, so the climb stops there; a relative start runs out as an
        // empty path instead.
        if (parent == from) break;
        from = parent;
    }
    return {};
}

}  // namespace

fs::path FindContentFolder(const std::string& option, const fs::path& executableDir, const fs::path& currentDir) {
    if (!option.empty()) return fs::path(option);
    if (!executableDir.empty())
        if (fs::path found = SearchUp(executableDir); !found.empty()) return found;
    if (!currentDir.empty())
        if (fs::path found = SearchUp(currentDir); !found.empty()) return found;
    return {};
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path();
}

}  // namespace rq
