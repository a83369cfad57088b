/*
 * Turns relative paths into paths under one root folder, then creates folders, lists files or
 * reads them there. Folder creation, listing and reading each go through Resolve first and touch
 * nothing when it refuses. Resolve tests the text of the path, then where links on disk lead, so
 * its answer holds only for the disk as it was at that moment. Failures come back as a text in
 * `error`, not as exceptions from the path checks.
 */
#include "platform/device/ExternalStorage.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rq {

namespace fs = std::filesystem;

namespace {
// Whether `p` (resolved through links) lies inside `root` (resolved too).
bool Inside(const fs::path& root, const fs::path& p) {
    std::error_code ec;
    // weakly_canonical resolves the part that exists and keeps the rest, so a folder not yet
    // created can be checked too.
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path q = fs::weakly_canonical(p, ec);
    if (ec) return false;
    // Compares whole path components, not characters: with root /a/ext, /a/ext/x passes but
    // /a/ext2 does not. The root itself counts as inside.
    auto [rEnd, qIt] = std::mismatch(r.begin(), r.end(), q.begin(), q.end());
    return rEnd == r.end();
}
}  // namespace

bool ExternalStorage::Resolve(std::string_view relative, fs::path& out, std::string& error) const {
    fs::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name()) {
        error = "'" + std::string(relative) + "' is not a path inside the game's storage folder";
        return false;
    }
    // Any ".." is refused, even in "a/../b", which would stay inside.
    for (const fs::path& part : rel) {
        if (part == "..") {
            error = "'" + std::string(relative) + "' climbs out of the game's storage folder";
            return false;
        }
    }
    fs::path full = root_ / rel;
    if (!Inside(root_, full)) {
        error = "'" + std::string(relative) + "' leads out of the game's storage folder";
        return false;
    }
    out = full;
    return true;
}

bool ExternalStorage::EnsureFolder(std::string_view relative, std::string& error) const {
    fs::path full;
    if (!Resolve(relative, full, error)) return false;
    std::error_code ec;
    fs::create_directories(full, ec);
    if (ec || !fs::is_directory(full)) {
        error = "cannot create " + full.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return Resolve(relative, full, error);  // a link planted meanwhile is caught here
}

std::vector<std::string> ExternalStorage::ListFiles(std::string_view relative, std::string& error) const {
    std::vector<std::string> names;
    fs::path full;
    if (!Resolve(relative, full, error)) return names;
    std::error_code ec;
    for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so one entry that cannot be examined is skipped without ending
        // the loop.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        if (!Inside(root_, it->path())) continue;
        names.push_back(it->path().filename().string());
    }
    // Names gathered before a failure are still returned, so callers must look at `error` to tell
    // a partial list from a full one.
    if (ec) error = "cannot list " + full.string() + ": " + ec.message();
    std::sort(names.begin(), names.end());
    return names;
}

bool ExternalStorage::ReadFile(std::string_view relative, std::string& bytes, size_t maxBytes,
                               std::string& error) const {
    fs::path full;
    if (!Resolve(relative, full, error)) return false;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        error = full.string() + " is not a file";
        return false;
    }
    auto size = fs::file_size(full, ec);
    if (ec || size > maxBytes) {
        error = full.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // Measured again after reading, because the file can grow after file_size. `bytes` is assigned
    // only once this passes.
    if (s.str().size() > maxBytes) {
        error = full.string() + " grew past " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    bytes = s.str();
    return true;
}

}  // namespace rq
