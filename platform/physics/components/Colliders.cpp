/*
 * Turns collider fields and object scale into shape descriptions, and ties each component's
 * lifecycle to a body in the physics world. Enabling registers the body, disabling parks it and
 * destroying frees it. Shapes are read only when a body is created, so later field changes need
 * Refresh. The bounds and terrain height queries change nothing.
 */
#include "platform/physics/components/Colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/WorldServices.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/physics/components/Rigidbody.h"

namespace rq {

namespace {
// Mirrored objects have negative scale, while sizes need magnitudes.
Vector3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }
}  // namespace

void Collider::Reflect(TypeInfo<Collider>& t) {
    t.Base<Component>()
        .Property("enabled", &Component::enabled, &Component::SetEnabled)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
}

Rigidbody* Collider::attachedRigidbody() const { return object().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { Physics(world()).Register(*this); }
// The body is kept but disabled; enabling again reuses it with the shape, motion and trigger flag
// it was created with.
void Collider::OnDisable() { Physics(world()).Unregister(*this, false); }
void Collider::OnDestroy() { Physics(world()).Unregister(*this, true); }

void Collider::Refresh() {
    if (external_) return;
    PhysicsWorld& p = Physics(world());
    if (body_) p.Unregister(*this, true);
    // An inactive collider is left without a body, and its next OnEnable builds one from the
    // current fields.
    if (isActiveAndEnabled()) p.Register(*this);
}

Bounds Collider::bounds() const {
    if (body_) {
        PhysicsWorld* p = ServiceOf<PhysicsWorld>(world());
        if (p && p->scene().IsValid(body_) && p->scene().IsEnabled(body_)) return p->scene().WorldBounds(body_);
    }
    // Not in the physics scene (disabled): the box of the shape where the object stands.
    ShapeDesc s = Shape();
    Vector3 half = s.type == ShapeType::Box ? s.size * 0.5f : Vector3(s.radius);
    // Height includes the caps, so radius 0.5 and height 2 along Y give half extents (0.5, 1,
    // 0.5).
    if (s.type == ShapeType::Capsule) half[static_cast<int>(s.axis)] = s.height * 0.5f;
    glm::mat3 r = glm::mat3_cast(transform().rotation());
    // Each world axis sums the absolute share of the three local half extents. glm stores columns,
    // so r[j][i] is the world i part of local axis j. Half extents (2, 1, 1) turned 90 degrees
    // about Y become (1, 1, 2).
    Vector3 extents{0.f};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) extents[i] += std::fabs(r[j][i]) * half[j];
    return Bounds{transform().position() + transform().rotation() * s.center, extents};
}

ShapeDesc BoxCollider::Shape() const {
    Vector3 s = AbsScale(transform());
    return ShapeDesc::Box(size * s, center * s);
}

void BoxCollider::Reflect(TypeInfo<BoxCollider>& t) { t.Base<Collider>().Field("size", &BoxCollider::size); }

ShapeDesc SphereCollider::Shape() const {
    Vector3 s = AbsScale(transform());
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    return ShapeDesc::Sphere(radius * std::max({s.x, s.y, s.z}), center * s);
}

void SphereCollider::Reflect(TypeInfo<SphereCollider>& t) {
    t.Base<Collider>().Field("radius", &SphereCollider::radius);
}

ShapeDesc CapsuleCollider::Shape() const {
    Vector3 s = AbsScale(transform());
    int axis = std::clamp(direction, 0, 2);
    float along = s[axis];
    // The modulo picks the two axes other than the capsule's own; for Y these are Z and X.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = radius * across;
    // The total height cannot be less than the two caps. Radius 0.5 and height 2 along Y at scale
    // (3, 1, 1) give r = 1.5 and h = max(2, 3) = 3, which is a sphere.
    float h = std::max(height * along, 2.f * r);
    return ShapeDesc::Capsule(r, h, static_cast<CapsuleAxis>(axis), center * s);
}

void CapsuleCollider::Reflect(TypeInfo<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

ShapeDesc MeshCollider::Shape() const {
    // The sign of the scale is kept here, so a mirrored object gets mirrored vertices. The centre
    // is baked into them because ShapeDesc::Mesh takes none.
    Vector3 s = transform().lossyScale();
    std::vector<Vector3> v;
    v.reserve(vertices.size());
    for (Vector3 p : vertices) v.push_back(p * s + center * s);
    std::vector<uint32_t> idx;
    idx.reserve(triangles.size());
    for (int i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) break;  // a broken list ends the mesh there
        idx.push_back(static_cast<uint32_t>(i));
    }
    // Drops an incomplete last triangle: 8 good indices become 6.
    idx.resize(idx.size() - idx.size() % 3);
    // With no usable triangle, a 1 cm box stands in so the collider still gets a body.
    if (v.empty() || idx.empty()) return ShapeDesc::Box(Vector3(0.01f), center * s);
    return ShapeDesc::Mesh(std::move(v), std::move(idx));
}

void MeshCollider::Reflect(TypeInfo<MeshCollider>& t) {
    t.Base<Collider>().Field("vertices", &MeshCollider::vertices).Field("triangles", &MeshCollider::triangles);
}

ShapeDesc TerrainCollider::Shape() const {
    int sx = std::max(samplesX, 2), sz = std::max(samplesZ, 2);
    std::vector<float> h = heights;
    // The array must match the grid exactly: extra heights are cut and missing ones repeat the
    // last. A 3 by 3 grid with 7 heights gets the seventh twice more.
    h.resize(static_cast<size_t>(sx) * static_cast<size_t>(sz), h.empty() ? 0.f : h.back());
    ShapeDesc d = ShapeDesc::HeightField(sx, sz, std::move(h), cellSize);
    d.center = center;
    return d;
}

float TerrainCollider::HeightAt(float worldX, float worldZ) const {
    Vector3 local = transform().InverseTransformPoint({worldX, 0.f, worldZ}) - center;
    int sx = std::max(samplesX, 2), sz = std::max(samplesZ, 2);
    // Points outside the grid take the height of the nearest edge.
    float fx = Clamp(local.x / cellSize.x, 0.f, static_cast<float>(sx - 1));
    float fz = Clamp(local.z / cellSize.y, 0.f, static_cast<float>(sz - 1));
    // Capping at the second last sample keeps x0 + 1 inside the grid. With sx = 3 and fx = 2, x0
    // is 1 and tx is 1, which yields sample 2 exactly.
    int x0 = std::min(static_cast<int>(fx), sx - 2), z0 = std::min(static_cast<int>(fz), sz - 2);
    auto at = [&](int x, int z) {
        size_t i = static_cast<size_t>(z) * static_cast<size_t>(sx) + static_cast<size_t>(x);
        return i < heights.size() ? heights[i] : 0.f;
    };
    float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    // Bilinear blend: along X on both rows, then between the rows along Z.
    float h0 = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
    float h1 = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
    // Local x and z can be zero because they do not affect world height on an upright terrain.
    return transform().TransformPoint({0.f, h0 + (h1 - h0) * tz + center.y, 0.f}).y;
}

void TerrainCollider::Reflect(TypeInfo<TerrainCollider>& t) {
    t.Base<Collider>()
        .Field("samplesX", &TerrainCollider::samplesX)
        .Field("samplesZ", &TerrainCollider::samplesZ)
        .Field("cellSize", &TerrainCollider::cellSize)
        .Field("heights", &TerrainCollider::heights);
}

}  // namespace rq
