#pragma once
// The world's content: the asset cache and loaders, and the content folder they read from.

#include <string>

#include "platform/engine/Assets.h"

namespace rq {

class World;

Assets& AssetsOf(World& world);
const std::string& ContentDirOf(const World& world);

}  // namespace rq
