/*
 * Moves a character between random goals without looking at the player. On every update Think
 * counts down to its next draw of goal and state, GroundChecking probes downward, and Update then
 * turns the character, picks its pose and hands one combined step to the controller. Gravity
 * changes fallvelocity only after the move, so it shows one frame later.
 */
#include "ai/Enemy.h"

#include "ai/Steering.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldRandom.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Animation.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/PhysicsWorld.h"

namespace rq {

void Enemy::Start() {
    if (!Myself) Myself = &transform();
    characterController = GetComponent<CharacterController>();
    if (auto* anim = Myself->object().GetComponent<Animation>()) anim->PlayQueued(IdlePose);
}

// The draw order is fixed (x, z, interval, state) so a seeded run repeats exactly.
void Enemy::Think() {
    // timethink starts at 0, so by default the first update draws at once. A draw of 100 is
    // counted down over the next 100 updates and the one after that draws again.
    if (timethink <= 0) {
        Random& random = RandomOf(world());
        float x = static_cast<float>(random.Range(-kGoalHalfRange, kGoalHalfRange));
        float z = static_cast<float>(random.Range(-kGoalHalfRange, kGoalHalfRange));
        targetPosition = Vector3{x, 0.f, z};
        timethink = random.Range(kThinkMinFrames, kThinkMaxFrames);
        // The upper end is exclusive: 0 runs, 1 idles.
        state = random.Range(0, 2);
    } else {
        --timethink;
    }
}

void Enemy::Update() {
    const float dt = TimeOf(world()).deltaTime;
    Think();
    isGrounded = GroundChecking();

    Transform& self = transform();
    const Vector3 here = self.position();
    Vector3 goal = targetPosition;
    goal.y = here.y;  // the goal direction stays horizontal
    Vector3 d = goal - here;
    d = steering::HasDirection(d) ? glm::normalize(d) : Vector3{0.f};

    self.SetRotation(steering::NlerpToward(self.rotation(), d, dt * kTurnRate));

    if (state == 0) {
        CrossFadeTo(RunPose);
        // With Slip 10 and dt 1/60 a sixth of the gap to d closes each frame; the clamp keeps a
        // long frame from overshooting.
        moveDirection += (d - moveDirection) * Clamp01(dt * Slip);
    } else {
        CrossFadeTo(IdlePose);
        moveDirection = Vector3{0.f};
    }

    // Has to follow both branches: the blend pulls y toward 0 and idling clears it, so the fall
    // speed is put back here. Speed scales it too.
    moveDirection.y = fallvelocity;
    if (characterController) characterController->Move(moveDirection * (Speed * dt));
    if (!isGrounded) fallvelocity += GravityMult * kGravity * dt;
}

// Without a collider the answer is false even if the controller reports ground, and Update then
// keeps adding gravity.
bool Enemy::GroundChecking() {
    auto* collider = GetComponent<Collider>();
    if (!collider) return false;
    if (characterController && characterController->isGrounded()) return true;
    // The ray starts inside the character's own collider: only other colliders are ground.
    const Vector3 from = collider->bounds().center;
    for (const RaycastHit& hit : physics::RaycastAll(world(), from, Vector3{0.f, -1.f, 0.f}, DistanceToGround + 0.1f))
        if (hit.collider && &hit.collider->object() != &object()) return true;
    return false;
}

// Myself may be another object's transform, so the animation is looked up there.
void Enemy::CrossFadeTo(const std::string& pose) {
    if (!Myself || pose.empty()) return;
    if (auto* anim = Myself->object().GetComponent<Animation>()) anim->CrossFade(pose, kPoseFade);
}

void Enemy::Reflect(TypeInfo<Enemy>& t) {
    t.Base<Behaviour>()
        .Field("GravityMult", &Enemy::GravityMult)
        .Field("Slip", &Enemy::Slip)
        .Field("fallvelocity", &Enemy::fallvelocity)
        .Field("moveDirection", &Enemy::moveDirection)
        .Field("Myself", &Enemy::Myself)
        .Field("Speed", &Enemy::Speed)
        .Field("footstepSound", &Enemy::footstepSound)
        .Field("targetPosition", &Enemy::targetPosition)
        .Field("timethink", &Enemy::timethink)
        .Field("RunPose", &Enemy::RunPose)
        .Field("IdlePose", &Enemy::IdlePose)
        .Field("state", &Enemy::state)
        .Field("characterController", &Enemy::characterController)
        .Field("DistanceToGround", &Enemy::DistanceToGround)
        .Field("isGrounded", &Enemy::isGrounded);
}

}  // namespace rq
