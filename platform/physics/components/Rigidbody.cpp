/*
 * Forwards motion state and commands from a component to the physics body behind one of its
 * object's colliders. No body id is kept here: Body() looks it up on each call, so while there is
 * none the commands skip the scene and the getters return zero or false. Enabling the component
 * has PhysicsWorld rebuild the object's bodies, and so does disabling it while the object stays
 * active. The setting fields are plain values, so code that changes them directly calls Apply() to
 * push them to an existing body.
 */
#include "platform/physics/components/Rigidbody.h"

#include "platform/engine/Object.h"
#include "platform/engine/WorldServices.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"

namespace rq {

void Rigidbody::Reflect(TypeInfo<Rigidbody>& t) {
    t.Base<Component>()
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .Operation("Sleep", &Rigidbody::Sleep)
        .Operation("WakeUp", &Rigidbody::WakeUp);
}

// Takes the first collider, in GetComponents order, whose body is valid in the scene and dynamic
// or kinematic. It asks ServiceOf rather than Physics(), which would create the world's physics
// just to answer a query.
BodyId Rigidbody::Body() const {
    PhysicsWorld* p = worldPtr() ? ServiceOf<PhysicsWorld>(world()) : nullptr;
    if (!p) return {};
    for (Collider* c : object().GetComponents<Collider>()) {
        BodyId b = c->body();
        if (!b || !p->scene().IsValid(b)) continue;
        Motion m = p->scene().MotionOf(b);
        if (m == Motion::Dynamic || m == Motion::Kinematic) return b;
    }
    return {};
}

// The colliders of the object change motion when a rigid body comes or goes.
void Rigidbody::OnEnable() { Physics(world()).RebuildObject(object()); }
void Rigidbody::OnDisable() {
    // A removed rigid body leaves static colliders behind; a deactivated object takes its colliders along.
    if (object().activeInHierarchy()) Physics(world()).RebuildObject(object());
}

Vector3 Rigidbody::velocity() const {
    // A non-empty id means Body() found the service, so it is dereferenced below without another
    // null test.
    BodyId b = Body();
    return b ? ServiceOf<PhysicsWorld>(world())->scene().Velocity(b) : Vector3(0.f);
}
void Rigidbody::SetVelocity(Vector3 v) {
    if (BodyId b = Body()) Physics(world()).scene().SetVelocity(b, v);
}
Vector3 Rigidbody::angularVelocity() const {
    BodyId b = Body();
    return b ? ServiceOf<PhysicsWorld>(world())->scene().AngularVelocity(b) : Vector3(0.f);
}
void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (BodyId b = Body()) Physics(world()).scene().SetAngularVelocity(b, w);
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    // Stored even when there is no body, so a later Apply() still carries it.
    isKinematic = kinematic;
    if (BodyId b = Body()) Physics(world()).scene().SetKinematic(b, kinematic);
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotationX = freezeRotationY = freezeRotationZ = freeze;
    // Apply() pushes every setting, so pending changes to mass or drag go out with the freeze
    // flags.
    Apply();
}
void Rigidbody::AddForce(Vector3 f) {
    if (BodyId b = Body()) Physics(world()).scene().AddForce(b, f);
}
void Rigidbody::AddImpulse(Vector3 i) {
    if (BodyId b = Body()) Physics(world()).scene().AddImpulse(b, i);
}
bool Rigidbody::IsSleeping() const {
    BodyId b = Body();
    return b && ServiceOf<PhysicsWorld>(world())->scene().IsSleeping(b);
}
void Rigidbody::Sleep() {
    if (BodyId b = Body()) Physics(world()).scene().Sleep(b);
}
void Rigidbody::WakeUp() {
    if (BodyId b = Body()) Physics(world()).scene().WakeUp(b);
}
Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::MovePosition(Vector3 p) {
    // The transform moves even without a body; the body then gets the new position with the
    // unchanged rotation.
    transform().SetPosition(p);
    if (BodyId b = Body()) Physics(world()).scene().MoveKinematic(b, p, transform().rotation());
}

void Rigidbody::Apply() {
    BodyId b = Body();
    if (!b) return;
    PhysicsScene& s = Physics(world()).scene();
    s.SetMass(b, mass);
    s.SetDrag(b, drag);
    s.SetAngularDrag(b, angularDrag);
    s.SetUseGravity(b, useGravity);
    s.SetKinematic(b, isKinematic);
    s.SetFreezeRotation(b, freezeRotationX, freezeRotationY, freezeRotationZ);
}

}  // namespace rq
