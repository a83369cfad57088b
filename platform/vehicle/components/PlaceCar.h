#pragma once
// Putting a car down somewhere else (a reset onto the road, a continue at a safe point): a
// driven car resets through its controller, anything else is moved and brought to rest.

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rq {

void PlaceCar(Object& car, Vector3 at, Quaternion facing);

}  // namespace rq
