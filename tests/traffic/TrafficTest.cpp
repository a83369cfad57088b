// Traffic: the pool's box test, and cars that follow their lanes, keep their distance, brake for
// the player and go on at junctions.
#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/traffic/BoundsExtension.h"
#include "platform/traffic/Traffic.h"

using namespace rq;

TEST(BoundsExtension, TestsTheTargetPointNearestTheTransform) {
    const Bounds bounds{Vector3(0.f), Vector3(10.f)};
    struct Case {
        const char* what;
        Vector3 position;
        Bounds target;
        bool contained;
    } cases[] = {
        {"inside the target: its own position counts", {5, 0, 0}, {{0, 0, 0}, {20, 20, 20}}, true},
        {"inside the target, outside the bounds", {15, 0, 0}, {{0, 0, 0}, {20, 20, 20}}, false},
        {"outside: the target's nearest corner is inside", {30, 0, 0}, {{6, 0, 0}, {3, 1, 1}}, true},
        {"outside: the nearest point is outside too", {30, 0, 0}, {{25, 0, 0}, {4, 1, 1}}, false},
    };
    World w;
    for (const Case& c : cases) {
        Object& o = w.CreateObject("t");
        o.transform().SetPosition(c.position);
        EXPECT_EQ(BoundsExtension::ContainBounds(o.transform(), bounds, c.target), c.contained) << c.what;
    }
}

namespace {
struct Road {
    World w;
    TrafficNetwork* net;
    Road() {
        RegisterTrafficComponents(w.types());
        net = w.CreateObject("Roads").AddComponent<TrafficNetwork>();
        // A 100 m lane north that ends at a junction with two ways on: east and west.
        net->lanes = {{{{0, 0, 0}, {0, 0, 100}}, 20.f},
                      {{{0, 0, 100}, {100, 0, 100}}, 20.f},
                      {{{1, 0, 101}, {-100, 0, 101}}, 20.f}};
    }
    TrafficCar* Car(int lane, float distance, float cruise = 10.f) {
        auto* car = w.CreateObject("Car").AddComponent<TrafficCar>();
        car->network = Ref<TrafficNetwork>(net);
        car->lane = lane;
        car->distance = distance;
        car->cruiseSpeed = cruise;
        return car;
    }
};
}  // namespace

TEST(Traffic, TheNetworkJoinsLanesAtJunctions) {
    Road r;
    EXPECT_FLOAT_EQ(r.net->Length(0), 100.f);
    EXPECT_EQ(r.net->WaysOn(0), (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.net->WaysOn(1).empty());
    Vector3 direction;
    EXPECT_EQ(r.net->PointAt(1, 25.f, &direction), Vector3(25, 0, 100));
    EXPECT_EQ(direction, Vector3(1, 0, 0));
    r.net->lanes.push_back({{{0, 0, 0}}, 10.f});
    EXPECT_NE(r.net->ContentProblem(), "");
}

TEST(Traffic, CarsCruiseKeepTheirDistanceBrakeForThePlayerAndGoOn) {
    struct Case {
        const char* what;
        float leaderAt;  // another car ahead on the lane, <0 none
        float playerAt;  // the player on the lane, <0 none
        float endsBefore;
        bool turned;
    } cases[] = {
        {"free road: on past the junction", -1.f, -1.f, 1e9f, true},
        {"a stopped car ahead: waits behind it", 40.f, -1.f, 40.f, false},
        {"the player ahead: stops short of it", -1.f, 50.f, 50.f, false},
    };
    for (const Case& c : cases) {
        Road r;
        TrafficCar* car = r.Car(0, 0.f);
        if (c.leaderAt >= 0.f) r.Car(0, c.leaderAt, 0.f);
        if (c.playerAt >= 0.f) {
            Object& player = r.w.CreateObject("Player");
            player.SetTag("Player");
            player.transform().SetPosition(Vector3(0.f, 0.f, c.playerAt));
        }
        r.w.RunFrames(60 * 20);  // 20 s
        if (c.turned) {
            EXPECT_NE(car->lane, 0) << c.what;
        } else {
            EXPECT_EQ(car->lane, 0) << c.what;
            EXPECT_LT(car->distance, c.endsBefore - 5.f) << c.what;
            EXPECT_GT(car->distance, c.endsBefore - 20.f) << c.what;
            EXPECT_NEAR(car->speed, 0.f, 0.01f) << c.what;
        }
        EXPECT_NEAR(car->transform().position().y, 0.f, 1e-4f) << c.what;
    }
}
