/*
 * Keeps a Bullet dynamics world behind a table of bodies addressed by id, so callers never need
 * Bullet types for ordinary work. Nearly every public call looks the id up, does nothing or
 * returns a default when it is unknown, and otherwise changes both our record of the body and the
 * Bullet object that mirrors it. Step damps velocities, advances the world once and lets the
 * tracker append contact events, which pile up with those from disabling or destroying bodies
 * until DrainEvents takes them. Changes that affect pairing or mass type take the body out of the
 * world and put it back. Ray and overlap queries filter by layer and trigger rule, not by the pair
 * rules of the simulation.
 */
#include "platform/physics/PhysicsScene.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/SlotTable.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RayTest.h"

namespace rq {
namespace {

// Upper clamp for ray lengths, so a caller may pass infinity and the end point still has finite
// coordinates.
constexpr float kMaxRayLength = 1e5f;
// Bullet treats a mass of exactly zero as static, so a dynamic body is never given less than this.
constexpr float kMinMass = 1e-4f;
// Bullet's default ray-versus-convex test drifts by tens of centimetres on large boxes (a ground slab);
// the GJK cast stays exact.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Once installed, this replaces Bullet's own group and mask test for new pairs; the decision comes
// from the fields of the two PhysicsBody records instead.
struct OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsBody* a = BodyFromObject(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b = BodyFromObject(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;  // query objects and Bullet's own helpers
        return PairWanted(*a, *b);
    }
};

// Queries see a body when its layer is in the mask; the body's own collision mask does not hide it.
bool QuerySees(const btBroadphaseProxy* proxy, uint32_t layerMask, TriggerQuery triggers) {
    // The client object of a proxy is the collision object, whose user pointer CreateBody set to
    // our record. An object without one is never reported by a query.
    const PhysicsBody* body = BodyFromObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body) return false;
    if (!((1u << body->layer) & layerMask)) return false;
    return !(body->isTrigger && triggers == TriggerQuery::Ignore);
}

// One of Bullet's ray callbacks that sees only what the query's layer mask and trigger rule allow.
template <class Callback>
struct MaskedRay : Callback {
    uint32_t layerMask;
    TriggerQuery triggers;
    MaskedRay(const btVector3& from, const btVector3& to, uint32_t mask, TriggerQuery t)
        : Callback(from, to), layerMask(mask), triggers(t) {
        // The base class depends on the template parameter, so its member is only found through
        // this->.
        this->m_flags = kRayFlags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return QuerySees(proxy, layerMask, triggers); }
};
using ClosestRay = MaskedRay<btCollisionWorld::ClosestRayResultCallback>;
using AllRay = MaskedRay<btCollisionWorld::AllHitsRayResultCallback>;

// Gathers the ids of the bodies that touch a temporary probe object. Bullet calls addSingleResult
// once per contact point, so one body can turn up several times and is stored only the first time.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    uint32_t layerMask;
    TriggerQuery triggers;
    std::vector<BodyId> found;
    OverlapCollector(uint32_t mask, TriggerQuery t) : layerMask(mask), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return QuerySees(proxy, layerMask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between the surfaces, so the shapes are near each other but
        // do not overlap. Zero, exact touching, counts as overlap.
        if (cp.getDistance() > 0.f) return 0.f;
        // The probe may be on either side of the pair, so both are checked. It carries no user
        // pointer, so BodyFromObject gives null for it and only the scene's body is added.
        for (const btCollisionObjectWrapper* w : {w0, w1}) {
            const PhysicsBody* body = BodyFromObject(w->getCollisionObject());
            if (body && std::find(found.begin(), found.end(), body->id) == found.end()) found.push_back(body->id);
        }
        return 0.f;
    }
};

// Normalizes a direction; one too short to normalize becomes +Z, which avoids a division by zero
// and the NaN ray that would follow.
Vector3 SafeDirection(Vector3 d) {
    float len = glm::length(d);
    return len > 1e-8f ? d / len : Vector3{0.f, 0.f, 1.f};
}

}  // namespace

// Owns the Bullet world and the body records, and holds the steps the public methods share.
// Outside a running call a body is in the world exactly when it is enabled.
struct PhysicsScene::Impl {
    // The declaration order matters: the world keeps pointers to the four objects above it, so
    // they must be built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    OverlapFilter filter;
    ContactTracker tracker;
    SlotTable<std::unique_ptr<PhysicsBody>, BodyId> bodies;
    std::vector<ContactEvent> events;

