#pragma once
// The JSON document type of scene files, prefabs, materials and the scenario tools.

#include <nlohmann/json.hpp>

namespace rq {
using Json = nlohmann::json;
}  // namespace rq
