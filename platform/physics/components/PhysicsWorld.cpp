/*
 * Connects collider components to the bodies of one physics scene, as a service of the world.
 * Every body it creates carries its collider's handle, which leads events and query hits back to
 * the component, and a tracked entry with the last synced pose. A fixed step pushes transforms
 * changed by game code into the scene, steps it, writes dynamic poses back, and then turns contact
 * events into callbacks. Those callbacks run game code that may destroy objects, so delivery holds
 * Refs and tests them again between calls.
 */
#include "platform/physics/components/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/WidgetEvents.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/Rigidbody.h"

namespace rq {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}
PhysicsWorld::~PhysicsWorld() = default;

// Creates the service on first use. The service slot owns it, and the system list gets only a
// pointer.
PhysicsWorld& Physics(World& world) {
    if (auto* p = ServiceOf<PhysicsWorld>(world)) return *p;
    PhysicsWorld& p = SetService<PhysicsWorld>(world, std::make_unique<PhysicsWorld>(world));
    AddSystem(world, &p);
    return p;
}

uint64_t PhysicsWorld::HandleOf(const Component& c) {
    // Index in the high half, generation in the low half: index 3 with generation 2 packs to
    // 0x0000000300000002. ColliderOf must unpack the same layout.
    return (static_cast<uint64_t>(c.handle().index) << 32) | c.handle().generation;
}

Collider* PhysicsWorld::ColliderOf(uint64_t userHandle) const {
    Handle h{static_cast<uint32_t>(userHandle >> 32), static_cast<uint32_t>(userHandle & 0xffffffffu)};
    void* p = ResolveHandle(&world_, h);
    // A void pointer cannot start a dynamic_cast, so it is read as Component first. The result is
    // null when the handle no longer resolves or names another kind of component.
    return p ? dynamic_cast<Collider*>(static_cast<Component*>(p)) : nullptr;
}

// The answer depends on the object's other colliders. With a non-kinematic Rigidbody and a
// trigger, box A and box B in that order, A is Dynamic while the trigger and B are Kinematic.
// Enabling or disabling one can therefore change what another should be, and existing bodies pick
// that up only when rebuilt.
Motion PhysicsWorld::MotionFor(const Collider& c) const {
    Object& o = c.object();
    if (auto* rb = o.GetComponent<Rigidbody>()) {
        // The object's first solid collider carries the rigid body; the others ride along.
        for (Collider* other : o.GetComponents<Collider>()) {
            if (other->isTrigger || !other->enabled() || other->external_) continue;
            if (other == &c) return rb->isKinematic ? Motion::Kinematic : Motion::Dynamic;
            break;
        }
        // Also reached when the object has only triggers, in which case none of its bodies is
        // dynamic.
        return Motion::Kinematic;
    }
    // A Rigidbody further up the hierarchy makes this collider follow its own transform; with none
    // it is static.
    return c.attachedRigidbody() ? Motion::Kinematic : Motion::Static;
}

void PhysicsWorld::Register(Collider& c) {
    if (c.external_) return;
    Transform& t = c.transform();
    // A body kept by Unregister only needs its pose and its place in the world back. Fields edited
    // in the meantime are not read here; that takes a destroy and a new Register.
    if (c.body_ && scene_.IsValid(c.body_)) {
        scene_.SetPose(c.body_, t.position(), t.rotation());
        scene_.SetEnabled(c.body_, true);
        return;
    }
    BodyDesc d;
    d.shape = c.Shape();
    d.motion = MotionFor(c);
    d.position = t.position();
    d.rotation = t.rotation();
    d.isTrigger = c.isTrigger;
    // Keeps the layer in the range BodyDesc accepts; layer 40 becomes 31.
    d.layer = std::clamp(c.object().layer(), 0, 31);
    d.userHandle = HandleOf(c);
    if (d.motion == Motion::Dynamic) {
        if (auto* rb = c.object().GetComponent<Rigidbody>()) {
            d.mass = rb->mass;
            d.drag = rb->drag;
            d.angularDrag = rb->angularDrag;
            d.useGravity = rb->useGravity;
            d.freezeRotationX = rb->freezeRotationX;
            d.freezeRotationY = rb->freezeRotationY;
            d.freezeRotationZ = rb->freezeRotationZ;
        }
    }
    c.body_ = scene_.CreateBody(d);
    // Recording the creation pose keeps the first sync from taking it for a move by game code.
    tracked_.push_back({Ref<Collider>(&c), c.body_, d.motion, d.position, d.rotation});
}

// Runs game callbacks before it returns, so callers must expect objects and components to have
// changed.
void PhysicsWorld::Unregister(Collider& c, bool destroyBody) {
    if (c.external_ || !c.body_) return;
    if (destroyBody) {
        scene_.DestroyBody(c.body_);
        // Must run before body_ is cleared, since the entry is found by comparing with it.
        std::erase_if(tracked_, [&](const Tracked& t) { return t.body == c.body_; });
        c.body_ = {};
    } else {
        scene_.SetEnabled(c.body_, false);
    }
    // The overlaps it ended are reported now, while both sides still exist.
    DeliverPending();
}