    Impl() {
        world.setGravity(btVector3(0.f, -9.81f, 0.f));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }

    // The bodies are declared after the world and so die first. They are taken out here, or the
    // world's destructor would walk over pointers to deleted objects.
    ~Impl() {
        bodies.ForEach([this](std::unique_ptr<PhysicsBody>& b) {
            if (b->inWorld) RemoveFromWorld(*b);
        });
    }

    // Null when the table has nothing for the id. The records live on the heap behind unique_ptr,
    // so the pointer holds until DestroyBody even if the table moves its slots.
    PhysicsBody* Get(BodyId id) const {
        const std::unique_ptr<PhysicsBody>* b = bodies.Find(id);
        return b ? b->get() : nullptr;
    }

    void AddToWorld(PhysicsBody& b) {
        // The layer becomes a single bit, so layer 3 gives group 8. The layer must be 0 to 31,
        // which CreateBody and SetLayer ensure by clamping.
        int group = int(1u << b.layer);
        int mask = int(b.mask);
        if (b.rigid) {
            world.addRigidBody(b.rigid, group, mask);
            // Bullet hands out world gravity while adding, but skips bodies flagged
            // BT_DISABLE_WORLD_GRAVITY. Those keep whatever acceleration they had, so it is set to
            // zero here.
            if (!b.useGravity) b.rigid->setGravity(btVector3(0.f, 0.f, 0.f));
        } else {
            world.addCollisionObject(b.object.get(), group, mask);
        }
        b.inWorld = true;
    }

    void RemoveFromWorld(PhysicsBody& b) {
        if (b.rigid)
            world.removeRigidBody(b.rigid);
        else
            world.removeCollisionObject(b.object.get());
        b.inWorld = false;
    }

    // Re-registers the body so Bullet forgets cached pairs after a change of shape, motion, trigger or layer.
    void Refresh(PhysicsBody& b) {
        // A body outside the world has no cached pairs, and its current settings are picked up
        // when it is next added.
        if (!b.inWorld) return;
        RemoveFromWorld(b);
        AddToWorld(b);
    }

    void ApplyFlags(PhysicsBody& b) {
        // The four flags this method decides are cleared first and then set from the motion and
        // trigger state, so it can be called again after either changes; other flags are kept.
        int flags = b.object->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CHARACTER_OBJECT);
        switch (b.motion) {
            case Motion::Static:
                flags |= btCollisionObject::CF_STATIC_OBJECT;
                break;
            case Motion::Kinematic:
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                break;
            case Motion::Character:
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CHARACTER_OBJECT;
                break;
            case Motion::Dynamic:
                break;
        }
        // Contacts of a trigger are still found, so the tracker can see them, but the solver does
        // not push anything apart.
        if (b.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.object->setCollisionFlags(flags);
        // Bodies moved by code must not fall asleep. A body that leaves such a motion needs the
        // forced call to get back to normal, because setActivationState refuses to replace
        // DISABLE_DEACTIVATION.
        if (b.motion == Motion::Kinematic || b.motion == Motion::Character) {
            b.object->forceActivationState(DISABLE_DEACTIVATION);
        } else if (b.object->getActivationState() == DISABLE_DEACTIVATION) {
            b.object->forceActivationState(ACTIVE_TAG);
        }
    }

    // Pushes the stored mass into Bullet. Inertia comes from the shape, so this must run again
    // after a change of shape as well as of mass or motion.
    void ApplyMass(PhysicsBody& b) {
        if (!b.rigid) return;
        if (b.motion == Motion::Dynamic) {
            btVector3 inertia(0.f, 0.f, 0.f);
            float mass = std::max(b.mass, kMinMass);
            // A concave shape is not asked for its inertia; the mass itself is used on each axis,
            // so 5 kg gives (5, 5, 5).
            if (!b.built.concave)
                b.built.shape->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(mass, mass, mass);
            b.rigid->setMassProps(mass, inertia);
        } else {
            // Zero mass means infinite inertia to Bullet, so contacts cannot push the body.
            // Leftover speed is cleared so that it does not carry over from the dynamic state.
            b.rigid->setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
            b.rigid->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
            b.rigid->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
        }
        b.rigid->setAngularFactor(ToBt(b.angularFactor));
        b.rigid->updateInertiaTensor();
    }

