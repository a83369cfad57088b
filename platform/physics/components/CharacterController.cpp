/*
 * Drives a kinematic capsule from a component. Awake builds the character and hands its body to
 * PhysicsWorld as external, so normal collider registration and the per-step pose sync leave it
 * alone. Move is then the meeting point of transform and capsule: it takes over a placement made
 * by game code, moves, and writes the result back. SimpleMove layers a fall speed on top of Move.
 */
#include "platform/physics/components/CharacterController.h"

#include "platform/engine/Object.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldTime.h"
#include "platform/physics/components/PhysicsWorld.h"

namespace rq {

void CharacterController::Reflect(TypeInfo<CharacterController>& t) {
    t.Base<Collider>()
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth);
}

ShapeDesc CharacterController::Shape() const { return ShapeDesc::Capsule(radius, height, CapsuleAxis::Y, center); }

void CharacterController::Awake() {
    CharacterDesc d;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.stepOffset = stepOffset;
    d.slopeLimit = slopeLimit;
    d.skinWidth = skinWidth;
    d.layer = object().layer();
    d.userHandle = PhysicsWorld::HandleOf(*this);
    PhysicsWorld& p = Physics(world());
    character_ = std::make_unique<KinematicCharacter>(p.scene(), transform().position(), d);
    p.AttachExternal(*this, character_->Body());
}

void CharacterController::OnEnable() {
    if (!character_) return;
    // The object may have moved while disabled, so the capsule is placed before it rejoins the
    // world.
    character_->SetPosition(transform().position());
    character_->SetEnabled(true);
}

void CharacterController::OnDisable() {
    if (character_) character_->SetEnabled(false);
    // The overlaps it ended reach the other side now.
    if (auto* p = ServiceOf<PhysicsWorld>(world())) p->DeliverPending();
}

void CharacterController::OnDestroy() { character_.reset(); }

unsigned CharacterController::Move(Vector3 motion) {
    if (!character_ || !isActiveAndEnabled()) return 0;
    // Follow the object if game code placed it since the last move.
    if (glm::length(character_->Position() - transform().position()) > 1e-4f)
        character_->SetPosition(transform().position());
    unsigned flags = character_->Move(motion);
    transform().SetPosition(character_->Position());
    float dt = TimeOf(world()).deltaTime;
    // A zero frame time gives zero velocity instead of a division by zero.
    velocity_ = dt > 0.f ? character_->LastMotion() / dt : Vector3(0.f);
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = TimeOf(world()).deltaTime;
    fallSpeed_ = isGrounded() ? 0.f : fallSpeed_ + 9.81f * dt;
    // speed.y is ignored. On the ground the fall speed is 0, so the extra 0.01 m is the only
    // downward motion and keeps the capsule pressed to the floor.
    Move(Vector3(speed.x, 0.f, speed.z) * dt + Vector3(0.f, -fallSpeed_ * dt - 0.01f, 0.f));
    return isGrounded();
}

}  // namespace rq
