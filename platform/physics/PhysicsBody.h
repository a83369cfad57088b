#pragma once
// Internal record of one body of a PhysicsScene (shared by the scene, the overlap filter and the tracker).

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <memory>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeFactory.h"

class btRigidBody;

namespace rq {

struct PhysicsBody {
    BodyId id;
    ShapeDesc shapeDesc;
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;  // same object when it is a rigid body
    Motion motion = Motion::Static;
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isTrigger = false;
    bool enabled = true;
    bool inWorld = false;
    Vector3 angularFactor{1.f};
    int layer = 0;
    uint32_t mask = kAllLayers;
    uint64_t userHandle = 0;
    Vector3 preStepVelocity{0.f};  // for the impact speed of a collision that starts in this step

    // Moves under its own rules, so it can wake triggers: rigid bodies (dynamic or kinematic) and characters.
    bool IsMover() const { return motion != Motion::Static; }
    bool IsDynamic() const { return motion == Motion::Dynamic; }
};

inline PhysicsBody* BodyFromObject(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

// Which pairs Bullet should even look at: layers both ways, triggers only against movers, and solid pairs
// only when something dynamic takes part (static or kinematic pairs neither respond nor report).
inline bool PairWanted(const PhysicsBody& a, const PhysicsBody& b) {
    if (!((1u << a.layer) & b.mask) || !((1u << b.layer) & a.mask)) return false;
    if (a.isTrigger || b.isTrigger) return a.IsMover() || b.IsMover();
    return a.IsDynamic() || b.IsDynamic();
}

}  // namespace rq
