#pragma once
// A character moved by Move(motion): slides along walls, climbs steps, keeps to walkable slopes
// and knows when it stands on the ground. Triggers see it like a collider with a rigid body.

#include <memory>

#include "platform/physics/KinematicCharacter.h"
#include "platform/physics/components/Colliders.h"

namespace rq {

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.f;
    float skinWidth = 0.02f;

    // Moves by `motion` metres now; returns the kCollided* flags of what it touched.
    unsigned Move(Vector3 motion);
    // Moves at `speed` metres per second for this frame with gravity, as walkers do.
    bool SimpleMove(Vector3 speed);
    bool isGrounded() const { return character_ && character_->IsGrounded(); }
    unsigned collisionFlags() const { return character_ ? character_->CollisionFlags() : 0u; }
    Vector3 velocity() const { return velocity_; }

    ShapeDesc Shape() const override;
    static void Reflect(TypeInfo<CharacterController>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<KinematicCharacter> character_;
    Vector3 velocity_{0.f};
    float fallSpeed_ = 0.f;
};

}  // namespace rq