    // The Bullet object sits at pose * offset, because a built shape may have its origin elsewhere
    // than the body. Multiplying by the inverse offset recovers the pose callers set, and it must
    // use the offset of the shape now attached.
    btTransform ObjectPose(const PhysicsBody& b) const {
        return b.object->getWorldTransform() * b.built.offset.inverse();
    }

    void EndOverlaps(PhysicsBody& b) { tracker.EndAll(b, events); }

    // Bullet's activate(true) would also clear the never-sleep state kinematic bodies and characters need.
    static void Wake(PhysicsBody& b) {
        if (b.motion == Motion::Kinematic || b.motion == Motion::Character)
            b.object->forceActivationState(DISABLE_DEACTIVATION);
        else if (b.object->getActivationState() != DISABLE_DEACTIVATION)
            b.object->activate(true);
    }
};

PhysicsScene::PhysicsScene() : impl_(std::make_unique<Impl>()) {}
// Defaulted here rather than in the class because destroying Impl needs its complete type.
PhysicsScene::~PhysicsScene() = default;

Vector3 PhysicsScene::Gravity() const { return ToRq(impl_->world.getGravity()); }

// Advances the scene by one step of dt seconds. A zero or negative dt does nothing at all, so no
// contact events arise from it either.
void PhysicsScene::Step(float dt) {
    if (dt <= 0.f) return;
    impl_->bodies.ForEach([dt](std::unique_ptr<PhysicsBody>& slot) {
        PhysicsBody* b = slot.get();
        if (!b->inWorld || !b->rigid) return;
        // Taken before damping and solving, since after the step the solver has already changed
        // the velocity of whatever collided.
        b->preStepVelocity = ToRq(b->rigid->getLinearVelocity());
        if (!b->IsDynamic() || !b->rigid->isActive()) return;
        // Dividing by 1 + drag * dt slows the body without ever reversing it, however large the
        // step. With drag 0.5 and dt 0.02 the factor is 1 / 1.01, about 0.99; with drag 2 and dt
        // 0.5 it is one half. Sleeping bodies were skipped above.
        if (b->drag > 0.f) b->rigid->setLinearVelocity(b->rigid->getLinearVelocity() * (1.f / (1.f + b->drag * dt)));
        if (b->angularDrag > 0.f)
            b->rigid->setAngularVelocity(b->rigid->getAngularVelocity() * (1.f / (1.f + b->angularDrag * dt)));
    });
    // With zero as the maximum of substeps, Bullet runs exactly one step of length dt and does not
    // accumulate time. A caller who wants a fixed rate must pass a fixed dt.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->tracker.Update(impl_->dispatcher, impl_->events);
}

// Hands over everything gathered since the last call and leaves the list empty. Events build up
// over several steps if nobody drains them.
std::vector<ContactEvent> PhysicsScene::DrainEvents() {
    std::vector<ContactEvent> out;
    out.swap(impl_->events);
    return out;
}

