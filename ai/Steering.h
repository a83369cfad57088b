#pragma once
// Turning toward a goal, shared by the characters. A goal at the character's own position has no
// direction: the orientation stays as it is instead of turning into NaN.

#include "platform/engine/Math.h"

namespace rq::steering {

// True when `direction` is long enough to look along.
inline bool HasDirection(Vector3 direction) { return glm::dot(direction, direction) > 1e-12f; }

// Spherical interpolation from `current` toward looking along `direction` by `fraction` (0..1).
inline Quaternion SlerpToward(Quaternion current, Vector3 direction, float fraction) {
    if (!HasDirection(direction)) return current;
    return glm::normalize(glm::slerp(current, Quat::LookRotation(direction), Clamp01(fraction)));
}

// Normalised linear interpolation, the cheaper turn of the wandering characters.
inline Quaternion NlerpToward(Quaternion current, Vector3 direction, float fraction) {
    if (!HasDirection(direction)) return current;
    Quaternion goal = Quat::LookRotation(direction);
    if (glm::dot(current, goal) < 0.f) goal = -goal;  // the short way round
    float t = Clamp01(fraction);
    return glm::normalize(current * (1.f - t) + goal * t);
}

}  // namespace rq::steering
