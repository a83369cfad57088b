/*
 * Turns a ShapeDesc into a Bullet shape plus the offset that places it relative to the body
 * origin. BuildShape picks the builder by type: sizes that are too small are raised to a minimum,
 * while mesh or height-field data that cannot be used gives an empty shape instead of an error.
 * Mesh and height-field shapes keep pointers into the description's arrays, except for the convex
 * hull, which copies its points.
 */
#include "platform/physics/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>

#include "platform/physics/BulletConvert.h"

namespace rq {
namespace {

// Smallest radius and box half extent, and the smallest height range of a height field.
constexpr float kMinExtent = 1e-3f;

// A body built from this still has a shape but touches nothing.
BuiltShape Empty(const ShapeDesc& desc) {
    BuiltShape b;
    b.shape = std::make_unique<btEmptyShape>();
    b.offset.setOrigin(ToBt(desc.center));
    b.concave = true;
    return b;
}

BuiltShape Capsule(const ShapeDesc& desc) {
    float radius = std::max(desc.radius, kMinExtent);
    // desc.height includes both round caps, while Bullet wants only the straight part. Height 2
    // with radius 0.5 gives 1; height 0.6 gives 0, which leaves a sphere.
    float cylinder = std::max(desc.height - 2.f * radius, 0.f);
    BuiltShape b;
    switch (desc.axis) {
        case CapsuleAxis::X:
            b.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            break;
        case CapsuleAxis::Y:
            b.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            break;
        case CapsuleAxis::Z:
            b.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            break;
    }
    b.offset.setOrigin(ToBt(desc.center));
    return b;
}

BuiltShape Mesh(const ShapeDesc& desc, bool forDynamicBody) {
    size_t triangles = desc.indices.size() / 3;
    // Only whole triangles count: of 7 indices, 6 are checked and used. An index past the vertices
    // would make Bullet read outside the array. The check also fails for an empty vertex list, so
    // vertices[0] below exists.
    bool indicesInRange = std::all_of(desc.indices.begin(), desc.indices.begin() + long(triangles * 3),
                                      [&](uint32_t i) { return i < desc.vertices.size(); });
    if (triangles == 0 || !indicesInRange) return Empty(desc);
    BuiltShape b;
    b.offset.setOrigin(ToBt(desc.center));
    if (forDynamicBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        // false puts off the bounding box update, which is then done once after the loop instead
        // of for each point.
        for (const Vector3& v : desc.vertices) hull->addPoint(ToBt(v), false);
        hull->recalcLocalAabb();
        b.shape = std::move(hull);
        return b;
    }
    // Bullet reads the vertices as raw floats with a stride, so Vector3 must have no padding.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    auto mesh = std::make_unique<btTriangleIndexVertexArray>(
        int(triangles), reinterpret_cast<int*>(const_cast<uint32_t*>(desc.indices.data())), int(3 * sizeof(uint32_t)),
        int(desc.vertices.size()), const_cast<btScalar*>(&desc.vertices[0].x), int(sizeof(Vector3)));
    // The shape refers to the triangle array without owning it, so the array has to travel along
    // in b.mesh.
    b.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    b.mesh = std::move(mesh);
    b.concave = true;
    return b;
}

BuiltShape HeightField(const ShapeDesc& desc) {
    if (desc.samplesX < 2 || desc.samplesZ < 2 ||
        desc.heights.size() != size_t(desc.samplesX) * size_t(desc.samplesZ) || desc.cellSize.x <= 0.f ||
        desc.cellSize.y <= 0.f) {
        return Empty(desc);
    }
    auto [lo, hi] = std::minmax_element(desc.heights.begin(), desc.heights.end());
    // A flat field would have no vertical extent: with all heights at 3, maxH becomes 3.001.
    float minH = *lo, maxH = std::max(*hi, *lo + kMinExtent);
    auto field = std::make_unique<btHeightfieldTerrainShape>(desc.samplesX, desc.samplesZ, desc.heights.data(), minH,
                                                             maxH, 1, false);
    // Bullet spaces the samples one unit apart; X and Z are stretched to the cell size and the
    // heights stay as they are.
    field->setLocalScaling(btVector3(desc.cellSize.x, 1.f, desc.cellSize.y));
    // Bullet centres the field on its local origin; ours starts at the body origin like a terrain tile.
    Vector3 middle{0.5f * float(desc.samplesX - 1) * desc.cellSize.x, 0.5f * (minH + maxH),
                   0.5f * float(desc.samplesZ - 1) * desc.cellSize.y};
    BuiltShape b;
    b.shape = std::move(field);
    // With 5 samples along X and cells 2 wide, the middle is at x = 4, which puts the first sample
    // at desc.center.
    b.offset.setOrigin(ToBt(desc.center + middle));
    b.concave = true;
    return b;
}

}  // namespace

BuiltShape BuildShape(const ShapeDesc& desc, bool forDynamicBody) {
    switch (desc.type) {
        case ShapeType::Box: {
            BuiltShape b;
            // size is the full edge length, and Bullet takes half of it.
            Vector3 half = glm::max(desc.size * 0.5f, Vector3{kMinExtent});
            b.shape = std::make_unique<btBoxShape>(ToBt(half));
            b.offset.setOrigin(ToBt(desc.center));
            return b;
        }
        case ShapeType::Sphere: {
            BuiltShape b;
            b.shape = std::make_unique<btSphereShape>(std::max(desc.radius, kMinExtent));
            b.offset.setOrigin(ToBt(desc.center));
            return b;
        }
        case ShapeType::Capsule:
            return Capsule(desc);
        case ShapeType::Mesh:
            return Mesh(desc, forDynamicBody);
        case ShapeType::HeightField:
            return HeightField(desc);
    }
    return Empty(desc);
}

}  // namespace rq
