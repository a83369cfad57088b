#pragma once
// The world's saved progress (the preference store).

#include "platform/device/PrefStore.h"

namespace rq {

class World;

PrefStore& PrefsOf(World& world);

}  // namespace rq