BodyId PhysicsScene::CreateBody(const BodyDesc& desc) {
    auto body = std::make_unique<PhysicsBody>();
    PhysicsBody& b = *body;
    // An empty slot is reserved first because the record has to know its own id. The finished body
    // is moved into that slot at the end.
    b.id = impl_->bodies.Add(nullptr);
    b.shapeDesc = desc.shape;
    b.motion = desc.motion;
    b.mass = desc.mass;
    b.drag = std::max(desc.drag, 0.f);
    b.angularDrag = std::max(desc.angularDrag, 0.f);
    b.useGravity = desc.useGravity;
    b.isTrigger = desc.isTrigger;
    b.enabled = desc.enabled;
    b.angularFactor = {desc.freezeRotationX ? 0.f : 1.f, desc.freezeRotationY ? 0.f : 1.f,
                       desc.freezeRotationZ ? 0.f : 1.f};
    // Clamped so that shifting 1u by the layer is always defined.
    b.layer = std::clamp(desc.layer, 0, 31);
    b.mask = desc.mask;
    b.userHandle = desc.userHandle;
    b.built = BuildShape(b.shapeDesc, b.motion == Motion::Dynamic);

    if (b.motion == Motion::Dynamic || b.motion == Motion::Kinematic) {
        // The zero mass is only a starting value; ApplyMass sets the real one below. There is no
        // motion state, so the pose is read from and written to the object directly.
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, b.built.shape.get());
        auto rigid = std::make_unique<btRigidBody>(info);
        b.rigid = rigid.get();
        b.object = std::move(rigid);
    } else {
        b.object = std::make_unique<btCollisionObject>();
        b.object->setCollisionShape(b.built.shape.get());
    }
    // This is how filters, queries and the tracker get from a Bullet object back to our record.
    // The address stays valid when the unique_ptr is moved into the table.
    b.object->setUserPointer(&b);
    b.object->setFriction(desc.friction);
    b.object->setRestitution(desc.restitution);
    btTransform pose = ToBt(desc.position, desc.rotation) * b.built.offset;
    b.object->setWorldTransform(pose);
    b.object->setInterpolationWorldTransform(pose);
    // Flags, mass and gravity settings must be in place before AddToWorld, since Bullet uses them
    // while adding to decide whether the body gets gravity.
    impl_->ApplyFlags(b);
    impl_->ApplyMass(b);
    if (b.rigid && !b.useGravity) b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b.enabled) impl_->AddToWorld(b);

    const BodyId id = b.id;
    *impl_->bodies.Find(id) = std::move(body);
    return id;
}

void PhysicsScene::DestroyBody(BodyId id) {
    PhysicsBody* b = impl_->Get(id);
    if (!b) return;
    // The tracker reads the body's record to end its contacts, so this comes before the removal
    // from the table deletes it.
    impl_->EndOverlaps(*b);
    if (b->inWorld) impl_->RemoveFromWorld(*b);
    impl_->bodies.Remove(id);
}

bool PhysicsScene::IsValid(BodyId id) const { return impl_->Get(id) != nullptr; }
size_t PhysicsScene::BodyCount() const { return impl_->bodies.Count(); }

void PhysicsScene::SetEnabled(BodyId id, bool enabled) {
    PhysicsBody* b = impl_->Get(id);
    // Repeating the current state must stop here, or the body would be added to or removed from
    // the world twice.
    if (!b || b->enabled == enabled) return;
    b->enabled = enabled;
    if (enabled) {
        impl_->AddToWorld(*b);
        impl_->Wake(*b);
    } else {
        // Contacts end right away, with their exit events, instead of waiting for the next step.
        impl_->EndOverlaps(*b);
        impl_->RemoveFromWorld(*b);
    }
}

bool PhysicsScene::IsEnabled(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b && b->enabled;
}

void PhysicsScene::SetShape(BodyId id, const ShapeDesc& shape) {
    PhysicsBody* b = impl_->Get(id);
    if (!b) return;
    // Read with the old offset, before the new shape replaces it, so the body stays in place even
    // when the two shapes have different offsets.
    btTransform pose = impl_->ObjectPose(*b);
    bool wasIn = b->inWorld;
    if (wasIn) impl_->RemoveFromWorld(*b);
    b->shapeDesc = shape;
    BuiltShape built = BuildShape(b->shapeDesc, b->motion == Motion::Dynamic);
    b->object->setCollisionShape(built.shape.get());
    b->built = std::move(built);  // the old shape dies only after the object stopped pointing at it
    b->object->setWorldTransform(pose * b->built.offset);
    // Both transforms get the new offset, so the shift between shapes is not taken for motion of a
    // kinematic body.
    b->object->setInterpolationWorldTransform(pose * b->built.offset);
    impl_->ApplyMass(*b);
    if (wasIn) impl_->AddToWorld(*b);
}

const ShapeDesc* PhysicsScene::Shape(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? &b->shapeDesc : nullptr;
}

// Teleports the body. Setting the interpolation transform too means Bullet sees no distance
// covered and derives no velocity for a kinematic body.
void PhysicsScene::SetPose(BodyId id, Vector3 position, Quaternion rotation) {
    PhysicsBody* b = impl_->Get(id);
    if (!b) return;
    btTransform t = ToBt(position, rotation) * b->built.offset;
    b->object->setWorldTransform(t);
    b->object->setInterpolationWorldTransform(t);
    if (b->inWorld) {
        // Queries go through the broadphase, so without this a ray cast before the next step would
        // look for the body at its old place.
        impl_->world.updateSingleAabb(b->object.get());
        impl_->Wake(*b);
    }
}

