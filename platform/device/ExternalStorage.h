#pragma once
// The game's folder on external storage (on a desktop: "external" inside the data folder). Paths
// from scenes and documents are resolved inside it: absolute paths, ".." and links that lead out
// of it are refused.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class ExternalStorage {
public:
    explicit ExternalStorage(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // The full path of `relative` inside the folder; false with a reason when it would leave it.
    bool Resolve(std::string_view relative, std::filesystem::path& out, std::string& error) const;
    // Creates the folder (and the storage root) when missing.
    bool EnsureFolder(std::string_view relative, std::string& error) const;
    // The regular files of a folder, sorted by name (links that lead out of the storage are skipped).
    std::vector<std::string> ListFiles(std::string_view relative, std::string& error) const;
    // A whole file of at most `maxBytes`.
    bool ReadFile(std::string_view relative, std::string& bytes, size_t maxBytes, std::string& error) const;

private:
    std::filesystem::path root_;
};

}  // namespace rq
