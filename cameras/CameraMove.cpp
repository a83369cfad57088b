/*
 * Circles a target with a camera described by yaw x, pitch y and a distance. While canDrag is set,
 * Update turns input into changes of these three values and holds the idle timer at its full time.
 * LateUpdate adds the idle turn and sets the pose from the same values through Place. StartUp
 * takes the first angles from the scene's pose and picks the player's car as target outside the
 * garage. DragCamera finds the orbit camera and passes the drag flag on to it.
 */
#include "cameras/CameraMove.h"

#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Camera.h"
#include "platform/physics/components/Rigidbody.h"

namespace rq {

namespace {
Quaternion Orbit(float pitch, float yaw) { return Quat::Euler(pitch, yaw, 0.f); }
}  // namespace

void CameraMove::Reflect(TypeInfo<CameraMove>& t) {
    t.Base<Behaviour>()
        .Field("target", &CameraMove::target)
        .Field("distance", &CameraMove::distance)
        .Field("cameraSpeed", &CameraMove::cameraSpeed)
        .Field("myCoolTimer", &CameraMove::myCoolTimer)
        .Field("xSpeed", &CameraMove::xSpeed)
        .Field("ySpeed", &CameraMove::ySpeed)
        .Field("pinchSpeed", &CameraMove::pinchSpeed)
        .Field("lastDist", &CameraMove::lastDist)
        .Field("curDist", &CameraMove::curDist)
        .Field("rotationSpeed", &CameraMove::rotationSpeed)
        .Field("yMinLimit", &CameraMove::yMinLimit)
        .Field("yMaxLimit", &CameraMove::yMaxLimit)
        .Field("minDistance", &CameraMove::minDistance)
        .Field("maxDistance", &CameraMove::maxDistance)
        .Field("x", &CameraMove::x)
        .Field("y", &CameraMove::y)
        .Field("canDrag", &CameraMove::canDrag)
        .Field("isGarage", &CameraMove::isGarage)
        .Field("newXValue", &CameraMove::newXValue)
        .Field("cam360", &CameraMove::cam360)
        .Field("yOffset", &CameraMove::yOffset);
}

// Takes off or adds one full turn at most before clamping. With limits 10 and 80, an angle of 370
// becomes 10, while 350 is not wrapped and ends at 80.
float CameraMove::ClampAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return Clamp(angle, min, max);
}

Ref<Transform> CameraMove::PlayerTransform() {
    Object* player = FindWithTag(world(), "Player");
    return player ? Ref<Transform>(&player->transform()) : Ref<Transform>();
}

void CameraMove::Start() { StartRoutine(StartUp()); }

// Needs a target; both callers check it first. The offset along -Z is turned by the rotation, so
// the camera stands behind the target on its own line of sight. With both angles 0 and distance 4
// it stands 4 units back on Z.
void CameraMove::Place(float pitchDeg, float yawDeg) {
    rotation = Orbit(pitchDeg, yawDeg);
    position = rotation * Vector3(0.f, 0.f, -distance) + target->position();
    transform().SetRotation(rotation);
    transform().SetPosition(position);
}

