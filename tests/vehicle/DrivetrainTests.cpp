/*
 * Tests the engine's torque curve and the automatic gearbox on their own, with no car or physics.
 * The engine turns revs into torque by reading a curve. The gearbox is fed a time step and engine
 * revs through Update, which decides on a shift and counts down its duration. During a shift the
 * target gear differs from the engaged one and no drive passes.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/Drivetrain.h"

namespace rq {
namespace {

TEST(EngineSpec, TorqueFollowsTheCurveAndHoldsFlatOutside) {
    EngineSpec e;
    e.torqueCurve = {{1000.f, 100.f}, {3000.f, 300.f}, {5000.f, 200.f}};
    struct Case {
        float rpm, torque;
    };
    // Between points the curve is linear: 4500 lies three quarters of the way from 3000 to 5000,
    // so the torque is 300 - 0.75 * 100 = 225.
    for (Case c : {Case{0.f, 100.f}, Case{1000.f, 100.f}, Case{2000.f, 200.f}, Case{3000.f, 300.f}, Case{4500.f, 225.f},
                   Case{9000.f, 200.f}}) {
        EXPECT_FLOAT_EQ(e.Torque(c.rpm), c.torque) << c.rpm;
    }
    // An empty curve gives no torque, so there must be no read of a first or last point.
    e.torqueCurve.clear();
    EXPECT_EQ(e.Torque(3000.f), 0.f);
}

TEST(EngineSpec, DefaultEngineIdlesAt800AndRedlinesAt7000) {
    EngineSpec e;
    EXPECT_FLOAT_EQ(e.idleRpm, 800.f);
    EXPECT_FLOAT_EQ(e.maxRpm, 7000.f);
    EXPECT_GT(e.Torque(4000.f), e.Torque(e.idleRpm));
}

TEST(AutomaticGearbox, RatiosCarryTheDirection) {
    AutomaticGearbox box;
    EXPECT_EQ(box.TopGear(), 6);
    EXPECT_LT(box.Ratio(-1), 0.f);
    EXPECT_EQ(box.Ratio(0), 0.f);
    // Forward ratios must fall strictly from gear to gear.
    for (int g = 1; g < box.TopGear(); ++g) EXPECT_GT(box.Ratio(g), box.Ratio(g + 1)) << g;
    box.Engage(0);
    EXPECT_EQ(box.DriveRatio(), 0.f);
}

TEST(AutomaticGearbox, ShiftTakesItsTimeWithoutDrive) {
    GearboxSpec gearbox;
    gearbox.shiftTime = 0.3f;
    AutomaticGearbox box(gearbox);
    box.Engage(1);
    box.Update(0.02f, gearbox.shiftUpRpm + 10.f);
    EXPECT_TRUE(box.Changing());
    EXPECT_EQ(box.Gear(), 1);
    EXPECT_EQ(box.TargetGear(), 2);
    EXPECT_EQ(box.DriveRatio(), 0.f);
    int steps = 0;
    // The cap keeps a shift that fails to finish from hanging the test.
    while (box.Changing() && steps < 100) {
        box.Update(0.02f, 5000.f);
        ++steps;
    }
    // The tolerance is just over one 0.02 s step.
    EXPECT_NEAR(float(steps) * 0.02f, 0.3f, 0.021f);
    EXPECT_EQ(box.Gear(), 2);
    EXPECT_GT(box.DriveRatio(), 0.f);
}

TEST(AutomaticGearbox, PicksGearsFromEngineSpeed) {
    AutomaticGearbox box;
    const GearboxSpec& s = box.Settings();
    struct Case {
        int gear;
        float rpm;
        int target;
    };
    const Case cases[] = {
        {1, s.shiftUpRpm + 1.f, 2},
        {3, s.shiftUpRpm - 1.f, 3},
        {6, 6900.f, 6},  // no seventh gear
        {3, s.shiftDownRpm - 1.f, 2},
        {1, 900.f, 1},  // first stays first
        {-1, 6900.f, -1},
        {0, 6900.f, 0},  // reverse and neutral hold
    };
    for (const Case& c : cases) {
        // Engage restarts from a settled gear, so a shift begun in one case does not leak into the
        // next.
        box.Engage(c.gear);
        box.Update(0.02f, c.rpm);
        EXPECT_EQ(box.TargetGear(), c.target) << "gear " << c.gear << " at " << c.rpm;
    }
}

}  // namespace
}  // namespace rq
