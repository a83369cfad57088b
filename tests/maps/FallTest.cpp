// A car falling off the world is fast, but only driving pays over-speed coins.
#include <gtest/gtest.h>

#include "tests/gameplay/DriveFixture.h"

using namespace rq;

TEST(OverSpeed, AFallingCarCountsNoCoins) {
    test::DriveOptions o;
    o.vehicleController = true;  // a real car, with nothing under it
    test::DriveScene d(o);
    World& w = d.w();
    w.RunFrames(240);  // four seconds of falling: well past the over-speed minimum
    EXPECT_GT(d.player->speed, 100.f);
    EXPECT_EQ(d.player->overSpeedCoins, 0);
    EXPECT_EQ(d.player->totalCoins, 0);
}
