/*
 * Turns a slash-separated name into the text of a file under the content folder's resources
 * directory. The name is checked part by part before a path is built from it, then the first
 * matching regular file is read whole. On failure the caller's text stays untouched.
 */
#include "platform/device/TextResources.h"

#include <fstream>
#include <sstream>

namespace rq {

namespace fs = std::filesystem;

bool IsResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Whole parts are compared, so "a/../b" and "a//b" fail while "a..b" passes.
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
            if (!ok) return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool ReadTextResource(const fs::path& contentDir, std::string_view name, std::string& text, std::string& error,
                      size_t maxBytes) {
    if (!IsResourceName(name)) {
        error = "'" + std::string(name) + "' is not a resource name";
        return false;
    }
    fs::path base = contentDir / "resources";
    // Order decides between files sharing a name: "map" finds map.xml before map.txt. The empty
    // suffix comes last, for names that already carry their extension.
    for (const char* ext : {".xml", ".txt", ".json", ""}) {
        fs::path file = base / (std::string(name) + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        auto size = fs::file_size(file, ec);
        // A file of exactly maxBytes passes; a larger one ends the search without trying later
        // extensions.
        if (ec || size > maxBytes) {
            error = "resource '" + std::string(name) + "' is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        // An empty file sets the fail bit on s, not in, so it succeeds with empty text.
        if (!in && !in.eof()) {
            error = "resource '" + std::string(name) + "' cannot be read";
            return false;
        }
        text = s.str();
        return true;
    }
    error = "no resource '" + std::string(name) + "' in " + base.string();
    return false;
}

}  // namespace rq
