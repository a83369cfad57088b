#pragma once
// The generator's outputs, each written whole into its folder (emptied first, so a renamed part
// leaves nothing stale behind).

#include <string>

namespace rq::contentgen {

bool WriteMaterials(const std::string& folder, std::string* error);
bool WriteCars(const std::string& folder, std::string* error);
bool WritePrefabs(const std::string& folder, std::string* error);

}  // namespace rq::contentgen
