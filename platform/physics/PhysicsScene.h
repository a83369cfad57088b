#pragma once
// One Bullet dynamics world: the bodies of one loaded scene, the fixed step, overlap tracking and queries.
// Bodies are plain handles; the component layer maps them to its colliders through `userHandle`.

#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btRigidBody;

namespace rq {

class PhysicsScene {
public:
    static constexpr float kDefaultStep = 0.02f;

    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    Vector3 Gravity() const;

    // One fixed step: drag, Bullet's step, then overlap tracking. Events collect until drained.
    void Step(float dt = kDefaultStep);
    std::vector<ContactEvent> DrainEvents();

    // Bodies. A bad or stale id is ignored by every call (getters return defaults).
    BodyId CreateBody(const BodyDesc& desc);
    // Ends the body's overlaps (exit events) and frees it.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    size_t BodyCount() const;

    // Disabled bodies leave the world: their overlaps end now, and start anew once enabled again.
    void SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;

    // Replaces the shape (centre, size, kind) keeping pose, velocities and overlaps' bookkeeping.
    void SetShape(BodyId id, const ShapeDesc& shape);
    const ShapeDesc* Shape(BodyId id) const;

    // Teleports: no velocity is inferred from the jump.
    void SetPose(BodyId id, Vector3 position, Quaternion rotation);
    // Kinematic bodies: the next step infers their velocity from this move, so they push what they touch.
    void MoveKinematic(BodyId id, Vector3 position, Quaternion rotation);
    Vector3 Position(BodyId id) const;
    Quaternion Rotation(BodyId id) const;
    Bounds WorldBounds(BodyId id) const;

    Motion MotionOf(BodyId id) const;
    // Switches between Dynamic and Kinematic; static colliders and characters keep their motion.
    void SetKinematic(BodyId id, bool kinematic);
    bool IsKinematic(BodyId id) const;

    void SetMass(BodyId id, float mass);
    float Mass(BodyId id) const;
    void SetDrag(BodyId id, float drag);
    float Drag(BodyId id) const;
    void SetAngularDrag(BodyId id, float angularDrag);
    float AngularDrag(BodyId id) const;
    void SetUseGravity(BodyId id, bool useGravity);
    void SetFreezeRotation(BodyId id, bool x, bool y, bool z);

    void SetVelocity(BodyId id, Vector3 velocity);
    Vector3 Velocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, Vector3 radiansPerSecond);
    Vector3 AngularVelocity(BodyId id) const;
    void AddForce(BodyId id, Vector3 force);
    void AddImpulse(BodyId id, Vector3 impulse);

    bool IsSleeping(BodyId id) const;
    void Sleep(BodyId id);
    void WakeUp(BodyId id);

    void SetTrigger(BodyId id, bool isTrigger);
    bool IsTrigger(BodyId id) const;
    void SetLayer(BodyId id, int layer, uint32_t mask = kAllLayers);
    int Layer(BodyId id) const;
    uint32_t Mask(BodyId id) const;
    void SetUserHandle(BodyId id, uint64_t handle);
    uint64_t UserHandle(BodyId id) const;

    // Queries, all limited to bodies on `layerMask`; disabled bodies are never seen.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit, uint32_t layerMask = kAllLayers,
                 TriggerQuery triggers = TriggerQuery::Collide) const;
    // Every body along the ray, in Bullet's order (not sorted by distance).
    std::vector<RayHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                   uint32_t layerMask = kAllLayers,
                                   TriggerQuery triggers = TriggerQuery::Collide) const;
    std::vector<BodyId> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::Collide) const;
    std::vector<BodyId> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                   uint32_t layerMask = kAllLayers,
                                   TriggerQuery triggers = TriggerQuery::Collide) const;

    // For the vehicle and the character controller, which work on Bullet directly.
    btDiscreteDynamicsWorld* BulletWorld() const;
    btCollisionObject* BulletObject(BodyId id) const;
    btRigidBody* BulletRigidBody(BodyId id) const;  // null for static colliders and characters

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rq
