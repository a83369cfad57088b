/*
 * Small independent components that turn, scroll or place an object step by step. LookTarget eases
 * toward a target through TurnToward, and Rotate collects mouse input in Update and applies it in
 * FixedUpdate. Rotator, Parallax and ProjectorRotation work from the time or the hierarchy alone.
 * SeatCamera rides with the player's car and gives way when the car brings its own interior
 * camera, using the same "CameraIn" tag that the view panel looks up.
 */
#include "cameras/Rotators.h"

#include <cmath>

#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Graphics.h"

namespace rq {

Quaternion TurnToward(const Quaternion& current, Vector3 direction, float t) {
    // Facing a target that sits exactly on us has no answer; keep the orientation we have.
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length is caught as well, since NaN > 1e-6 is
    // false.
    if (!(len > 1e-6f) || !std::isfinite(len)) return current;
    const Quaternion goal = Quat::LookRotation(direction / len);
    // A fraction of 0 keeps the current rotation and 1 or more gives the goal. Normalising stops
    // rounding errors from piling up when the result is fed back in on the next step.
    return glm::normalize(glm::slerp(current, goal, Clamp01(t)));
}

void LookTarget::Reflect(TypeInfo<LookTarget>& t) {
    t.Base<Behaviour>().Field("Target", &LookTarget::Target).Field("SmoothTime", &LookTarget::SmoothTime);
}

void LookTarget::FixedUpdate() {
    if (!Target) return;
    const Vector3 direction = Target->position() - transform().position();
    transform().SetRotation(TurnToward(transform().rotation(), direction, SmoothTime * TimeOf(world()).deltaTime));
}

void Rotate::Reflect(TypeInfo<Rotate>& t) {
    t.Base<Behaviour>()
        .Field("speed", &Rotate::speed)
        .Field("camera", &Rotate::camera)
        .Field("previous", &Rotate::previous)
        .Field("differenceX", &Rotate::differenceX)
        .Field("differenceZ", &Rotate::differenceZ)
        .Field("xEuler", &Rotate::xEuler)
        .Field("yEuler", &Rotate::yEuler)
        .Field("smoothY", &Rotate::smoothY)
        .Field("smoothZ", &Rotate::smoothZ)
        .Field("i", &Rotate::i);
}

void Rotate::Start() {
    const Vector3 e = transform().eulerAngles();
    xEuler = e.x;
    yEuler = e.y;
    i = 0;
}

void Rotate::Update() {
    const Input& in = InputOf(world());
    // Wheel and press events last one frame, in which FixedUpdate may run several times or not at
    // all. They are stored here and used up there, so none is lost or counted twice.
    pendingNotches_ += static_cast<int>(std::lround(in.mouseScrollDelta()));
    if (in.GetMouseButtonDown(1)) {
        pendingPress_ = true;
        pressPosition_ = in.mousePosition();
    }
}

void Rotate::FixedUpdate() {
    const Input& in = InputOf(world());
    const float dt = TimeOf(world()).deltaTime;
    // Wheel zoom: one step of 0.25 along the pivot's right per notch, eight steps at most.
    const Vector3 right = transform().right();
    // Notches are used up even at the limit, so surplus scrolling is not saved. With i at 7 and
    // three positive notches, the first moves the camera to step 8 and the other two are dropped.
    for (; pendingNotches_ < 0; ++pendingNotches_) {
        if (i <= 0) continue;
        if (camera) camera->SetPosition(camera->position() + 0.25f * right);
        --i;
    }
    for (; pendingNotches_ > 0; --pendingNotches_) {
        if (i > 7) continue;
        if (camera) camera->SetPosition(camera->position() - 0.25f * right);
        ++i;
    }

    if (pendingPress_) {
        pendingPress_ = false;
        previous = Vector3(pressPosition_, 0.f);
        // Folds the finished drag into the base angles before clearing it, so the goal does not
        // jump. With yEuler 30 and differenceX 10 the goal is 40 both before and after the press.
        xEuler -= differenceZ;
        yEuler += differenceX;
        differenceX = 0.f;
        differenceZ = 0.f;
    }
    if (in.GetMouseButton(1)) {
        const Vector2 mouse = in.mousePosition();
        differenceX = (mouse.x - previous.x) / 5.f;
        differenceZ = (mouse.y - previous.y) / 5.f;
    }
    smoothY = Lerp(smoothY, yEuler + differenceX, dt * speed);
    smoothZ = Lerp(smoothZ, xEuler - differenceZ, dt * speed);
    // Only the shown angle is limited; smoothZ itself may run outside -10 to 40.
    transform().SetRotation(Quat::Euler(0.f, smoothY, Clamp(smoothZ, -10.f, 40.f)));
}

void Rotator::Reflect(TypeInfo<Rotator>& t) {
    t.Base<Behaviour>().Field("target", &Rotator::target).Field("dir", &Rotator::dir).Field("speed", &Rotator::speed);
}

void Rotator::Start() {
    if (!target) target = Ref<Transform>(&transform());
}

void Rotator::Update() {
    // dir is not normalised, so its length counts too: (0, 2, 0) at speed 10 turns 20 degrees per
    // second.
    if (target) target->Rotate(dir * speed * TimeOf(world()).deltaTime);
}

void Parallax::Reflect(TypeInfo<Parallax>& t) {
    t.Base<Behaviour>()
        .Field("speed", &Parallax::speed)
        .Field("start", &Parallax::start)
        .Field("offset", &Parallax::offset);
}

void Parallax::Update() {
    // Computed from the total time instead of being added up per frame, so it does not depend on
    // the frame rate: start 0.5 and speed 0.1 give 1.5 after 10 s. offset.y keeps its set value.
    offset.x = start + static_cast<float>(TimeOf(world()).time) * speed;
    if (Image* image = object().GetComponent<Image>()) image->EnsureMaterial().SetTextureOffset("_MainTex", offset);
}

void ProjectorRotation::Update() {
    // Only the root's yaw is taken over, so its pitch and roll do not tilt this object.
    const float yaw = transform().root()->eulerAngles().y;
    transform().SetEulerAngles(Vector3(90.f, yaw, 0.f));
}

void SeatCamera::Reflect(TypeInfo<SeatCamera>& t) { t.Base<Behaviour>().Field("seat", &SeatCamera::seat); }

void SeatCamera::LateUpdate() {
    Object* car = FindWithTag(world(), "Player");
    if (!car) return;
    // The car's cameras are searched once per car, and the answer is kept until another car takes
    // its place.
    if (checkedCar_.get() != car) {
        checkedCar_ = Ref<Object>(car);
        carHasOwn_ = false;
        for (Camera* cam : car->GetComponentsInChildren<Camera>(true))
            if (cam->object().tag() == "CameraIn") carHasOwn_ = true;
        if (carHasOwn_) {
            if (Camera* own = object().GetComponent<Camera>()) own->SetEnabled(false);
            // Without the tag, the view panel's interior view no longer finds this camera and
            // cannot switch it back on. In the other branch the tag lets the panel find it.
            object().SetTag("Untagged");
        } else {
            object().SetTag("CameraIn");
        }
    }
    if (carHasOwn_) return;
    const Transform& c = car->transform();
    // seat is measured along the car's own axes, so the offset tips over with the car: (0, 1, 0)
    // is one unit toward its roof, not toward the sky.
    transform().SetPositionAndRotation(c.position() + c.rotation() * seat, c.rotation());
}

}  // namespace rq
