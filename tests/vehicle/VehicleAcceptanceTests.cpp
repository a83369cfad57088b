// The feel of the default SUV on flat ground and on a ramp, measured in simulated time.

#include <gtest/gtest.h>

#include "tests/vehicle/VehicleRig.h"

namespace rq {
namespace {

using test::kStep;
using test::VehicleRig;

// Full throttle with the wheel straight, the input shared by the tests below.
VehicleInput Full() {
    VehicleInput in;
    in.throttle = 1.f;
    return in;
}

TEST(SuvFeel, ReachesHundredInEightToTwelveSeconds) {
    VehicleRig rig;
    rig.Settle();
    int steps = 0;
    // At 0.02 s a step the accepted range is 400 to 600 steps. A car that does not reach 100 stops
    // at the cap of 1000, or 20 s, and fails the upper bound.
    while (rig.SpeedKmh() < 100.f && steps < 1000) {
        rig.Drive(Full());
        ++steps;
    }
    float seconds = float(steps) * kStep;
    EXPECT_GE(seconds, 8.f);
    EXPECT_LE(seconds, 12.f);
}

TEST(SuvFeel, TopsOutBetween160And200) {
    VehicleRig rig;
    rig.Settle();
    float top = 0.f;
    bool assisted = false;
    // The rig's ground runs about 5800 units ahead of the start. A minute at 200 km/h covers about
    // 3330 m, so the car does not run off the end.
    for (int i = 0; i < 3000; ++i) {  // a minute flat out
        rig.Drive(Full());
        top = std::max(top, rig.SpeedKmh());
        assisted |= rig.car->State().espActing || rig.car->State().absActing;
    }
    EXPECT_FALSE(assisted) << "the assists must stay out of a straight run";
    EXPECT_GE(top, 160.f);
    EXPECT_LE(top, 200.f);
    EXPECT_EQ(rig.car->State().wheelsOnGround, 4);
}

TEST(SuvFeel, StopsFromHundredInUnderSixtyMetres) {
    VehicleRig rig;
    rig.Settle();
    while (rig.SpeedKmh() < 100.f) rig.Drive(Full());
    Vector3 start = rig.car->Position();
    VehicleInput brake;
    brake.brake = 1.f;
    // Anti-lock braking may switch on and off during the stop, so one active step is enough.
    bool absActed = false;
    int steps = 0;
    while (rig.SpeedKmh() > 0.5f && steps < 500) {
        rig.Drive(brake);
        absActed |= rig.car->State().absActing;
        ++steps;
    }
    // Reaching the cap of 10 s means the car did not stop, and the distance alone might hide that.
    EXPECT_LT(steps, 500);
    EXPECT_LT(glm::distance(rig.car->Position(), start), 60.f);
    EXPECT_TRUE(absActed);
    EXPECT_LT(std::fabs(rig.car->Position().x), 1.f) << "pulled to one side under braking";
}

TEST(SuvFeel, StaysUprightThroughAFullLockTurnAtForty) {
    VehicleRig rig;
    rig.Settle();
    while (rig.SpeedKmh() < 40.f) rig.Drive(Full());
    float worstTilt = 0.f, leastForwardZ = 1.f;
    for (int i = 0; i < 400; ++i) {
        VehicleInput in;
        in.steer = 1.f;
        in.throttle = rig.SpeedKmh() < 40.f ? 0.6f : 0.f;  // hold about forty through the circle
        rig.Drive(in);
        worstTilt = std::max(worstTilt, rig.Tilt());
        // Forward z starts at 1 and nears -1 when the car faces back. Below -0.9 means it turned
        // through at least 154 degrees.
        leastForwardZ = std::min(leastForwardZ, rig.car->Forward().z);
        ASSERT_GE(rig.car->State().wheelsOnGround, 3) << "lifted two wheels at step " << i;
    }
    EXPECT_LT(worstTilt, 10.f);
    EXPECT_LT(leastForwardZ, -0.9f) << "did not come round";
}

TEST(SuvFeel, ClimbsATwentyDegreeSlopeFromRest) {
    VehicleRig rig({0.f, 1.2f, 0.f});
    rig.AddRamp(20.f, -5.f, 120.f);
    // Start on the ramp itself, held by the handbrake until the suspension has settled.
    float a = 20.f * kDeg2Rad;
    // Places the car 15 units up the slope from the foot at z = -5. With sin 20 = 0.342 and cos 20
    // = 0.940 that is z = 9.1 and a height of 5.1, plus 1 of clearance. The pitch of -20 matches
    // the ramp, so the wheels land together.
    rig.car->Reset({0.f, 15.f * std::sin(a) + 1.f, -5.f + 15.f * std::cos(a)}, Quat::Euler(-20.f, 0.f, 0.f));
    VehicleInput hold;
    hold.handbrake = 1.f;
    hold.brake = 0.f;
    rig.Drive(hold, 100);
    // Measured after the hold, so the drop onto the suspension is not counted in the climb.
    float startHeight = rig.car->Position().y;
    rig.Drive(Full(), 500);  // ten seconds
    // A rise of 15 takes about 44 units along a 20 degree slope, well within the ramp's length of
    // 120.
    EXPECT_GT(rig.car->Position().y - startHeight, 15.f);
    EXPECT_GT(rig.SpeedKmh(), 20.f);
}

}  // namespace
}  // namespace rq
