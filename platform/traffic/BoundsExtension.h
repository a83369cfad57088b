#pragma once
// The box test of the traffic pool: does `bounds` contain the point of `target` nearest to `t`?

#include "platform/engine/Math.h"

namespace rq {

class Transform;

struct BoundsExtension {
    // The point of `target` closest to t's position (the position itself inside `target`) tested
    // against `bounds`.
    static bool ContainBounds(const Transform& t, const Bounds& bounds, const Bounds& target);
    static bool ContainBounds(Vector3 position, const Bounds& bounds, const Bounds& target);
};

}  // namespace rq
