/*
 * Tests the ways a driver's wishes become a VehicleInput, without a car. Touch buttons and keys
 * are on or off, so ramps carried from step to step turn them into smooth axes: sensitivity sets
 * the rise, gravity the fall, both per second. AiDrive instead works out steering and pedals from
 * the car's view, a target point and a wanted speed.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/VehicleInput.h"

namespace rq {
namespace {

TEST(TouchAxis, RampsBySensitivityAndFallsByGravityPerStepLength) {
    // Sensitivity 5 with a 0.02 s step: full after ten steps, however long the frames are.
    float v = 0.f;
    for (int i = 0; i < 9; ++i) v = TouchAxisStep(v, true, 5.f, 2.f, 0.02f);
    EXPECT_NEAR(v, 0.9f, 1e-5f);
    v = TouchAxisStep(v, true, 5.f, 2.f, 0.02f);
    EXPECT_NEAR(v, 1.f, 1e-5f);
    // A full axis that is still held stays at exactly 1.
    EXPECT_EQ(TouchAxisStep(v, true, 5.f, 2.f, 0.02f), 1.f);
    v = TouchAxisStep(v, false, 5.f, 2.f, 0.02f);
    // Release takes off 2 * 0.02 = 0.04 a step. From 0.01 that would go below zero, so the value
    // stops at 0.
    EXPECT_NEAR(v, 0.96f, 1e-5f);
    EXPECT_EQ(TouchAxisStep(0.01f, false, 5.f, 2.f, 0.02f), 0.f);
}

TEST(TouchAxis, TwoSidedAxisRampsEachWayAndReturnsToCentre) {
    float v = 0.f;
    // Five steps of 5 * 0.02 = 0.1 give 0.5. The first flag pulls towards negative, the second
    // towards positive.
    for (int i = 0; i < 5; ++i) v = TouchAxisStep2(v, false, true, 5.f, 10.f, 0.02f);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    v = TouchAxisStep2(v, true, false, 5.f, 10.f, 0.02f);  // switching sides starts from the centre
    // From 0.5 the other side gives -0.1 and not 0.4, so the old side does not delay the response.
    EXPECT_NEAR(v, -0.1f, 1e-5f);
    v = TouchAxisStep2(v, false, false, 5.f, 10.f, 0.02f);
    EXPECT_NEAR(v, 0.f, 1e-5f);
    // Both held counts as none: gravity takes 10 * 0.02 = 0.2 from 0.5.
    EXPECT_NEAR(TouchAxisStep2(0.5f, true, true, 5.f, 10.f, 0.02f), 0.3f, 1e-5f);  // both held: released
}

TEST(TouchDriving, UsesTheSettingsRates) {
    VehicleSettings settings;
    settings.touchButtonSensitivity = 10.f;
    settings.touchButtonGravity = 1.f;
    TouchDriving touch;
    TouchButtons held;
    held.gas = held.right = true;
    // The rates differ from those above, so the result shows that the settings are used: 10 * 0.02
    // = 0.2 up, then 1 * 0.02 = 0.02 down to 0.18.
    VehicleInput in = touch.Step(held, settings, 0.02f);
    EXPECT_NEAR(in.throttle, 0.2f, 1e-5f);
    EXPECT_NEAR(in.steer, 0.2f, 1e-5f);
    in = touch.Step(TouchButtons{}, settings, 0.02f);
    EXPECT_NEAR(in.throttle, 0.18f, 1e-5f);
    EXPECT_EQ(in.brake, 0.f);
}

TEST(KeyboardDriving, KeysMapToPedalsSteeringHandbrakeAndNitro) {
    KeyboardDriving keyboard;
    DrivingKeys keys;
    keys.up = keys.left = keys.handbrake = keys.nitro = true;
    VehicleInput in{};
    // 0.4 s is long enough for the axes to reach their ends, so exact values are expected. Left is
    // negative.
    for (int i = 0; i < 20; ++i) in = keyboard.Step(keys, 0.02f);
    EXPECT_EQ(in.throttle, 1.f);
    EXPECT_EQ(in.steer, -1.f);
    EXPECT_EQ(in.handbrake, 1.f);
    EXPECT_TRUE(in.nitro);
    EXPECT_EQ(in.brake, 0.f);
    for (int i = 0; i < 20; ++i) in = keyboard.Step(DrivingKeys{}, 0.02f);
    EXPECT_EQ(in.throttle, 0.f);
    EXPECT_EQ(in.steer, 0.f);
    EXPECT_FALSE(in.nitro);
}

TEST(AiDrive, SteersTowardsTheTargetAndHoldsItsSpeed) {
    AiView car;  // at the origin facing +Z
    struct Case {
        Vector3 target;
        float speed, wantSpeed;
        float steerSign;
        bool throttle, brake;
    };
    // Targets straight ahead, 45 degrees right and 45 degrees left, all below the wanted speed,
    // then one ahead while 40 km/h too fast, where the brake replaces the throttle.
    const Case cases[] = {
        {{0.f, 0.f, 50.f}, 20.f, 60.f, 0.f, true, false},
        {{30.f, 0.f, 30.f}, 20.f, 60.f, 1.f, true, false},
        {{-30.f, 0.f, 30.f}, 20.f, 60.f, -1.f, true, false},
        {{0.f, 0.f, 50.f}, 100.f, 60.f, 0.f, false, true},
    };
    for (const Case& c : cases) {
        car.speedKmh = c.speed;
        VehicleInput in = AiDrive(car, c.target, c.wantSpeed);
        if (c.steerSign == 0.f)
            EXPECT_NEAR(in.steer, 0.f, 1e-5f);
        else
            EXPECT_GT(in.steer * c.steerSign, 0.5f);
        EXPECT_EQ(in.throttle > 0.f, c.throttle);
        EXPECT_EQ(in.brake > 0.f, c.brake);
    }
}

}  // namespace
}  // namespace rq
