#pragma once
// What a driver asks of the car in one physics step, and the mappers that fill it from keys, touch buttons
// or the AI. Mappers are pure or keep only their own axis state, so they are easy to test.

#include "platform/engine/Math.h"
#include "platform/vehicle/VehicleSettings.h"

namespace rq {

struct VehicleInput {
    float throttle = 0.f;   // 0..1
    float brake = 0.f;      // 0..1; held at a standstill it engages reverse and drives backwards
    float steer = 0.f;      // -1 full left .. 1 full right
    float handbrake = 0.f;  // 0..1
    bool nitro = false;
};

// One physics step of a touch-button axis: ramps up by `sensitivity` per second while held and falls by
// `gravity` per second otherwise, always scaled by the physics step length (not the frame time), in 0..1.
float TouchAxisStep(float value, bool held, float sensitivity, float gravity, float stepLength);

// The same rule for a two-sided axis (-1..1): each side ramps while held, and the axis falls back to zero.
float TouchAxisStep2(float value, bool negativeHeld, bool positiveHeld, float sensitivity, float gravity,
                     float stepLength);

// Keys of the driving layout, sampled by the caller this frame; "pressed" fields are this frame's presses.
struct DrivingKeys {
    bool up = false;                     // W or up arrow
    bool down = false;                   // S or down arrow
    bool left = false;                   // A or left arrow
    bool right = false;                  // D or right arrow
    bool handbrake = false;              // Space
    bool nitro = false;                  // Left Shift
    bool lightsPressed = false;          // L
    bool leftIndicatorPressed = false;   // Q
    bool rightIndicatorPressed = false;  // E
};

// Keyboard driving: pedals and steering follow the keys with short ramps so a tap is not a full jerk.
class KeyboardDriving {
public:
    float throttleRate = 4.f, releaseRate = 6.f, steerRate = 4.f, steerReturnRate = 6.f;
    VehicleInput Step(const DrivingKeys& keys, float stepLength);
    const VehicleInput& Current() const { return input_; }

private:
    VehicleInput input_;
};

// The on-screen buttons of the touch interface: gas, brake, left, right, handbrake, nitro.
struct TouchButtons {
    bool gas = false, brake = false, left = false, right = false, handbrake = false, nitro = false;
};

class TouchDriving {
public:
    VehicleInput Step(const TouchButtons& buttons, const VehicleSettings& settings, float stepLength);
    const VehicleInput& Current() const { return input_; }

private:
    VehicleInput input_;
};

// The pose and speed an AI driver sees of its own car.
struct AiView {
    Vector3 position{0.f};
    Vector3 forward{0.f, 0.f, 1.f};
    Vector3 right{1.f, 0.f, 0.f};
    float speedKmh = 0.f;
};

// Steers towards a target point and holds a target speed with throttle and brake.
VehicleInput AiDrive(const AiView& car, Vector3 target, float targetSpeedKmh);

}  // namespace rq