Routine CameraMove::StartUp() {
    Vector3 e = transform().eulerAngles();
    x = e.y;
    y = e.x;
    // A driving scene's orbit camera cannot point at a car that is spawned later: without a
    // target it starts on the player's car at once instead of staying wherever the file put it.
    if (!target && !isGarage) target = PlayerTransform();
    if (target) Place(y, x);
    // The orbit sets the rotation itself, so physics must not turn the body as well.
    if (Rigidbody* body = object().GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
    co_await Wait::Seconds(0.3);
    // This second lookup replaces any earlier target, even with an empty one when no player
    // exists; dragging and LateUpdate then leave the camera where it is.
    if (!isGarage) target = PlayerTransform();
    x = newXValue;
}

void CameraMove::Update() {
    World& w = world();
    myCoolTimer -= TimeOf(w).deltaTime;
    if (myCoolTimer < 0.f) rotationSpeed = 20.f;
    if (!canDrag) return;
    // Set before the target check, so a drag restarts the idle wait even with nothing to circle.
    myCoolTimer = 15.f;
    rotationSpeed = 0.f;
    if (!target || !object().GetComponent<Camera>()) return;
    if (cam360) cam360->SetActive(false);

    const Input& in = InputOf(w);
    // Scaled by the distance itself, so a wheel step changes it by the same proportion near and
    // far: an axis value of 0.1 takes 1.0 to 1.1.
    distance += in.GetAxis("Mouse ScrollWheel") * distance;
    distance = Clamp(distance, minDistance, maxDistance);

    const int touches = in.touchCount();
    if (touches == 1 && in.GetTouch(0).phase == TouchPhase::Moved) {
        touch = in.GetTouch(0);
        x += touch.deltaPosition.x * xSpeed * 0.02f;
        y -= touch.deltaPosition.y * ySpeed * 0.02f;
    } else if (touches == 0 && in.GetMouseButton(0) && !in.GetMouseButtonDown(0)) {
        // On a desktop the mouse held down stands for the finger; the press itself is no motion
        // (the pointer may have jumped there since the last frame).
        Vector2 d = in.mouseDelta();
        x += d.x * xSpeed * 0.02f;
        y -= d.y * ySpeed * 0.02f;
    }
    if (touches >= 2) {
        const Touch& a = in.GetTouch(0);
        const Touch& b = in.GetTouch(1);
        if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
            // The gap compared with the last stored one gives the direction of the zoom, and the
            // difference between the two finger motions gives its size. Motions of +3 and -3 along
            // one axis give 6; two fingers moving alike give 0.
            curDist = glm::length(a.position - b.position);
            const float d = glm::length(a.deltaPosition - b.deltaPosition);
            // Spreading the fingers moves the camera away, closing them brings it in.
            distance += (curDist > lastDist ? d : -d) * pinchSpeed / 10.f;
            lastDist = curDist;
        }
    }
    if (touches == 2) {
        x += in.GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= in.GetAxis("Mouse Y") * ySpeed * 0.02f;
    }
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    const Quaternion q = Orbit(y, x);
    const Vector3 goal = q * Vector3(0.f, 0.f, -distance) + target->position() + Vector3(0.f, yOffset, 0.f);
    const Vector3 current = transform().position();
    // cameraSpeed is a whole number, so the limited blend is either 0 or 1, and any setting from 1
    // up reaches the goal at once.
    const float blend = Clamp01(static_cast<float>(cameraSpeed));
    transform().SetPosition(current + (goal - current) * blend);
    transform().SetRotation(q);
}

void CameraMove::LateUpdate() {
    if (!target) return;
    // With rotationSpeed 20 and the default xSpeed of 175 this is 20 * 175 * 0.02 = 70 degrees per
    // second; at 0 the yaw stays put.
    x += rotationSpeed * (TimeOf(world()).deltaTime * xSpeed * 0.02f);
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    Place(y, x);
}

void DragCamera::Reflect(TypeInfo<DragCamera>& t) {
    t.Base<Behaviour>().Field("cm", &DragCamera::cm).Operation("EnableDrag", &DragCamera::EnableDrag);
}

void DragCamera::Start() { StartRoutine(FindCamera()); }

Routine DragCamera::FindCamera() {
    co_await Wait::EndOfFrame();
    // A camera linked beforehand wins over the lookup by name. If neither gives one, the component
    // disables itself and EnableDrag has no effect.
    if (!cm) {
        Object* orbit = FindByName(world(), "Camera-4-Orbit");
        cm = Ref<CameraMove>(orbit ? orbit->GetComponent<CameraMove>() : nullptr);
    }
    if (!cm) SetEnabled(false);
}

}  // namespace rq
