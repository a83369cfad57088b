#pragma once
// A capsule moved only by Move(motion): it slides along what it hits, climbs steps up to `stepOffset`,
// stays on walkable slopes and reports ground contact. It is a body of the scene, so triggers see it.

#include "platform/physics/PhysicsScene.h"

namespace rq {

struct CharacterDesc {
    Vector3 center{0.f};  // capsule centre relative to the position
    float radius = 0.5f;
    float height = 2.f;  // total, caps included
    float stepOffset = 0.3f;
    float slopeLimit = 45.f;  // degrees; steeper surfaces are walls
    float skinWidth = 0.02f;  // gap kept to surfaces so the next sweep does not start inside them
    int layer = 0;
    uint32_t mask = kAllLayers;
    uint64_t userHandle = 0;
};

enum CharacterCollision : unsigned { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class KinematicCharacter {
public:
    KinematicCharacter(PhysicsScene& scene, Vector3 position, const CharacterDesc& desc = {});
    ~KinematicCharacter();
    KinematicCharacter(const KinematicCharacter&) = delete;
    KinematicCharacter& operator=(const KinematicCharacter&) = delete;

    // Moves by `motion` (metres, this step); returns the kCollided* flags of what was touched.
    unsigned Move(Vector3 motion);
    bool IsGrounded() const { return grounded_; }
    unsigned CollisionFlags() const { return flags_; }
    // What the last Move achieved, divided by its step length when the caller wants a speed.
    Vector3 LastMotion() const { return lastMotion_; }

    Vector3 Position() const { return position_; }
    void SetPosition(Vector3 position);  // teleports

    const CharacterDesc& Desc() const { return desc_; }
    void SetShape(Vector3 center, float radius, float height);
    void SetStepOffset(float stepOffset) { desc_.stepOffset = stepOffset; }
    void SetSlopeLimit(float degrees) { desc_.slopeLimit = degrees; }
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    BodyId Body() const { return body_; }
    Bounds WorldBounds() const { return scene_.WorldBounds(body_); }

private:
    struct Hit {
        bool hit = false;
        float fraction = 1.f;
        Vector3 normal{0.f};
    };
    Hit Sweep(Vector3 from, Vector3 motion) const;
    Vector3 Slide(Vector3 position, Vector3 motion, bool flattenWalls);
    void Classify(Vector3 normal);
    float MinGroundY() const;

    PhysicsScene& scene_;
    CharacterDesc desc_;
    BodyId body_;
    Vector3 position_;
    Vector3 lastMotion_{0.f};
    bool grounded_ = false;
    unsigned flags_ = kCollidedNone;
};

}  // namespace rq
