/*
 * Moves a rig after the object tagged "Player" and keeps the rig's first child, the camera, where
 * it can see that object. Each Update looks the target up again, closes part of the gap in
 * position and in heading, and places the child last, because its wanted spot is worked out from
 * the rig's new pose. ClearView shortens that spot with ray casts and uses IsTargetPart to ignore
 * the car's own colliders. Without a child found in Start, only the rig moves.
 */
#include "cameras/CameraController.h"

#include <cmath>

#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldTime.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"

namespace rq {

namespace {

// The heading of a direction on the ground, in degrees about +Y (0 along +Z).
float YawOf(Vector3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// Signed shortest turn between two headings, within [-180, 180]. From 350 to 10 the raw difference
// is -340, which becomes +20, so the rig does not swing almost a full circle the other way.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

}  // namespace

void CameraController::Reflect(TypeInfo<CameraController>& t) {
    t.Base<Behaviour>()
        .Field("Target", &CameraController::Target)
        .Field("FollowIntensity", &CameraController::FollowIntensity)
        .Field("TurnIntensity", &CameraController::TurnIntensity)
        .Field("pivotHeight", &CameraController::pivotHeight)
        .Field("clearance", &CameraController::clearance)
        .Field("cameraOffset", &CameraController::cameraOffset);
}

void CameraController::Start() {
    if (transform().childCount() > 0) {
        camera_ = transform().GetChild(0);
        if (cameraOffset == Vector3(0.f)) cameraOffset = camera_->localPosition();
    }
}

bool CameraController::IsTargetPart(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == Target.get()) return true;
    return false;
}

Vector3 CameraController::ClearView(Vector3 pivot, Vector3 wanted) const {
    if (!ServiceOf<PhysicsWorld>(world())) return wanted;
    Vector3 to = wanted - pivot;
    const float length = glm::length(to);
    // Too short to give a direction; dividing by this length would blow up.
    if (length < 1e-3f) return wanted;
    const Vector3 dir = to / length;
    // The ray runs past the wanted spot by the clearance, so a wall just behind the camera counts
    // too. With length 6 and clearance 0.35, a wall at 6.2 puts the camera at 5.85, while no hit
    // leaves it at 6.
    float nearest = length + clearance;
    for (const RaycastHit& hit : physics::RaycastAll(world(), pivot, dir, length + clearance)) {
        if (!hit.collider || hit.collider->isTrigger || IsTargetPart(hit.collider->transform())) continue;
        nearest = std::min(nearest, hit.distance);
    }
    // The lower bound of 0 stops the camera at the pivot when an obstacle is nearer than the
    // clearance.
    Vector3 at = pivot + dir * std::max(std::min(length, nearest - clearance), 0.f);
    // A slope under the camera's place that the ray from the car did not cross.
    const float reach = 3.f;
    for (const RaycastHit& hit : physics::RaycastAll(world(), at + Vec3::up * reach, -Vec3::up, reach + clearance)) {
        if (!hit.collider || hit.collider->isTrigger || IsTargetPart(hit.collider->transform())) continue;
        at.y = std::max(at.y, hit.point.y + clearance);
    }
    return at;
}

void CameraController::Update() {
    Object* player = FindWithTag(world(), "Player");
    Target = player ? Ref<Transform>(&player->transform()) : Ref<Transform>();
    if (!Target) return;
    const float dt = TimeOf(world()).deltaTime;
    if (dt <= 0.f) return;  // a frozen game freezes the rig
    // Limited to 1 so that a long frame lands on the target instead of passing it: rate 3 with 0.5
    // s would give 1.5.
    const float follow = Clamp01(FollowIntensity * dt);
    const Vector3 current = transform().position();
    transform().SetPosition(current + (Target->position() - current) * follow);

    // Turn toward the car's heading on the ground; a car on its nose or roof keeps the last one.
    Vector3 forward = Target->forward();
    forward.y = 0.f;
    if (glm::length(forward) > 0.2f) {
        const float yaw = YawOf(transform().forward());
        const float wanted = YawOf(forward);
        const float turned = yaw + DeltaAngle(yaw, wanted) * Clamp01(TurnIntensity * dt);
        transform().SetRotation(glm::angleAxis(glm::radians(turned), Vec3::up));
    }

    if (camera_ && camera_->parent() == &transform()) {
        const Vector3 pivot = transform().position() + Vec3::up * pivotHeight;
        const Vector3 wanted = transform().TransformPoint(cameraOffset);
        camera_->SetPosition(ClearView(pivot, wanted));
    }
}

void RegisterCameraComponents(TypeRegistry& registry) { registry.Register<CameraController>("CameraController"); }

}  // namespace rq
