#pragma once
// Where the saved progress of this install lives.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rq {

// Returns the value of an environment variable, or nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment.
std::optional<std::string> ProcessEnv(const std::string& name);

// `--data DIR` when given, else $XDG_DATA_HOME/roadquesta, else ~/.local/share/roadquesta.
// Empty or relative XDG_DATA_HOME is ignored, as the XDG rules ask. Returns an empty path when no
// folder can be worked out (no option, no XDG_DATA_HOME and no HOME).
std::filesystem::path ResolveDataFolder(const std::string& dataOption, const EnvLookup& env = ProcessEnv);

// Creates the folder (and its parents) when missing. On failure sets `error` to one line naming it.
bool EnsureDataFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace rq
