/*
 * Works out engine torque and gear choice from numbers alone. Update either runs down a change or
 * picks the next gear from engine speed, and Shift starts the timed gap during which DriveRatio is
 * 0.
 */
#include "platform/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>

namespace rq {

float EngineSpec::Torque(float rpm) const {
    if (torqueCurve.empty()) return 0.f;
    if (rpm <= torqueCurve.front().rpm) return torqueCurve.front().torque;
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
        const TorquePoint& a = torqueCurve[i - 1];
        const TorquePoint& b = torqueCurve[i];
        if (rpm <= b.rpm) {
            // At 2000 rpm, halfway between 195 at 1500 and 230 at 2500, this gives 212.5. Two
            // points at the same rpm would divide by zero, so the later one is taken.
            float t = b.rpm > a.rpm ? (rpm - a.rpm) / (b.rpm - a.rpm) : 1.f;
            return a.torque + (b.torque - a.torque) * t;
        }
    }
    return torqueCurve.back().torque;
}

float AutomaticGearbox::Ratio(int gear) const {
    if (gear < 0) return -spec_.reverseRatio * spec_.finalDrive;
    if (gear == 0 || gear > TopGear()) return 0.f;
    return spec_.forwardRatios[size_t(gear - 1)] * spec_.finalDrive;
}

void AutomaticGearbox::Engage(int gear) {
    gear_ = target_ = std::clamp(gear, -1, TopGear());
    shiftLeft_ = 0.f;
}

void AutomaticGearbox::Shift(int gear) {
    gear = std::clamp(gear, -1, TopGear());
    if (Changing() || gear == gear_) return;
    target_ = gear;
    shiftLeft_ = spec_.shiftTime;
    // With no shift time, Changing stays false and Update would not finish the change, so the gear
    // switches here.
    if (shiftLeft_ <= 0.f) gear_ = target_;
}

void AutomaticGearbox::Update(float dt, float engineRpm) {
    if (Changing()) {
        shiftLeft_ -= dt;
        if (shiftLeft_ <= 0.f) {
            shiftLeft_ = 0.f;
            gear_ = target_;
        }
        return;
    }
    if (gear_ < 1) return;
    if (engineRpm > spec_.shiftUpRpm && gear_ < TopGear()) {
        Shift(gear_ + 1);
    } else if (engineRpm < spec_.shiftDownRpm && gear_ > 1) {
        // Only when the lower gear will not overrev right away.
        float lower = engineRpm * Ratio(gear_ - 1) / Ratio(gear_);
        if (lower < spec_.shiftUpRpm * 0.95f) Shift(gear_ - 1);
    }
}

}  // namespace rq
