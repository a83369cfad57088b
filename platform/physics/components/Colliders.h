#pragma once
// Collider components: boxes, spheres, capsules, static triangle meshes and terrain height fields.
// Each enabled collider on an active object is one body of the world's physics scene. A collider
// on an object with a Rigidbody moves with physics; under a Rigidbody further up it follows its
// object kinematically; without one it is static.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace rq {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center{0.f};

    // World axis-aligned box of the collider.
    Bounds bounds() const;
    Rigidbody* attachedRigidbody() const;
    BodyId body() const { return body_; }
    // Rebuilds the body after a change of size, centre or trigger flag made by code.
    void Refresh();

    static void Reflect(TypeInfo<Collider>& t);

    // The shape in the body's frame with the object's scale applied.
    virtual ShapeDesc Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    BodyId body_{};
    bool external_ = false;  // the body belongs to someone else (the car's chassis)
};

class BoxCollider : public Collider {
public:
    Vector3 size{1.f};
    ShapeDesc Shape() const override;
    static void Reflect(TypeInfo<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ShapeDesc Shape() const override;
    static void Reflect(TypeInfo<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;  // 0 X, 1 Y, 2 Z
    ShapeDesc Shape() const override;
    static void Reflect(TypeInfo<CapsuleCollider>& t);
};

// A static triangle mesh: the triangles are listed in the scene file (or set by code).
class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    ShapeDesc Shape() const override;
    static void Reflect(TypeInfo<MeshCollider>& t);
};

// Terrain: a grid of heights, row by row along +Z, each row along +X.
class TerrainCollider : public Collider {
public:
    int samplesX = 2;
    int samplesZ = 2;
    Vector2 cellSize{1.f, 1.f};
    std::vector<float> heights;
    float HeightAt(float worldX, float worldZ) const;
    ShapeDesc Shape() const override;
    static void Reflect(TypeInfo<TerrainCollider>& t);
};

// What a collision callback gets: the other collider and where they touched.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0.f};
    Object& gameObject() const { return collider->object(); }
};

}  // namespace rq