void PhysicsWorld::DeliverPending() {
    // Iterates over a list of its own, so events raised by these callbacks wait in the scene for a
    // later drain.
    for (const ContactEvent& e : scene_.DrainEvents()) Deliver(e);
}

void PhysicsWorld::AttachExternal(Collider& c, BodyId body) {
    // The collider's own body goes first, while external_ is still false; once the flag is set,
    // Unregister returns early and the old body and its tracked entry would stay.
    if (c.body_ && !c.external_) Unregister(c, true);
    c.external_ = true;
    c.body_ = body;
}

// Motion and Rigidbody settings are read at creation, so changes to them need new bodies.
// MotionFor looks at component flags rather than at bodies, which lets the colliders be rebuilt
// one at a time.
void PhysicsWorld::RebuildObject(Object& o) {
    for (Collider* c : o.GetComponents<Collider>()) {
        if (c->external_) continue;
        if (c->body_) Unregister(*c, true);
        if (c->isActiveAndEnabled()) Register(*c);
    }
}

void PhysicsWorld::FixedStep(float dt) {
    SyncBeforeStep();
    scene_.Step(dt);
    // Comes before afterStep and the callbacks, so both see the transforms this step produced.
    SyncAfterStep();
    afterStep.Raise();
    for (const ContactEvent& e : scene_.DrainEvents()) Deliver(e);
}

void PhysicsWorld::PollEvents() {
    Input& in = InputOf(world_);
    // A mouse press and every touch that began are handled alike, each with its own camera and
    // ray.
    std::vector<Vector2> presses;
    if (in.GetMouseButtonDown(0)) presses.push_back(in.mousePosition());
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) presses.push_back(t.position);
    if (presses.empty()) return;
    for (Vector2 p : presses) {
        if (TopmostWidgetAt(world_, p)) continue;  // the interface is in front of the scene
        Camera* cam = Camera::ForScreenPoint(world_, p);
        if (!cam) continue;
        Ray ray = cam->ScreenPointToRay(p);
        RaycastHit hit;
        // The ray ends at the far clip plane, so objects beyond the camera's view range get no
        // press. Trigger volumes can be hit too.
        if (!physics::Raycast(world_, ray.origin, ray.direction, hit, cam->farClipPlane)) continue;
        Ref<Object> target(&hit.collider->object());
        // A handler may destroy the object or change its component list, so both the Ref and the
        // size are tested on each turn.
        for (size_t i = 0; target && i < target->components().size(); ++i) target->components()[i]->OnMouseDown();
    }
}

void PhysicsWorld::SyncBeforeStep() {
    // Dead entries go first because the loop below uses the collider without a check.
    std::erase_if(tracked_, [](const Tracked& t) { return !t.collider; });
    for (Tracked& t : tracked_) {
        // The remembered pose stays as it was, so a move made while disabled is noticed after
        // enabling.
        if (!scene_.IsEnabled(t.body)) continue;
        Transform& tr = t.collider->transform();
        Vector3 p = tr.position();
        Quaternion q = tr.rotation();
        // Exact comparison works because the remembered pose was read from a transform, not
        // computed.
        if (p == t.lastPosition && q == t.lastRotation) continue;
        // Moved by game code since the last step.
        if (t.motion == Motion::Kinematic) {
            // The scene derives a velocity from this move: 0.1 m within a 0.02 s step pushes
            // neighbours at 5 m/s. Other motions teleport instead.
            scene_.MoveKinematic(t.body, p, q);
        } else {
            scene_.SetPose(t.body, p, q);
        }
        t.lastPosition = p;
        t.lastRotation = q;
    }
}

void PhysicsWorld::SyncAfterStep() {
    for (Tracked& t : tracked_) {
        // Only dynamic bodies are written back; for the rest the transform is the source of the
        // pose.
        if (t.motion != Motion::Dynamic || !t.collider || !scene_.IsEnabled(t.body)) continue;
        Vector3 p = scene_.Position(t.body);
        Quaternion q = scene_.Rotation(t.body);
        t.collider->transform().SetPositionAndRotation(p, q);
        // Reads the pose back instead of storing p and q, since passing through a parent transform
        // can alter the last bits. The next SyncBeforeStep would otherwise see a move and teleport
        // the body.
        t.lastPosition = t.collider->transform().position();
        t.lastRotation = t.collider->transform().rotation();
    }
}