void PhysicsScene::MoveKinematic(BodyId id, Vector3 position, Quaternion rotation) {
    PhysicsBody* b = impl_->Get(id);
    if (!b) return;
    // The interpolation transform is left at the old pose on purpose: at the next step Bullet
    // derives a kinematic rigid body's velocity from the difference, so that it pushes what it
    // meets. Moving 0.1 m before a step of 0.02 s gives 5 m/s.
    b->object->setWorldTransform(ToBt(position, rotation) * b->built.offset);
    if (b->inWorld) impl_->world.updateSingleAabb(b->object.get());
}

Vector3 PhysicsScene::Position(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? ToRq(impl_->ObjectPose(*b).getOrigin()) : Vector3{0.f};
}

Quaternion PhysicsScene::Rotation(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? ToRq(impl_->ObjectPose(*b).getRotation()) : Quat::Identity();
}

Bounds PhysicsScene::WorldBounds(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    if (!b) return {};
    btVector3 lo, hi;
    b->built.shape->getAabb(b->object->getWorldTransform(), lo, hi);
    // Turns the corners into centre and half size: from (-1, 0, -1) to (1, 2, 1) gives centre (0,
    // 1, 0) and half size (1, 1, 1).
    return Bounds{ToRq((lo + hi) * 0.5f), ToRq((hi - lo) * 0.5f)};
}

Motion PhysicsScene::MotionOf(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? b->motion : Motion::Static;
}

void PhysicsScene::SetKinematic(BodyId id, bool kinematic) {
    PhysicsBody* b = impl_->Get(id);
    // Static bodies and characters have no rigid body and cannot be switched.
    if (!b || !b->rigid) return;
    Motion wanted = kinematic ? Motion::Kinematic : Motion::Dynamic;
    if (b->motion == wanted) return;
    bool wasIn = b->inWorld;
    if (wasIn) impl_->RemoveFromWorld(*b);
    b->motion = wanted;
    // A dynamic body cannot carry a concave mesh, a kinematic one can.
    if (b->shapeDesc.type == ShapeType::Mesh) {
        BuiltShape built = BuildShape(b->shapeDesc, !kinematic);
        // The pose has to be read before built is replaced, because ObjectPose uses the offset
        // stored there.
        btTransform pose = impl_->ObjectPose(*b);
        b->object->setCollisionShape(built.shape.get());
        b->built = std::move(built);
        b->object->setWorldTransform(pose * b->built.offset);
    }
    impl_->ApplyFlags(*b);
    impl_->ApplyMass(*b);
    // Added again only now, since Bullet gives world gravity on adding and only to a body that is
    // no longer flagged static or kinematic.
    if (wasIn) impl_->AddToWorld(*b);
    impl_->Wake(*b);
}

bool PhysicsScene::IsKinematic(BodyId id) const { return MotionOf(id) == Motion::Kinematic; }

void PhysicsScene::SetMass(BodyId id, float mass) {
    PhysicsBody* b = impl_->Get(id);
    if (!b) return;
    // The value is stored as given; only Bullet's copy is raised to kMinMass. For a kinematic body
    // it waits here until SetKinematic makes the body dynamic.
    b->mass = mass;
    impl_->ApplyMass(*b);
}

float PhysicsScene::Mass(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? b->mass : 0.f;
}

void PhysicsScene::SetDrag(BodyId id, float drag) {
    if (PhysicsBody* b = impl_->Get(id)) b->drag = std::max(drag, 0.f);
}
float PhysicsScene::Drag(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? b->drag : 0.f;
}
void PhysicsScene::SetAngularDrag(BodyId id, float angularDrag) {
    if (PhysicsBody* b = impl_->Get(id)) b->angularDrag = std::max(angularDrag, 0.f);
}
float PhysicsScene::AngularDrag(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? b->angularDrag : 0.f;
}

