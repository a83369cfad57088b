#pragma once
// Builds the Bullet shape of a ShapeDesc. The shape's offset from the body origin is returned separately and
// applied to the collision object's transform, so no compound shape is needed for a centred collider.

#include <LinearMath/btTransform.h>

#include <memory>

#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;
class btStridingMeshInterface;

namespace rq {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> mesh;  // triangle data view for mesh shapes
    btTransform offset = btTransform::getIdentity();
    bool concave = false;  // meshes and height fields: only static or kinematic bodies may carry them
};

// `desc` must outlive the result: mesh and height-field shapes read its arrays in place.
// `forDynamicBody` turns a triangle mesh into its convex hull, since moving concave meshes are not simulated.
BuiltShape BuildShape(const ShapeDesc& desc, bool forDynamicBody);

}  // namespace rq
