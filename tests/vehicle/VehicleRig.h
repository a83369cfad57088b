#pragma once
// A flat test ground (and optionally a ramp) with one car on it, stepped like the frame loop's fixed step.

#include <cmath>
#include <memory>

#include "platform/physics/PhysicsScene.h"
#include "platform/vehicle/RaycastCar.h"

namespace rq::test {

constexpr float kStep = 0.02f;

struct VehicleRig {
    PhysicsScene scene;
    std::unique_ptr<RaycastCar> car;

    explicit VehicleRig(Vector3 start = {0.f, 1.2f, 0.f}, Quaternion rotation = Quat::Identity()) {
        BodyDesc ground;
        ground.shape = ShapeDesc::Box({400.f, 2.f, 6000.f}, {0.f, -1.f, 2800.f});  // a long straight ahead
        ground.friction = 1.f;
        scene.CreateBody(ground);
        car = std::make_unique<RaycastCar>(scene, start, rotation);
    }

    // A ramp rising towards +Z at `degrees`, its foot at z = `footZ`, `length` metres long along the slope.
    void AddRamp(float degrees, float footZ, float length) {
        BodyDesc ramp;
        float a = degrees * kDeg2Rad;
        ramp.shape = ShapeDesc::Box({12.f, 2.f, length}, {0.f, -1.f, 0.f});
        ramp.rotation = Quat::Euler(-degrees, 0.f, 0.f);
        ramp.position = {0.f, 0.5f * length * std::sin(a), footZ + 0.5f * length * std::cos(a)};
        ramp.friction = 1.f;
        scene.CreateBody(ramp);
    }

    void Drive(const VehicleInput& input, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            car->SetInput(input);
            car->FixedUpdate(kStep);
            scene.Step(kStep);
        }
    }

    // Lets the suspension settle after the car is dropped on the ground.
    void Settle() { Drive(VehicleInput{}, 75); }

    float SpeedKmh() const { return car->State().speed; }
    float Tilt() const {  // degrees between the car's up and world up
        Vector3 up = car->Rotation() * Vec3::up;
        return std::acos(Clamp(up.y, -1.f, 1.f)) * kRad2Deg;
    }
};

}  // namespace rq::test
