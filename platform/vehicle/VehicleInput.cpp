/*
 * Turns held keys, touch buttons or an AI target into one VehicleInput for a physics step. The
 * keyboard and touch mappers pass the axis values kept from their last step through shared ramp
 * helpers, so each Step call advances the ramps: two calls in one step would double their speed.
 * AiDrive keeps nothing between calls and works from its arguments alone.
 */
#include "platform/vehicle/VehicleInput.h"

#include <cmath>

namespace rq {

float TouchAxisStep(float value, bool held, float sensitivity, float gravity, float stepLength) {
    value += held ? stepLength * sensitivity : -stepLength * gravity;
    return Clamp01(value);
}

float TouchAxisStep2(float value, bool negativeHeld, bool positiveHeld, float sensitivity, float gravity,
                     float stepLength) {
    if (positiveHeld && !negativeHeld) {
        if (value < 0.f) value = 0.f;  // swapping sides starts from the middle, as a released button would
        return Clamp(value + stepLength * sensitivity, 0.f, 1.f);
    }
    if (negativeHeld && !positiveHeld) {
        if (value > 0.f) value = 0.f;
        return Clamp(value - stepLength * sensitivity, -1.f, 0.f);
    }
    // Neither side held, or both at once: the axis runs back to the middle without overshooting
    // it.
    return MoveTowards(value, 0.f, stepLength * gravity);
}

VehicleInput KeyboardDriving::Step(const DrivingKeys& keys, float stepLength) {
    // At 4 per second and a 0.02 s step the pedal gains 0.08 a step, so full throttle takes 13
    // steps.
    input_.throttle = TouchAxisStep(input_.throttle, keys.up, throttleRate, releaseRate, stepLength);
    input_.brake = TouchAxisStep(input_.brake, keys.down, throttleRate, releaseRate, stepLength);
    input_.steer = TouchAxisStep2(input_.steer, keys.left, keys.right, steerRate, steerReturnRate, stepLength);
    input_.handbrake = keys.handbrake ? 1.f : 0.f;
    input_.nitro = keys.nitro;
    return input_;
}

VehicleInput TouchDriving::Step(const TouchButtons& b, const VehicleSettings& s, float stepLength) {
    float sens = s.touchButtonSensitivity, grav = s.touchButtonGravity;
    input_.throttle = TouchAxisStep(input_.throttle, b.gas, sens, grav, stepLength);
    input_.brake = TouchAxisStep(input_.brake, b.brake, sens, grav, stepLength);
    input_.handbrake = TouchAxisStep(input_.handbrake, b.handbrake, sens, grav, stepLength);
    input_.steer = TouchAxisStep2(input_.steer, b.left, b.right, sens, grav, stepLength);
    input_.nitro = b.nitro;
    return input_;
}

VehicleInput AiDrive(const AiView& car, Vector3 target, float targetSpeedKmh) {
    VehicleInput in;
    Vector3 to = target - car.position;
    to.y = 0.f;
    float distance = glm::length(to);
    // Too close for a direction, and dividing by the distance could give NaN. The brake is let go
    // at 1 km/h because holding it at a standstill would engage reverse.
    if (distance < 1e-3f) {
        in.brake = car.speedKmh > 1.f ? 1.f : 0.f;
        return in;
    }
    to /= distance;
    float side = glm::dot(to, car.right);
    float ahead = glm::dot(to, car.forward);
    // Angle to the target; full lock from about 30 degrees off.
    float angle = std::atan2(side, ahead) * kRad2Deg;
    in.steer = Clamp(angle / 30.f, -1.f, 1.f);
    // Slow down for sharp corners and close to the target.
    float wanted = targetSpeedKmh * Clamp(1.f - std::fabs(angle) / 120.f, 0.3f, 1.f);
    // 5 km/h too slow gives half throttle. Up to 5 km/h too fast the car coasts, which keeps it
    // from flicking between pedals; beyond that braking starts at a quarter and is full at 20.
    float error = wanted - car.speedKmh;
    if (error > 0.f) {
        in.throttle = Clamp01(error / 10.f);
    } else if (error < -5.f) {
        in.brake = Clamp01(-error / 20.f);
    }
    return in;
}

}  // namespace rq
