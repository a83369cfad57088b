#pragma once
// A rigid body: the object's colliders move with physics. The body is the object's first
// non-trigger collider; mass, drag and constraints are read from here.

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace rq {

class Collider;

class Rigidbody : public Component {
public:
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second about each world axis
    void SetAngularVelocity(Vector3 radiansPerSecond);
    void SetIsKinematic(bool kinematic);
    // Freezes (or frees) turning about all three axes.
    void SetFreezeRotation(bool freeze);
    void AddForce(Vector3 force);
    void AddImpulse(Vector3 impulse);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    Vector3 position() const;
    void MovePosition(Vector3 p);
    // Applies field changes made by code (mass, drag, constraints) to the body.
    void Apply();

    static void Reflect(TypeInfo<Rigidbody>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BodyId Body() const;
};

}  // namespace rq
