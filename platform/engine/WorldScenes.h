#pragma once
// The world's scene manager: the build list, loading and reloading scenes.

#include "platform/engine/SceneManager.h"

namespace rq {

class World;

SceneManager& ScenesOf(World& world);

}  // namespace rq
