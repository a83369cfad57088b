/*
 * Clamps a position into the target box to find that box's nearest point, then tests that point
 * against the other box, edges included or not as Bounds::Contains decides.
 */
#include "platform/traffic/BoundsExtension.h"

#include "platform/engine/Transform.h"

namespace rq {

bool BoundsExtension::ContainBounds(Vector3 position, const Bounds& bounds, const Bounds& target) {
    Vector3 nearest = glm::clamp(position, target.min(), target.max());
    return bounds.Contains(nearest);
}

bool BoundsExtension::ContainBounds(const Transform& t, const Bounds& bounds, const Bounds& target) {
    return ContainBounds(t.position(), bounds, target);
}

}  // namespace rq