void PhysicsScene::SetUseGravity(BodyId id, bool useGravity) {
    PhysicsBody* b = impl_->Get(id);
    if (!b || !b->rigid) return;
    b->useGravity = useGravity;
    int flags = b->rigid->getFlags();
    // The flag keeps Bullet from giving the body world gravity again when it is re-added. The call
    // below changes the acceleration in effect now, so both are needed.
    b->rigid->setFlags(useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    b->rigid->setGravity(useGravity ? impl_->world.getGravity() : btVector3(0.f, 0.f, 0.f));
}

void PhysicsScene::SetFreezeRotation(BodyId id, bool x, bool y, bool z) {
    PhysicsBody* b = impl_->Get(id);
    if (!b) return;
    b->angularFactor = {x ? 0.f : 1.f, y ? 0.f : 1.f, z ? 0.f : 1.f};
    if (b->rigid) {
        b->rigid->setAngularFactor(ToBt(b->angularFactor));
        // The factor only limits later impulses, so spin already present on a frozen axis is
        // removed here: (1, 2, 3) with x frozen becomes (0, 2, 3).
        b->rigid->setAngularVelocity(b->rigid->getAngularVelocity() * ToBt(b->angularFactor));
    }
}

void PhysicsScene::SetVelocity(BodyId id, Vector3 velocity) {
    PhysicsBody* b = impl_->Get(id);
    if (!b || !b->rigid || b->motion != Motion::Dynamic) return;
    b->rigid->setLinearVelocity(ToBt(velocity));
    // A sleeping body is not moved, so a new speed has to wake it. Setting zero lets a resting
    // body go on sleeping.
    if (glm::length(velocity) > 0.f) impl_->Wake(*b);
}

Vector3 PhysicsScene::Velocity(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b && b->rigid ? ToRq(b->rigid->getLinearVelocity()) : Vector3{0.f};
}

void PhysicsScene::SetAngularVelocity(BodyId id, Vector3 radiansPerSecond) {
    PhysicsBody* b = impl_->Get(id);
    if (!b || !b->rigid || b->motion != Motion::Dynamic) return;
    // Bullet's angular factor only filters impulses; a frozen axis must not turn when set directly either.
    b->rigid->setAngularVelocity(ToBt(radiansPerSecond * b->angularFactor));
    if (glm::length(radiansPerSecond) > 0.f) impl_->Wake(*b);
}

Vector3 PhysicsScene::AngularVelocity(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b && b->rigid ? ToRq(b->rigid->getAngularVelocity()) : Vector3{0.f};
}

void PhysicsScene::AddForce(BodyId id, Vector3 force) {
    PhysicsBody* b = impl_->Get(id);
    if (!b || !b->rigid || b->motion != Motion::Dynamic) return;
    // The force acts during the next Step and is then cleared by Bullet, so a lasting push must be
    // added before every step. 10 N on 2 kg over 0.02 s adds 0.1 m/s.
    b->rigid->applyCentralForce(ToBt(force));
    impl_->Wake(*b);
}

void PhysicsScene::AddImpulse(BodyId id, Vector3 impulse) {
    PhysicsBody* b = impl_->Get(id);
    if (!b || !b->rigid || b->motion != Motion::Dynamic) return;
    // Changes the velocity at once, whatever the step length: an impulse of 10 on 2 kg adds 5 m/s.
    b->rigid->applyCentralImpulse(ToBt(impulse));
    impl_->Wake(*b);
}

bool PhysicsScene::IsSleeping(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b && b->rigid && b->motion == Motion::Dynamic && b->object->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsScene::Sleep(BodyId id) {
    PhysicsBody* b = impl_->Get(id);
    if (!b || !b->rigid || b->motion != Motion::Dynamic) return;
    // Speeds are cleared first so the body does not resume its old motion when something wakes it.
    b->rigid->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    b->rigid->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    b->object->setActivationState(ISLAND_SLEEPING);
}

void PhysicsScene::WakeUp(BodyId id) {
    PhysicsBody* b = impl_->Get(id);
    if (b) impl_->Wake(*b);
}

void PhysicsScene::SetTrigger(BodyId id, bool isTrigger) {
    PhysicsBody* b = impl_->Get(id);
    if (!b || b->isTrigger == isTrigger) return;
    b->isTrigger = isTrigger;
    impl_->ApplyFlags(*b);
    // The overlap filter is asked when a pair is formed, not on every step, so pairs made under
    // the old trigger state have to be dropped.
    impl_->Refresh(*b);
}

bool PhysicsScene::IsTrigger(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b && b->isTrigger;
}

void PhysicsScene::SetLayer(BodyId id, int layer, uint32_t mask) {
    PhysicsBody* b = impl_->Get(id);
    if (!b) return;
    b->layer = std::clamp(layer, 0, 31);
    b->mask = mask;
    impl_->Refresh(*b);
}

int PhysicsScene::Layer(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? b->layer : 0;
}

uint32_t PhysicsScene::Mask(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? b->mask : 0;
}

void PhysicsScene::SetUserHandle(BodyId id, uint64_t handle) {
    if (PhysicsBody* b = impl_->Get(id)) b->userHandle = handle;
}

uint64_t PhysicsScene::UserHandle(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? b->userHandle : 0;
}

// Finds the nearest body along the ray. The direction need not be unit length, and hit is written
// only when true is returned.
bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit, uint32_t layerMask,
                           TriggerQuery triggers) const {
    float length = std::clamp(maxDistance, 0.f, kMaxRayLength);
    if (length <= 0.f) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + SafeDirection(direction) * length);
    ClosestRay cb(from, to, layerMask, triggers);
    ExactRayTest(impl_->world, from, to, cb);
    if (!cb.hasHit()) return false;
    const PhysicsBody* body = BodyFromObject(cb.m_collisionObject);
    if (!body) return false;
    hit.body = body->id;
    hit.userHandle = body->userHandle;
    hit.point = ToRq(cb.m_hitPointWorld);
    hit.normal = ToRq(cb.m_hitNormalWorld.normalized());
    // Bullet reports the hit as a fraction of the ray, so 0.25 on a ray of 100 m is a distance of
    // 25 m.
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

// Reports the hits in the order the callback collected them. They are not sorted here, so a caller
// who needs the nearest first must sort by distance.
std::vector<RayHit> PhysicsScene::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                             TriggerQuery triggers) const {
    std::vector<RayHit> hits;
    float length = std::clamp(maxDistance, 0.f, kMaxRayLength);
    if (length <= 0.f) return hits;
    btVector3 from = ToBt(origin), to = ToBt(origin + SafeDirection(direction) * length);
    AllRay cb(from, to, layerMask, triggers);
    ExactRayTest(impl_->world, from, to, cb);
    hits.reserve(size_t(cb.m_collisionObjects.size()));
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        const PhysicsBody* body = BodyFromObject(cb.m_collisionObjects[i]);
        if (!body) continue;
        RayHit h;
        h.body = body->id;
        h.userHandle = body->userHandle;
        h.point = ToRq(cb.m_hitPointWorld[i]);
        h.normal = ToRq(cb.m_hitNormalWorld[i].normalized());
        h.distance = cb.m_hitFractions[i] * length;
        hits.push_back(h);
    }
    return hits;
}

