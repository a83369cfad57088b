#pragma once
// Conversions between the engine's math types and Bullet's. Positions map one to one; rotations keep their
// components (Bullet's quaternion is x, y, z, w; ours is w-first), so both sides turn the same way.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/Math.h"

namespace rq {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToRq(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToRq(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace rq
