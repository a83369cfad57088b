// A night level lights every car once: the player's, and one that arrives after the scene
// loaded; a player who then switches the lights off keeps them off.
#include <gtest/gtest.h>

#include "gameplay/levels/NightLights.h"
#include "tests/gameplay/DriveFixture.h"

namespace rq {
namespace {

using test::DriveScene;

struct NightScene {
    std::unique_ptr<DriveScene> s;

    NightScene() {
        test::DriveOptions o;
        o.vehicleController = true;
        s = std::make_unique<DriveScene>(
            o, [](DriveScene& d) { d.w().CreateObject("NightLights").AddComponent<NightLights>(); });
    }
    World& w() { return s->w(); }
    VehicleController& car() { return *s->car->GetComponent<VehicleController>(); }
};

TEST(NightLights, ThePlayersCarDrivesWithItsLowBeamsOn) {
    NightScene n;
    n.w().RunFrames(2);
    EXPECT_TRUE(n.car().lowBeamHeadLightsOn());
    EXPECT_FALSE(n.car().highBeamHeadLightsOn());
}

TEST(NightLights, LightsSwitchedOffByThePlayerStayOff) {
    NightScene n;
    n.w().RunFrames(2);
    n.car().ToggleLights();  // high beams
    n.car().ToggleLights();  // off
    n.w().RunFrames(30);
    EXPECT_FALSE(n.car().lowBeamHeadLightsOn());
}

TEST(NightLights, ACarArrivingLaterIsLitToo) {
    NightScene n;
    n.w().RunFrames(2);
    Object& late = n.w().CreateObject("RivalCar");
    late.AddComponent<BoxCollider>()->size = Vector3(1.9f, 0.8f, 4.6f);
    auto* rival = late.AddComponent<VehicleController>();
    n.w().RunFrames(3);
    EXPECT_TRUE(rival->lowBeamHeadLightsOn());
}

TEST(NightLights, ACarTakingTheDestroyedOnesPlaceIsLitToo) {
    NightScene n;
    n.w().RunFrames(2);
    for (int round = 0; round < 3; ++round) {  // a new car may well reuse the old one's memory
        Object& rival = n.w().CreateObject("RivalCar");
        rival.AddComponent<BoxCollider>()->size = Vector3(1.9f, 0.8f, 4.6f);
        auto* car = rival.AddComponent<VehicleController>();
        n.w().RunFrames(3);
        EXPECT_TRUE(car->lowBeamHeadLightsOn()) << "round " << round;
        n.w().Destroy(&rival);
        n.w().RunFrames(1);
    }
}

}  // namespace
}  // namespace rq
