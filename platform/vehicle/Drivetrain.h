#pragma once
// Engine and automatic gearbox of a car, free of physics so the rules can be checked on their own.

#include <vector>

namespace rq {

struct TorquePoint {
    float rpm = 0.f;
    float torque = 0.f;  // N·m at full throttle
};

struct EngineSpec {
    float idleRpm = 800.f;
    float maxRpm = 7000.f;     // fuel is cut from here
    float launchRpm = 3000.f;  // the clutch lets the engine rev this high at full throttle from a standstill
    std::vector<TorquePoint> torqueCurve{{800.f, 150.f},  {1500.f, 195.f}, {2500.f, 230.f}, {3500.f, 250.f},
                                         {4500.f, 250.f}, {5500.f, 235.f}, {6500.f, 205.f}, {7000.f, 180.f}};
    // Full-throttle torque at `rpm`, linear between the points and held flat outside them.
    float Torque(float rpm) const;
};

struct GearboxSpec {
    std::vector<float> forwardRatios{4.3f, 2.4f, 1.55f, 1.12f, 0.9f, 0.75f};
    float reverseRatio = 3.4f;
    float finalDrive = 4.1f;
    float efficiency = 0.9f;
    float shiftUpRpm = 6300.f;
    float shiftDownRpm = 2600.f;
    float shiftTime = 0.35f;  // seconds without drive while a gear changes
};

// Gears: -1 reverse, 0 neutral, 1..n forward. While a change runs, no gear drives the wheels.
class AutomaticGearbox {
public:
    explicit AutomaticGearbox(const GearboxSpec& settings = {}) : spec_(settings) {}

    int Gear() const { return gear_; }
    int TargetGear() const { return target_; }
    bool Changing() const { return shiftLeft_ > 0.f; }
    int TopGear() const { return int(spec_.forwardRatios.size()); }
    // Total ratio from engine to wheels for `gear`, with the sign of the driving direction.
    float Ratio(int gear) const;
    // Ratio of the engaged gear; zero in neutral and while changing.
    float DriveRatio() const { return Changing() ? 0.f : Ratio(gear_); }
    const GearboxSpec& Settings() const { return spec_; }

    // Engages at once, without a change in progress (start, reset, direction changes at a standstill).
    void Engage(int gear);
    // Starts a timed change unless one is running.
    void Shift(int gear);
    // Runs a change in progress and picks up- and downshifts of the forward gears from the engine speed.
    void Update(float dt, float engineRpm);

private:
    GearboxSpec spec_;
    int gear_ = 0;
    int target_ = 0;
    float shiftLeft_ = 0.f;
};

}  // namespace rq
