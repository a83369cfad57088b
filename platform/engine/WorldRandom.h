#pragma once
// The world's random source (seeded per world, so runs repeat).

#include "platform/engine/Random.h"

namespace rq {

class World;

Random& RandomOf(World& world);

}  // namespace rq
