#pragma once
// Things that turn: an object easing toward a target, the garage pivot turned and zoomed with the
// mouse, constant spinners, a scrolling interface texture and the shadow projector that keeps
// pointing straight down under its vehicle.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class LookTarget : public Behaviour {
public:
    Ref<Transform> Target;
    float SmoothTime = 3.f;  // turning rate per second

    static void Reflect(TypeInfo<LookTarget>& t);

protected:
    void FixedUpdate() override;
};

// The turn toward `direction`, or `current` itself when there is no direction to face.
Quaternion TurnToward(const Quaternion& current, Vector3 direction, float t);

class Rotate : public Behaviour {
public:
    float speed = 1.f;
    Ref<Transform> camera;
    Vector3 previous{0.f};
    float differenceX = 0.f;
    float differenceZ = 0.f;
    float xEuler = 0.f;
    float yEuler = 0.f;
    float smoothY = 0.f;
    float smoothZ = 0.f;
    int i = 0;  // zoom step, 0..8

    static void Reflect(TypeInfo<Rotate>& t);

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // What the player did since the last physics step: each press and wheel notch is used once,
    // however many steps the frames have.
    int pendingNotches_ = 0;
    bool pendingPress_ = false;
    Vector2 pressPosition_{0.f};
};

class Rotator : public Behaviour {
public:
    Ref<Transform> target;
    Vector3 dir{0.f};
    float speed = 100.f;

    static void Reflect(TypeInfo<Rotator>& t);

protected:
    void Start() override;
    void Update() override;
};

class Parallax : public Behaviour {
public:
    float speed = 0.5f;
    float start = 0.f;
    Vector2 offset{0.f};

    static void Reflect(TypeInfo<Parallax>& t);

protected:
    void Update() override;
};

class ProjectorRotation : public Behaviour {
public:
    static void Reflect(TypeInfo<ProjectorRotation>& t) { t.Base<Behaviour>(); }

protected:
    void Update() override;
};

// A camera in the driver's seat of the player's car, for cars that bring no interior camera. For
// a car with one ("CameraIn" in its hierarchy) it gives up its tag and its camera, so the views
// switch the car's own.
class SeatCamera : public Behaviour {
public:
    Vector3 seat{-0.4f, 1.2f, 0.1f};  // in the car's own frame

    static void Reflect(TypeInfo<SeatCamera>& t);

protected:
    void LateUpdate() override;

private:
    Ref<Object> checkedCar_;
    bool carHasOwn_ = false;
};

}  // namespace rq
