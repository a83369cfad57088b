#pragma once
// --validate: every scene of the build list and every prefab, loaded and thrown away.

#include <filesystem>
#include <ostream>

namespace rq {

// Writes every error, one per line, to `out`, then a one-line summary. Returns 0 when there was
// nothing to report, else 1.
int ValidateContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace rq
