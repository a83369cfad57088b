#pragma once
// The physics of a world: one Bullet scene stepped in the fixed step, transforms kept in sync
// with bodies, and trigger and collision callbacks delivered right after the step.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Notification.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldSystem.h"
#include "platform/physics/PhysicsScene.h"

namespace rq {

class World;

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    Transform* transform() const;
};

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    PhysicsScene& scene() { return scene_; }
    World& world() { return world_; }

    // Called by the components.
    void Register(Collider& c);
    void Unregister(Collider& c, bool destroyBody);
    // Rebuilds the bodies of every collider on the object (a Rigidbody came or went).
    void RebuildObject(Object& o);
    // Marks a collider as backed by a body someone else owns (the car's chassis).
    void AttachExternal(Collider& c, BodyId body);
    Collider* ColliderOf(uint64_t userHandle) const;
    // Delivers the events the scene has collected since the last step (overlaps ended by a disable).
    void DeliverPending();
    static uint64_t HandleOf(const Component& c);

    // Raised after every physics step, before the callbacks (the car writes its transform here).
    Notification<> afterStep;

    void FixedStep(float dt) override;
    // A press of the pointer on a collider, through the main camera, calls OnMouseDown on its object.
    void PollEvents() override;

private:
    void SyncBeforeStep();
    void SyncAfterStep();
    void Deliver(const ContactEvent& e);
    Motion MotionFor(const Collider& c) const;

    World& world_;
    PhysicsScene scene_;
    struct Tracked {
        Ref<Collider> collider;
        BodyId body;
        Motion motion;
        Vector3 lastPosition;
        Quaternion lastRotation;
    };
    std::vector<Tracked> tracked_;
};

// The world's physics, created on first use.
PhysicsWorld& Physics(World& world);
void RegisterPhysicsComponents(TypeRegistry& registry);

namespace physics {
bool Raycast(World& world, Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e6f,
             uint32_t layerMask = kAllLayers);
// Every collider along the ray, in the order the physics engine reports them (not sorted).
std::vector<RaycastHit> RaycastAll(World& world, Vector3 origin, Vector3 direction, float maxDistance = 1e6f,
                                   uint32_t layerMask = kAllLayers);
std::vector<Collider*> OverlapSphere(World& world, Vector3 center, float radius, uint32_t layerMask = kAllLayers);
std::vector<Collider*> OverlapBox(World& world, Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                  uint32_t layerMask = kAllLayers);
}  // namespace physics

}  // namespace rq
