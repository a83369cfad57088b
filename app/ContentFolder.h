#pragma once
// Finding the content folder when the command line does not name one.

#include <filesystem>
#include <string>

namespace rq {

// `option` when given; else the first `content` folder holding a build.json found walking up from
// the executable's folder (a build tree sits inside the source tree), then from `currentDir`.
// Empty when none is found.
std::filesystem::path FindContentFolder(const std::string& option, const std::filesystem::path& executableDir,
                                        const std::filesystem::path& currentDir);

// The folder of the running program, or empty when the system does not say.
std::filesystem::path ExecutableDir();

}  // namespace rq
