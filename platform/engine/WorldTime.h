#pragma once
// The world's frame time (delta, scaled and unscaled time, time scale, frame count).

#include "platform/engine/Time.h"

namespace rq {

class World;

Time& TimeOf(World& world);

}  // namespace rq