std::vector<BodyId> PhysicsScene::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                TriggerQuery triggers) const {
    // A zero or negative radius becomes a tiny sphere, which makes the query act as a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(layerMask, triggers);
    // The probe is only compared with the world and never added to it, so it can live on the
    // stack. PairWanted plays no part, so static bodies are found too.
    impl_->world.contactTest(&probe, cb);
    // The list is a member of a local object, which is not moved implicitly on return; without
    // std::move it would be copied.
    return std::move(cb.found);
}

std::vector<BodyId> PhysicsScene::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                             uint32_t layerMask, TriggerQuery triggers) const {
    // Each half extent is raised separately, so a flat box with one zero side still has some
    // thickness.
    btBoxShape shape(ToBt(glm::max(halfExtents, Vector3{1e-4f})));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, rotation));
    OverlapCollector cb(layerMask, triggers);
    impl_->world.contactTest(&probe, cb);
    return std::move(cb.found);
}

btDiscreteDynamicsWorld* PhysicsScene::BulletWorld() const { return &impl_->world; }

// The scene keeps ownership, so the pointer is good only until DestroyBody for this id or the end
// of the scene.
btCollisionObject* PhysicsScene::BulletObject(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    return b ? b->object.get() : nullptr;
}

btRigidBody* PhysicsScene::BulletRigidBody(BodyId id) const {
    PhysicsBody* b = impl_->Get(id);
    // Null also for a valid static body or character, since those are plain collision objects.
    return b ? b->rigid : nullptr;
}

}  // namespace rq
