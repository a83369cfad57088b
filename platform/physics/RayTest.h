#pragma once
// Ray casts against a Bullet world with exact answers for boxes and spheres. Bullet's convex ray casts
// drift by centimetres to decimetres on large boxes (a ground slab, a long wall), which is enough to drop
// a wheel ray through the road; every ray of the engine goes through here instead of rayTest.

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace rq {

void ExactRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result);

}  // namespace rq
