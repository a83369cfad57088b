#pragma once
// Plain data of the physics layer: body handles, shape and body descriptions, contact events and query hits.
// Nothing here knows about scene objects; the component layer keeps its own link through `userHandle`.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace rq {

// A generation-checked handle to a body of one PhysicsScene; zero is "no body".
struct BodyId {
    uint32_t index = 0;  // a slot of the engine's SlotTable; 0 is never used
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const BodyId&) const = default;
};

enum class ShapeType { Box, Sphere, Capsule, Mesh, HeightField };

// Axis of a capsule in its body's frame.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// One collision shape in its body's frame. Sizes are final (scale already applied by the caller).
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vector3 center{0.f};  // offset from the body origin
    Vector3 size{1.f};    // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.f;   // capsule: total height, caps included
    CapsuleAxis axis = CapsuleAxis::Y;
    // Static triangle mesh: vertex positions and triangle corner indices (three per triangle).
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    // Height field: samplesX * samplesZ heights in metres, row by row along +Z, each row along +X.
    // The field starts at the body origin (plus `center`) and spans (samplesX-1)*cellSize.x by (samplesZ-1)*cellSize.y.
    int samplesX = 0;
    int samplesZ = 0;
    std::vector<float> heights;
    Vector2 cellSize{1.f, 1.f};

    static ShapeDesc Box(Vector3 size, Vector3 center = Vector3{0.f});
    static ShapeDesc Sphere(float radius, Vector3 center = Vector3{0.f});
    static ShapeDesc Capsule(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y,
                             Vector3 center = Vector3{0.f});
    static ShapeDesc Mesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    static ShapeDesc HeightField(int samplesX, int samplesZ, std::vector<float> heights, Vector2 cellSize);
};

// Static: a collider without a rigid body. Dynamic and Kinematic: a collider with one.
// Character: the capsule of a character controller (moved only by its own Move).
enum class Motion { Static, Dynamic, Kinematic, Character };

constexpr uint32_t kAllLayers = 0xffffffffu;

struct BodyDesc {
    ShapeDesc shape;
    Motion motion = Motion::Static;
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    float mass = 1.f;
    float drag = 0.f;           // v *= 1 / (1 + drag * dt) every step
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    bool isTrigger = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    float friction = 0.6f;
    float restitution = 0.f;
    int layer = 0;               // 0..31
    uint32_t mask = kAllLayers;  // layers this body collides with
    uint64_t userHandle = 0;
    bool enabled = true;
};

struct ContactPoint {
    Vector3 point{0.f};   // on the surface of the other body
    Vector3 normal{0.f};  // from the other body towards this one
    float separation = 0.f;
};

enum class ContactEventType { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// One callback to deliver. For trigger events `a` is the trigger volume (when both are triggers, either);
// for collisions `a` is the body with the lower slot. Contact points are from a's point of view
// (normals point towards a) and only filled for CollisionEnter.
struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    BodyId a, b;
    uint64_t handleA = 0, handleB = 0;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0.f};  // velocity of a minus velocity of b at the time of the event
};

struct RayHit {
    BodyId body;
    uint64_t userHandle = 0;
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
};

// Whether queries see trigger volumes.
enum class TriggerQuery { Collide, Ignore };

}  // namespace rq
