#pragma once
// The world's log, for code that only writes to it.

#include "platform/engine/Log.h"

namespace rq {

class World;

Log& LogOf(World& world);

}  // namespace rq