namespace {

// Every component of the collider's object, and of its rigid body's object when that is another.
void ForEachReceiver(Collider& c, const std::function<void(Component&)>& fn) {
    std::vector<Object*> targets{&c.object()};
    // A Rigidbody on the same object is skipped, or its components would be called twice.
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object()) targets.push_back(&rb->object());
    for (Object* o : targets) {
        Ref<Object> keep(o);
        // The callback may change the list or destroy the object, so keep is tested before o is
        // touched again.
        for (size_t i = 0; keep && i < o->components().size(); ++i) {
            Ref<Component> comp(o->components()[i].get());
            fn(*comp);
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver(const ContactEvent& e) {
    Ref<Collider> a(ColliderOf(e.handleA));
    Ref<Collider> b(ColliderOf(e.handleB));
    // Events are dropped for both sides when either collider is gone.
    if (!a || !b) return;
    auto trigger = [&](Ref<Collider>& self, Ref<Collider>& other, ContactEventType type) {
        if (!self || !other) return;
        ForEachReceiver(*self, [&](Component& comp) {
            // An earlier receiver may have destroyed the other collider.
            if (!other) return;
            switch (type) {
                case ContactEventType::TriggerEnter:
                    comp.OnTriggerEnter(*other);
                    break;
                case ContactEventType::TriggerStay:
                    comp.OnTriggerStay(*other);
                    break;
                case ContactEventType::TriggerExit:
                    comp.OnTriggerExit(*other);
                    break;
                default:
                    break;
            }
        });
    };
    auto collision = [&](Ref<Collider>& self, Ref<Collider>& other, bool enter, bool flip) {
        if (!self || !other) return;
        Collision c;
        c.collider = other.get();
        c.rigidbody = other->attachedRigidbody();
        // The event is stored from a's view, so b gets it negated. With a moving at (3, 0, 0) and
        // b at (1, 0, 0), a receives (2, 0, 0) and b receives (-2, 0, 0). Normals flip likewise,
        // so they point towards the receiver.
        c.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
        c.contacts = e.contacts;
        if (flip)
            for (ContactPoint& p : c.contacts) p.normal = -p.normal;
        ForEachReceiver(*self, [&](Component& comp) {
            if (enter) {
                comp.OnCollisionEnter(c);
            } else {
                comp.OnCollisionExit(c);
            }
        });
    };
    switch (e.type) {
        case ContactEventType::TriggerEnter:
        case ContactEventType::TriggerStay:
        case ContactEventType::TriggerExit:
            // Both sides are told, whichever of them is the trigger.
            trigger(a, b, e.type);
            trigger(b, a, e.type);
            break;
        case ContactEventType::CollisionEnter:
        case ContactEventType::CollisionExit:
            // Exit events carry no contact points, so receivers get an empty list then.
            collision(a, b, e.type == ContactEventType::CollisionEnter, false);
            collision(b, a, e.type == ContactEventType::CollisionEnter, true);
            break;
    }
}

namespace physics {

// On a miss `hit` is left untouched. A struck body that resolves to no collider also returns
// false, but with `hit` already filled in and its collider null.
bool Raycast(World& world, Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    PhysicsWorld& p = Physics(world);
    RayHit h;
    if (!p.scene().Raycast(origin, direction, maxDistance, h, layerMask)) return false;
    hit.collider = p.ColliderOf(h.userHandle);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return hit.collider != nullptr;
}

std::vector<RaycastHit> RaycastAll(World& world, Vector3 origin, Vector3 direction, float maxDistance,
                                   uint32_t layerMask) {
    PhysicsWorld& p = Physics(world);
    std::vector<RaycastHit> out;
    for (const RayHit& h : p.scene().RaycastAll(origin, direction, maxDistance, layerMask)) {
        RaycastHit r;
        r.collider = p.ColliderOf(h.userHandle);
        // Bodies without a live collider are left out; the rest keep the scene's order, which is
        // not by distance.
        if (!r.collider) continue;
        r.point = h.point;
        r.normal = h.normal;
        r.distance = h.distance;
        out.push_back(r);
    }
    return out;
}

// Works per body, so an object with several overlapping colliders contributes one entry for each.
static std::vector<Collider*> CollidersOf(PhysicsWorld& p, const std::vector<BodyId>& bodies) {
    std::vector<Collider*> out;
    for (BodyId b : bodies)
        if (Collider* c = p.ColliderOf(p.scene().UserHandle(b))) out.push_back(c);
    return out;
}

std::vector<Collider*> OverlapSphere(World& world, Vector3 center, float radius, uint32_t layerMask) {
    PhysicsWorld& p = Physics(world);
    return CollidersOf(p, p.scene().OverlapSphere(center, radius, layerMask));
}

std::vector<Collider*> OverlapBox(World& world, Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                  uint32_t layerMask) {
    PhysicsWorld& p = Physics(world);
    return CollidersOf(p, p.scene().OverlapBox(center, halfExtents, rotation, layerMask));
}

}  // namespace physics

void RegisterPhysicsComponents(TypeRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    // Collider is abstract and cannot be created itself; the concrete colliders name it as their
    // base in Reflect.
    registry.Register<Collider>("Collider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<TerrainCollider>("TerrainCollider");
    registry.Register<CharacterController>("CharacterController");
}

}  // namespace rq
