/*
 * Works out where saved progress goes and gets that folder ready. The environment arrives through
 * a lookup function, so callers can supply their own. Resolving never touches the disk; its empty
 * result becomes an error only in EnsureDataFolder.
 */
#include "platform/device/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace rq {

std::optional<std::string> ProcessEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Building a std::string from null is undefined, and nullopt keeps unset apart from set but
    // empty.
    if (!value) return std::nullopt;
    return std::string(value);
}

std::filesystem::path ResolveDataFolder(const std::string& dataOption, const EnvLookup& env) {
    if (!dataOption.empty()) return std::filesystem::path(dataOption);
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "roadquesta";
    }
    if (auto home = env("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / "roadquesta";
    }
    return {};
}

bool EnsureDataFolder(const std::filesystem::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "no data folder: give --data DIR, or set XDG_DATA_HOME or HOME";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // Passing ec picks the overload that returns false instead of throwing when the path cannot be
    // examined.
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "the data folder " + folder.string() + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace rq
