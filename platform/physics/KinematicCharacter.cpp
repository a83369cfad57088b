/*
 * Moves an upright capsule by sweeping it through the Bullet world and sliding along whatever it
 * meets. Move runs in a fixed order: rise, lift by the step offset, walk, then drop and look for
 * ground. Slide and Classify do the work of these phases, adding to flags_, which Move clears at
 * its start. The scene's body follows the computed position at the end, and the sweeps skip it so
 * the capsule never hits itself.
 */
#include "platform/physics/KinematicCharacter.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"

namespace rq {
namespace {

constexpr int kSlideIterations = 4;
// Shorter moves, under a hundredth of a millimetre, count as none. This also keeps the sweep from
// normalizing a zero direction.
constexpr float kMinMove = 1e-5f;

ShapeDesc CapsuleOf(const CharacterDesc& d) {
    // A capsule cannot be lower than its two caps: radius 0.5 with height 0.6 is built with height
    // 1.0.
    float radius = std::max(d.radius, 0.01f);
    return ShapeDesc::Capsule(radius, std::max(d.height, 2.f * radius), CapsuleAxis::Y, d.center);
}

// Solid bodies on the character's layers, except itself; surfaces facing away from the motion are ignored,
// so a sweep that starts touching a wall can still leave it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    const PhysicsBody* me;
    btVector3 direction;
    SweepCallback(const btCollisionObject* selfObject, btVector3 from, btVector3 to)
        : ClosestConvexResultCallback(from, to),
          self(selfObject),
          me(BodyFromObject(selfObject)),
          direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self) return false;
        const PhysicsBody* other = BodyFromObject(object);
        if (!other || other->isTrigger) return false;
        // Both sides have to accept the other's layer; one mask that leaves it out is enough to
        // let the character pass through.
        return ((1u << other->layer) & me->mask) && ((1u << me->layer) & other->mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Some shapes report the normal in the hit object's own space, so it is rotated into world
        // space before the comparison.
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Returning without calling the base class leaves the closest hit found so far unchanged.
        if (normal.dot(direction) >= 0.f) return 1.f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

}  // namespace

KinematicCharacter::KinematicCharacter(PhysicsScene& scene, Vector3 position, const CharacterDesc& desc)
    : scene_(scene), desc_(desc), position_(position) {
    BodyDesc body;
    body.shape = CapsuleOf(desc_);
    body.motion = Motion::Character;
    body.position = position;
    body.layer = desc.layer;
    body.mask = desc.mask;
    body.userHandle = desc.userHandle;
    body_ = scene_.CreateBody(body);
}

KinematicCharacter::~KinematicCharacter() { scene_.DestroyBody(body_); }

void KinematicCharacter::SetPosition(Vector3 position) {
    // No sweep is made, and the ground state and collision flags stay as the last Move left them.
    position_ = position;
    scene_.SetPose(body_, position_, Quat::Identity());
}

void KinematicCharacter::SetShape(Vector3 center, float radius, float height) {
    desc_.center = center;
    desc_.radius = radius;
    desc_.height = height;
    scene_.SetShape(body_, CapsuleOf(desc_));
}

void KinematicCharacter::SetEnabled(bool enabled) { scene_.SetEnabled(body_, enabled); }
bool KinematicCharacter::IsEnabled() const { return scene_.IsEnabled(body_); }

// The smallest upward part of a normal that still counts as ground: a limit of 45 degrees gives
// about 0.707, 0 gives 1 and 90 gives 0.
float KinematicCharacter::MinGroundY() const { return std::cos(Clamp(desc_.slopeLimit, 0.f, 90.f) * kDeg2Rad); }

KinematicCharacter::Hit KinematicCharacter::Sweep(Vector3 from, Vector3 motion) const {
    Hit h;
    btCollisionObject* self = scene_.BulletObject(body_);
    if (!self || glm::length(motion) < kMinMove) return h;
    auto* shape = static_cast<btConvexShape*>(self->getCollisionShape());
    // The position is not the capsule's middle, so the centre offset is added to both ends of the
    // sweep.
    btVector3 start = ToBt(from + desc_.center), end = ToBt(from + desc_.center + motion);
    SweepCallback cb(self, start, end);
    btTransform a(btQuaternion::getIdentity(), start), b(btQuaternion::getIdentity(), end);
    scene_.BulletWorld()->convexSweepTest(shape, a, b, cb);
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.fraction = cb.m_closestHitFraction;
    h.normal = glm::normalize(ToRq(cb.m_hitNormalWorld));
    return h;
}

void KinematicCharacter::Classify(Vector3 normal) {
    // With a 45 degree limit, a normal with y = 0.8 is ground, 0.3 is a side and -0.9 is a
    // ceiling. The small tolerance keeps slopes right at the limit walkable.
    if (normal.y >= MinGroundY() - 1e-4f)
        flags_ |= kCollidedBelow;
    else if (normal.y < -0.5f)
        flags_ |= kCollidedAbove;
    else
        flags_ |= kCollidedSides;
}

// Each round moves up to the first obstacle and turns the rest of the motion along its surface.
// Motion still left after the last round is dropped, which ends the back and forth in tight
// corners.
Vector3 KinematicCharacter::Slide(Vector3 position, Vector3 motion, bool flattenWalls) {
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = glm::length(motion);
        if (length < kMinMove) break;
        Hit hit = Sweep(position, motion);
        if (!hit.hit) {
            position += motion;
            break;
        }
        Vector3 dir = motion / length;
        // A hit at fraction 0.5 of a 0.2 move with skin 0.02 travels 0.08. Inside the skin the
        // result would be negative, so it stops at zero instead of backing off.
        float travel = std::max(0.f, hit.fraction * length - desc_.skinWidth);
        position += dir * travel;
        Classify(hit.normal);
        Vector3 n = hit.normal;
        // Walls must not lift a walking character; only the step logic climbs.
        if (flattenWalls && n.y < MinGroundY()) {
            n.y = 0.f;
            // A surface with almost no sideways part leaves nothing to normalize; using -dir then
            // cancels the remaining motion completely.
            float l = glm::length(n);
            n = l > 1e-4f ? n / l : -dir;
        }
        Vector3 remaining = dir * (length - travel);
        // Takes out the part that runs into the surface: (3, 0, -1) against normal (0, 0, 1)
        // leaves (3, 0, 0).
        motion = remaining - n * glm::dot(remaining, n);
    }
    return position;
}

