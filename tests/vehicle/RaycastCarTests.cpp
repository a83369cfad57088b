/*
 * Drives the whole car in the physics scene through VehicleRig and checks its responses to input.
 * Drive hands the input to the car, updates it and then steps the scene, at 0.02 s a step, so 50
 * steps make a second. Results are read from the car's State(), which returns a reference that
 * follows later steps. Most tests call Settle first, so the drop onto the suspension does not
 * disturb what they measure.
 */
#include <gtest/gtest.h>

#include "tests/vehicle/VehicleRig.h"

namespace rq {
namespace {

using test::VehicleRig;

// Builds an input with the throttle as its one pressed control.
VehicleInput Throttle(float t = 1.f) {
    VehicleInput in;
    in.throttle = t;
    return in;
}

TEST(RaycastCar, ParkedCarIdlesInNeutralAtRest) {
    VehicleRig rig;
    rig.Settle();
    const VehicleState& s = rig.car->State();
    EXPECT_EQ(s.wheelsOnGround, 4);
    EXPECT_LT(s.speed, 0.5f);
    EXPECT_NEAR(s.engineRpm, 800.f, 1.f);
    EXPECT_TRUE(s.neutralGear);
    EXPECT_EQ(s.currentGear, 0);
    EXPECT_LT(rig.Tilt(), 1.f);
}

// With control taken away, inputs are dropped before they reach the state, so throttle and
// steering read exactly zero even while the driver holds them. Enabling it again restores the
// response without a reset.
TEST(RaycastCar, DisableControllerStopsTheResponseToInput) {
    VehicleRig rig;
    rig.Settle();
    rig.car->DisableController();
    EXPECT_FALSE(rig.car->State().canControl);
    VehicleInput in = Throttle();
    in.steer = 1.f;
    rig.Drive(in, 100);
    EXPECT_LT(rig.SpeedKmh(), 0.5f);
    EXPECT_EQ(rig.car->State().throttleInput, 0.f);
    EXPECT_EQ(rig.car->State().steerAngle, 0.f);

    rig.car->EnableController();
    rig.Drive(Throttle(), 100);
    float moving = rig.SpeedKmh();
    EXPECT_GT(moving, 20.f);
    // Taken away while driving: the car only coasts from here.
    rig.car->DisableController();
    rig.Drive(Throttle(), 50);
    EXPECT_LT(rig.SpeedKmh(), moving);
}

TEST(RaycastCar, DisableEngineCutsDriveButKeepsBrakes) {
    VehicleRig rig;
    rig.Settle();
    rig.Drive(Throttle(), 150);
    float moving = rig.SpeedKmh();
    rig.car->DisableEngine();
    // Full throttle is still held here, so the loss of speed shows that the engine no longer
    // drives the car. The revs must also fall close to zero instead of resting at idle.
    rig.Drive(Throttle(), 50);
    EXPECT_LT(rig.SpeedKmh(), moving);
    EXPECT_FALSE(rig.car->State().engineRunning);
    EXPECT_LT(rig.car->State().engineRpm, 100.f);
    VehicleInput brake;
    brake.brake = 1.f;
    // Three seconds of braking must bring the car nearly to rest with the engine off, which also
    // keeps it from backing away under the held brake.
    rig.Drive(brake, 150);
    EXPECT_LT(rig.SpeedKmh(), 1.f);
    rig.car->StartEngine();
    rig.Drive(Throttle(), 50);
    EXPECT_GT(rig.SpeedKmh(), 5.f);
}

TEST(RaycastCar, ResetPutsTheCarAtRestInPlace) {
    VehicleRig rig;
    rig.Settle();
    VehicleInput in = Throttle();
    in.steer = 0.5f;
    rig.Drive(in, 200);
    ASSERT_GT(rig.SpeedKmh(), 30.f);
    Quaternion turned = Quat::Euler(0.f, 90.f, 0.f);
    rig.car->Reset({5.f, 1.f, 3.f}, turned);
    // Exact zeros are expected before another physics step runs: Reset itself clears linear and
    // angular motion. Leftover spin would otherwise turn the car again once it was placed.
    EXPECT_EQ(rig.car->Velocity(), Vec3::zero);
    EXPECT_EQ(rig.scene.AngularVelocity(rig.car->Chassis()), Vec3::zero);
    EXPECT_NEAR(glm::distance(rig.car->Position(), Vector3(5.f, 1.f, 3.f)), 0.f, 1e-4f);
    EXPECT_EQ(rig.car->State().currentGear, 0);
    // After settling, the position is compared loosely because the car drops from its placed
    // height onto its suspension.
    rig.Settle();
    EXPECT_LT(rig.SpeedKmh(), 0.5f);
    EXPECT_NEAR(rig.car->Position().x, 5.f, 0.05f);
    EXPECT_NEAR(rig.car->Forward().x, 1.f, 1e-3f);  // facing +X after a quarter turn
}

// The brake doubles as the reverse pedal once the car stands still. Ten seconds of it must select
// gear -1, move the car back more than 10 units and keep its speed within 2 km/h of the tuned
// reverse limit.
TEST(RaycastCar, BrakeAtAStandstillReversesWithinItsLimit) {
    VehicleRig rig;
    rig.Settle();
    VehicleInput in;
    in.brake = 1.f;
    rig.Drive(in, 500);
    const VehicleState& s = rig.car->State();
    EXPECT_EQ(s.currentGear, -1);
    EXPECT_EQ(s.direction, -1);
    EXPECT_LT(rig.car->Position().z, -10.f);
    EXPECT_LE(s.speed, rig.car->Tuning().maxReverseKmh + 2.f);
    // Throttle in reverse brakes first and then selects first gear.
    rig.Drive(Throttle(), 150);
    // s still refers to the live state, so these lines see the gear and direction after the
    // throttle was applied.
    EXPECT_EQ(s.currentGear, 1);
    EXPECT_EQ(s.direction, 1);
}

TEST(RaycastCar, GearsShiftUpWithAChangeFlagAndRevsStayBelowTheCut) {
    VehicleRig rig;
    rig.Settle();
    int highest = 0;
    bool sawChange = false;
    float maxRpm = 0.f;
    // Fifteen seconds at full throttle, driven one step at a time because a gear change is brief
    // and checking just the end would miss it.
    for (int i = 0; i < 750; ++i) {
        rig.Drive(Throttle());
        const VehicleState& s = rig.car->State();
        highest = std::max(highest, s.currentGear);
        sawChange |= s.changingGear;
        maxRpm = std::max(maxRpm, s.engineRpm);
    }
    EXPECT_GE(highest, 3);
    EXPECT_TRUE(sawChange);
    // The two bounds together show that the revs climb high before an upshift yet are held back at
    // the top.
    EXPECT_LE(maxRpm, 7250.f);
    EXPECT_GT(maxRpm, 6000.f);
}

TEST(RaycastCar, SteeringTurnsRightForPositiveInputAndLocksLessAtSpeed) {
    VehicleRig rig;
    rig.Settle();
    VehicleInput in;
    in.steer = 1.f;
    rig.Drive(in, 25);
    // Half a second is enough for the wheels to come within half a degree of the tuned maximum.
    // This value is the yardstick for the lock at speed.
    float standstillLock = rig.car->State().steerAngle;
    EXPECT_NEAR(standstillLock, rig.car->Tuning().maxSteerAngle, 0.5f);

    rig.car->Reset({0.f, 1.2f, 0.f}, Quat::Identity());
    rig.Settle();
    in = Throttle(0.6f);
    in.steer = 0.4f;
    rig.Drive(in, 150);
    EXPECT_GT(rig.car->Position().x, 1.f);  // turned towards +X, the right
    EXPECT_GT(rig.car->Forward().x, 0.2f);

    rig.car->Reset({0.f, 1.2f, 0.f}, Quat::Identity());
    rig.Settle();
    while (rig.SpeedKmh() < 120.f) rig.Drive(Throttle());
    in.steer = 1.f;
    in.throttle = 1.f;
    // At 120 km/h and above, full steering input for 0.3 s must still give less than half the
    // standstill lock, so the limit depends on speed and not just on the input.
    rig.Drive(in, 15);
    EXPECT_LT(rig.car->State().steerAngle, standstillLock * 0.5f);
}

// Burning and refilling are measured over two seconds each, hence the factor of 2 on the tuned
// rates per second. The refill goes on with the throttle held, as long as the nitro button is up.
TEST(RaycastCar, NitroBurnsWhileUsedAndRefillsSlowly) {
    VehicleRig rig;
    rig.Settle();
    const VehicleState& s = rig.car->State();
    EXPECT_EQ(s.nitro, 100.f);
    VehicleInput in = Throttle();
    in.nitro = true;
    rig.Drive(in, 100);  // 2 s
    EXPECT_TRUE(s.usingNitro);
    float afterBurn = s.nitro;
    EXPECT_NEAR(afterBurn, 100.f - 2.f * rig.car->Tuning().nitroUsePerSecond, 1.f);
    rig.Drive(Throttle(), 100);
    EXPECT_FALSE(s.usingNitro);
    EXPECT_NEAR(s.nitro, afterBurn + 2.f * rig.car->Tuning().nitroRefillPerSecond, 0.5f);
    // Burnt to empty, it stops.
    float lowest = 100.f;
    // Eight seconds with the button held. The lowest level must be exactly 0, so the bottle is
    // clamped and does not go negative.
    for (int i = 0; i < 400; ++i) {
        rig.Drive(in);
        lowest = std::min(lowest, s.nitro);
    }
    EXPECT_EQ(lowest, 0.f);
    // Refilling resumes while the button is still down, but burning does not. Without that lock
    // the nitro would flicker on and off with each small refill.
    EXPECT_FALSE(s.usingNitro) << "an empty bottle waits for the button to be released";
    EXPECT_GT(s.nitro, 0.f);
}

TEST(RaycastCar, TurboBoostBuildsUnderLoadUpToThirty) {
    VehicleRig rig;
    rig.Settle();
    const VehicleState& s = rig.car->State();
    EXPECT_EQ(s.turboBoost, 0.f);
    float top = 0.f;
    // Four seconds at full throttle. The peak is tracked because boost may dip on the way, and it
    // must reach 30 without passing it.
    for (int i = 0; i < 200; ++i) {
        rig.Drive(Throttle());
        top = std::max(top, s.turboBoost);
    }
    EXPECT_NEAR(top, 30.f, 1e-3f);
    EXPECT_TRUE(s.usingTurbo);
    // One second off the throttle lets the boost fall all the way to zero.
    rig.Drive(VehicleInput{}, 50);
    EXPECT_EQ(s.turboBoost, 0.f);
    EXPECT_FALSE(s.usingTurbo);
}

TEST(RaycastCar, LightsAndIndicators) {
    VehicleRig rig;
    RaycastCar& car = *rig.car;
    const VehicleState& s = car.State();
    struct Step {
        bool low, high;
    };
    // Repeated presses cycle from off to low beam, to low and high together, and back to off. The
    // reference s picks up each change without a physics step.
    for (Step want : {Step{true, false}, Step{true, true}, Step{false, false}}) {
        car.ToggleLights();
        EXPECT_EQ(s.lowBeamOn, want.low);
        EXPECT_EQ(s.highBeamOn, want.high);
    }
    DrivingKeys keys;
    keys.leftIndicatorPressed = true;
    car.ApplyLightKeys(keys);
    // 2 stands for left, 1 for right and 3 for both. Pressing the other side switches straight
    // over, and pressing the same side again turns it off.
    EXPECT_EQ(s.indicators, 2);
    keys = {};
    keys.rightIndicatorPressed = true;
    car.ApplyLightKeys(keys);
    EXPECT_EQ(s.indicators, 1);
    car.ApplyLightKeys(keys);
    EXPECT_EQ(s.indicators, 0);
    car.SetIndicators(3);
    EXPECT_EQ(s.indicators, 3);
    // A value outside the known states is ignored and the current one is kept.
    car.SetIndicators(7);
    EXPECT_EQ(s.indicators, 3);
    keys = {};
    keys.lightsPressed = true;
    // The cycle above ended with the lights off, so a key press that still got through would turn
    // the low beam on and show up here.
    car.DisableController();
    car.ApplyLightKeys(keys);
    EXPECT_FALSE(s.lowBeamOn);
}

}  // namespace
}  // namespace rq

namespace rq {
namespace {

// A handbrake turn at speed makes the tail step out: the handbrake is reported and stability control acts.
TEST(RaycastCar, HandbrakeTurnWakesStabilityControl) {
    test::VehicleRig rig;
    rig.Settle();
    while (rig.SpeedKmh() < 80.f) rig.Drive(Throttle());
    VehicleInput in;
    in.steer = 1.f;
    in.handbrake = 1.f;
    bool espActed = false;
    float speedBefore = rig.SpeedKmh();
    // The stability flag is gathered over 1.2 s, since it may be set for just a few steps of the
    // slide.
    for (int i = 0; i < 60; ++i) {
        rig.Drive(in);
        espActed |= rig.car->State().espActing;
    }
    EXPECT_EQ(rig.car->State().handbrakeInput, 1.f);
    EXPECT_TRUE(espActed);
    // The slide has to cost more than 10 km/h while the car stays within 15 degrees of upright.
    EXPECT_LT(rig.SpeedKmh(), speedBefore - 10.f);
    EXPECT_LT(rig.Tilt(), 15.f);
}

}  // namespace
}  // namespace rq
