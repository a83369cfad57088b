/*
 * Builds ShapeDesc values, one function per kind of shape, by setting the type tag and the fields
 * that go with it and leaving the others at their defaults. Values are stored as given; range
 * checks come later, in BuildShape.
 */
#include <utility>

#include "platform/physics/PhysicsTypes.h"

namespace rq {

ShapeDesc ShapeDesc::Box(Vector3 size, Vector3 center) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.size = size;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Sphere(float radius, Vector3 center) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, CapsuleAxis axis, Vector3 center) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
}

// No centre is taken, so it keeps its default. The arrays arrive by value and are moved on, which
// spares a second copy.
ShapeDesc ShapeDesc::Mesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    ShapeDesc s;
    s.type = ShapeType::Mesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

ShapeDesc ShapeDesc::HeightField(int samplesX, int samplesZ, std::vector<float> heights, Vector2 cellSize) {
    ShapeDesc s;
    s.type = ShapeType::HeightField;
    s.samplesX = samplesX;
    s.samplesZ = samplesZ;
    s.heights = std::move(heights);
    s.cellSize = cellSize;
    return s;
}

}  // namespace rq