unsigned KinematicCharacter::Move(Vector3 motion) {
    flags_ = kCollidedNone;
    if (!scene_.IsEnabled(body_)) return flags_;
    Vector3 start = position_;
    Vector3 pos = position_;
    Vector3 horizontal{motion.x, 0.f, motion.z};
    float vertical = motion.y;

    if (vertical > 0.f) pos = Slide(pos, Vector3{0.f, vertical, 0.f}, false);

    // Lift by the step offset before walking, then put the character down again afterwards.
    float lift = 0.f;
    if (glm::length(horizontal) > kMinMove && desc_.stepOffset > 0.f) {
        Hit up = Sweep(pos, Vector3{0.f, desc_.stepOffset, 0.f});
        // Under a low ceiling the lift shrinks to the free height less the skin.
        lift = up.hit ? std::max(0.f, up.fraction * desc_.stepOffset - desc_.skinWidth) : desc_.stepOffset;
        pos.y += lift;
    }
    pos = Slide(pos, horizontal, true);

    // The lift is paid back here: lift 0.3 with a vertical motion of -0.1 makes a drop of 0.4.
    float drop = lift + std::max(0.f, -vertical);
    bool wasGrounded = grounded_;
    grounded_ = false;
    if (drop > 0.f || vertical <= 0.f) {
        // Probe past the drop: a resting character stays grounded, and one that was walking on the ground
        // follows it down slopes and stairs by up to the step offset instead of hopping off each step.
        float probe = drop + (wasGrounded && vertical <= 0.f ? std::max(desc_.stepOffset, 2.f * desc_.skinWidth)
                                                             : 2.f * desc_.skinWidth);
        // With that drop of 0.4 and a step offset of 0.3, a character that was grounded probes 0.7
        // down; an airborne one with skin 0.02 probes 0.44.
        Hit down = Sweep(pos, Vector3{0.f, -probe, 0.f});
        if (down.hit) {
            float travel = std::clamp(down.fraction * probe - desc_.skinWidth, 0.f, probe);
            pos.y -= travel;
            Classify(down.normal);
            if (down.normal.y >= MinGroundY() - 1e-4f) {
                grounded_ = true;
            } else if (drop - travel > kMinMove) {
                // Too steep to stand on: slide down along it with what is left of the fall.
                Vector3 rest{0.f, -(drop - travel), 0.f};
                pos = Slide(pos, rest - down.normal * glm::dot(rest, down.normal), false);
            }
        } else {
            // Nothing was in reach, so only the real drop is applied, not the extra length of the
            // probe.
            pos.y -= drop;
        }
    }

    position_ = pos;
    lastMotion_ = pos - start;
    // The body is placed without another sweep, as the path was already cleared above.
    scene_.MoveKinematic(body_, position_, Quat::Identity());
    return flags_;
}

}  // namespace rq
