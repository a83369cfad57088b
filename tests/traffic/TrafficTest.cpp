// Traffic: the pool's box test, and cars that follow their lanes, keep their distance, brake for
// the player and go on at junctions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/traffic/BoundsExtension.h"
#include "platform/traffic/Traffic.h"

using namespace rq;

// The second vector of a Bounds is the half size. In the third case the target's nearest point to
// x = 30 is 6 + 3 = 9, within 10; in the fourth it is 25 + 4 = 29, outside. A transform inside the
// target is its own nearest point, so 5 passes and 15 does not.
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
// A small junction for the lane tests. The third lane starts at (1, 0, 101), about 1.4 m from the
// end of the first, so lanes have to be joined by nearness and not by equal points.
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
    // Places a car on a lane, measured in metres from its start. A cruise speed of 0 makes a
    // standing obstacle. The fields are filled in before the caller's first step, which is when
    // the car takes its place.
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
    // Both ways on are listed in lane order. The ends of the other two lanes lie far from any
    // start, so a car there has no way on.
    EXPECT_EQ(r.net->WaysOn(0), (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.net->WaysOn(1).empty());
    Vector3 direction;
    EXPECT_EQ(r.net->PointAt(1, 25.f, &direction), Vector3(25, 0, 100));
    EXPECT_EQ(direction, Vector3(1, 0, 0));
    // One point gives neither a length nor a direction, so such a lane has to be reported as a
    // content problem.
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
        // The leader has cruise speed 0 and stays where it is put, so the car behind must come to
        // rest and not merely match its pace.
        if (c.leaderAt >= 0.f) r.Car(0, c.leaderAt, 0.f);
        if (c.playerAt >= 0.f) {
            Object& player = r.w.CreateObject("Player");
            player.SetTag("Player");
            // Lane 0 runs along z from the origin, so the player's z is also the distance along
            // the lane.
            player.transform().SetPosition(Vector3(0.f, 0.f, c.playerAt));
        }
        // At 10 m/s twenty seconds are enough for up to 200 m, well past the 100 m lane, so a free
        // car must have changed lanes by then.
        r.w.RunFrames(60 * 20);  // 20 s
        if (c.turned) {
            EXPECT_NE(car->lane, 0) << c.what;
        } else {
            EXPECT_EQ(car->lane, 0) << c.what;
            // The car has to rest between 5 and 20 m short: from 20 to 35 m behind the leader's
            // 40, or from 30 to 45 m for the player at 50. The lower limit catches one that stops
            // far too early or doesn't start.
            EXPECT_LT(car->distance, c.endsBefore - 5.f) << c.what;
            EXPECT_GT(car->distance, c.endsBefore - 20.f) << c.what;
            EXPECT_NEAR(car->speed, 0.f, 0.01f) << c.what;
        }
        EXPECT_NEAR(car->transform().position().y, 0.f, 1e-4f) << c.what;
    }
}

TEST(Traffic, PointsAlongALaneOfManySegments) {
    World w;
    auto* net = w.CreateObject("Roads").AddComponent<TrafficNetwork>();
    // East 10 m, a repeated point, then north 20 m.
    net->lanes = {{{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 20}}, 10.f}};
    // 10 + 0 + 20: the repeated point adds a segment of no length, which has no direction of its
    // own and must not be divided by.
    EXPECT_FLOAT_EQ(net->Length(0), 30.f);
    struct Case {
        const char* what;
        float distance;
        Vector3 point, direction;
    } cases[] = {
        {"before the start: the start", -5.f, {0, 0, 0}, {1, 0, 0}},
        {"on the first segment", 4.f, {4, 0, 0}, {1, 0, 0}},
        {"past the repeated point", 15.f, {10, 0, 5}, {0, 0, 1}},
        {"past the end: the end", 45.f, {10, 0, 20}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Vector3 direction;
        // Distances are clamped to the lane, and the direction stays valid at both ends. At 15 m
        // the first 10 are used up, which leaves 5 m along the northern leg: (10, 0, 5).
        Vector3 at = net->PointAt(0, c.distance, &direction);
        EXPECT_NEAR(glm::length(at - c.point), 0.f, 1e-4f) << c.what;
        EXPECT_NEAR(glm::length(direction - c.direction), 0.f, 1e-4f) << c.what;
    }
    // A lane that grows is measured anew.
    net->lanes[0].points.push_back({0, 0, 20});
    EXPECT_FLOAT_EQ(net->Length(0), 40.f);
}

namespace {
// Writes two tiny car prefabs to a temporary folder and removes it again at the end. The process
// id in the name keeps test runs that go on side by side out of each other's files. It must
// outlive the world that loads from it.
struct Prefabs {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rq_traffic_" + std::to_string(getpid()));
    Prefabs() {
        std::filesystem::create_directories(dir / "prefabs");
        for (const char* colour : {"Blue", "Red"})
            std::ofstream(dir / "prefabs" / (std::string(colour) + ".json"))
                << R"({"name": ")" << colour << R"(", "objects": [{"id": "car", "name": ")" << colour << R"("}]})";
    }
    ~Prefabs() { std::filesystem::remove_all(dir); }
};
}  // namespace

TEST(TrafficSpawner, CarsTakeThePrefabsInTurnAndStartClearOfTheSpawn) {
    // Declared before the world and so destroyed after it: the files stay there for as long as the
    // world might read them.
    Prefabs files;
    WorldOptions options;
    options.contentDir = files.dir.string();
    World w(std::move(options));
    RegisterTrafficComponents(w.types());
    auto* net = w.CreateObject("Roads").AddComponent<TrafficNetwork>();
    // A closed 400 m square; the spawn stands on its first corner, where the first car would start.
    net->lanes = {{{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}, {0, 0, 0}}, 10.f}};
    Object& spawn = w.CreateObject("Spawn");
    auto* pool = w.CreateObject("Traffic").AddComponent<TrafficSpawner>();
    pool->network = Ref<TrafficNetwork>(net);
    pool->carPrefabs = {"prefabs/Blue.json", "prefabs/Red.json"};
    // Four cars over 400 m start 100 m apart, on the corners of the square. Only the first, at
    // distance 0, falls within the 30 m kept clear and has to be moved.
    pool->carCount = 4;
    pool->keepClear = Ref<Transform>(&spawn.transform());
    pool->keepClearRadius = 30.f;
    // The fields are set before this step, because it is the one that fills the pool.
    w.Step();
    ASSERT_EQ(pool->cars().size(), 4u);
    const char* names[] = {"Blue", "Red", "Blue", "Red"};
    for (size_t i = 0; i < 4; ++i) {
        TrafficCar* car = pool->cars()[i].get();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->object().name(), names[i]) << i;
        EXPECT_EQ(car->object().tag(), "Traffic") << i;
        // The spawn stands at the origin, so the length of the position is the distance from it.
        EXPECT_GE(glm::length(car->transform().position()), 30.f) << "car " << i << " starts on the spawn";
    }
}

TEST(Traffic, AGoneCarHoldsNobodyUp) {
    Road r;
    TrafficCar* car = r.Car(0, 0.f);
    TrafficCar* leader = r.Car(0, 30.f, 0.f);
    r.w.RunFrames(60 * 5);
    EXPECT_LT(car->distance, 25.f) << "waits behind the stopped car";
    // The car behind has been following this one, so the test covers a leader that vanishes while
    // it is still being watched.
    r.w.Destroy(&leader->object());
    r.w.RunFrames(60 * 5);
    // 40 m lies beyond the leader's old place at 30, so the car must have driven through it and
    // not just crept closer.
    EXPECT_GT(car->distance, 40.f) << "drives on once it is gone";
}

// Two lanes that cross at the origin, 100 m along each: north along x = 0 (lane 0, which goes
// first) and east along z = 0.
TEST(Traffic, CarsGiveWayAtCrossingsAndNeverBlockEachOther) {
    // The crossing is at 100 m on both lanes, so northAt and eastAt below 100 mean a car still on
    // its way to it. The two flags tell whether a moving car gets through within the eight
    // seconds.
    struct Case {
        const char* what;
        float northAt, northCruise, eastAt, eastCruise;
        bool northPasses, eastPasses;
    } cases[] = {
        {"a car stopped in the crossing: the first lane waits short of it", 70.f, 10.f, 100.f, 0.f, false, false},
        {"the other way round", 100.f, 0.f, 70.f, 10.f, false, false},
        {"both arrive at once: the first lane goes, then the other", 90.f, 10.f, 90.f, 10.f, true, true},
        {"placed in each other's way: the first lane still goes, then the other", 98.f, 10.f, 98.f, 10.f, true, true},
    };
    for (const Case& c : cases) {
        World w;
        auto* net = w.CreateObject("Roads").AddComponent<TrafficNetwork>();
        net->lanes = {{{{0, 0, -100}, {0, 0, 100}}, 20.f}, {{{-100, 0, 0}, {100, 0, 0}}, 20.f}};
        auto car = [&](int lane, float at, float cruise) {
            auto* t = w.CreateObject("Car").AddComponent<TrafficCar>();
            t->network = Ref<TrafficNetwork>(net);
            t->lane = lane;
            t->distance = at;
            t->cruiseSpeed = cruise;
            return t;
        };
        TrafficCar* north = car(0, c.northAt, c.northCruise);
        TrafficCar* east = car(1, c.eastAt, c.eastCruise);
        float closest = std::numeric_limits<float>::max();
        for (int frame = 0; frame < 60 * 8; ++frame) {
            w.Step();
            if (frame < 3) continue;  // the cars stand in their places from their first step on
            closest = std::min(closest, glm::length(north->transform().position() - east->transform().position()));
        }
        // Centres this close would put one car's body into the other's.
        if (c.northAt < 95.f || c.eastAt < 95.f) {
            EXPECT_GT(closest, 3.f) << c.what;
        }
        const std::pair<TrafficCar*, bool> expectations[] = {{north, c.northPasses}, {east, c.eastPasses}};
        for (const auto& [t, passes] : expectations) {
            // The standing car is there to be waited for and has no result of its own.
            if (t->cruiseSpeed <= 0.f) continue;
            if (passes) {
                // 110 is 10 m past the crossing. A car that waits must instead rest between 80 and
                // 97: short of the crossing, but close enough to show that it drove up to it.
                EXPECT_GT(t->distance, 110.f) << c.what << ", lane " << t->lane;
            } else {
                EXPECT_LT(t->distance, 97.f) << c.what << ", lane " << t->lane;
                EXPECT_GT(t->distance, 80.f) << c.what << ", lane " << t->lane;
            }
        }
    }
}

TEST(Traffic, CarsSlowDownForAUTurn) {
    World w;
    auto* net = w.CreateObject("Roads").AddComponent<TrafficNetwork>();
    // North 60 m, a U-turn of 2 m radius, south again.
    TrafficLane lane{{{2, 0, 0}, {2, 0, 60}}, 20.f};
    // Adds seven points, 22.5 degrees apart, on a half circle round (0, 60). It runs from x = 2 to
    // x = -2 and reaches z = 62 at its top; the two ends are the points added outside the loop.
    for (int k = 1; k < 8; ++k) {
        float a = 3.14159265f * static_cast<float>(k) / 8.f;
        lane.points.push_back({2.f * std::cos(a), 0.f, 60.f + 2.f * std::sin(a)});
    }
    lane.points.push_back({-2, 0, 60});
    lane.points.push_back({-2, 0, 0});
    net->lanes = {lane};
    auto* car = w.CreateObject("Car").AddComponent<TrafficCar>();
    car->network = Ref<TrafficNetwork>(net);
    car->cruiseSpeed = 12.f;
    // Starts at cruise speed, so slowing down for the turn can't be confused with a car that is
    // still gathering speed.
    car->speed = 12.f;
    float fastest = 0.f, slowestInTurn = 1e9f;
    for (int frame = 0; frame < 60 * 12 && car->distance < 90.f; ++frame) {
        w.Step();
        Vector3 at = car->transform().position();
        // Speed is sampled only up to 50 m, which leaves the last 10 m before the bend for
        // braking. Anything beyond z = 60.5 is in the turn itself, as the straights end at 60.
        if (at.z < 50.f && car->distance < 50.f) fastest = std::max(fastest, car->speed);
        if (at.z > 60.5f) slowestInTurn = std::min(slowestInTurn, car->speed);
    }
    EXPECT_NEAR(fastest, 12.f, 0.1f) << "full speed on the straight";
    EXPECT_LT(slowestInTurn, 6.f) << "slow round the turn";
    // The turn ends at roughly 60 + 6.3 = 66 m along the lane, so 75 m is on the way back south.
    EXPECT_GT(car->distance, 75.f) << "and on out of it";
}

TEST(TrafficSpawner, CarsLeftBehindComeBackNearThePlayerClearOfEachOtherAndDriving) {
    World w;
    RegisterTrafficComponents(w.types());
    auto* net = w.CreateObject("Roads").AddComponent<TrafficNetwork>();
    net->lanes = {{{{0, 0, 0}, {0, 0, 2000}}, 20.f}};
    Object& player = w.CreateObject("Player");
    player.SetTag("Player");
    player.transform().SetPosition({0, 0, 1500});
    auto* pool = w.CreateObject("Traffic").AddComponent<TrafficSpawner>();
    pool->network = Ref<TrafficNetwork>(net);
    // The car that starts at 1500 m stands on the player, inside the 40 m kept clear, so it has to
    // be moved as well as the three that are out of reach.
    pool->carCount = 4;  // at 0, 500, 1000 and 1500 m: three of them far behind
    pool->activeRadius = 150.f;
    pool->respawnDistance = 30.f;
    pool->keepClear = Ref<Transform>(&player.transform());
    pool->keepClearRadius = 40.f;
    // Half a second is far too short to drive there from the old places, so cars near the player
    // must have been put there.
    w.RunFrames(30);
    std::vector<Vector3> at;
    for (const Ref<TrafficCar>& ref : pool->cars()) {
        const TrafficCar* car = ref.get();
        ASSERT_NE(car, nullptr);
        Vector3 p = car->transform().position();
        EXPECT_LT(std::fabs(p.z - 1500.f), 150.f) << "back near the player";
        EXPECT_GT(std::fabs(p.z - 1500.f), 30.f) << "out of the player's way";
        // After so short a time this speed shows that a car comes back already moving; one set
        // down at rest would be an obstacle to the player.
        EXPECT_GT(car->speed, 5.f) << "driving, not standing in the road";
        at.push_back(p);
    }
    // Compares each pair once. Cars brought back together compete for the same stretch of lane, so
    // a new place has to be checked against those already given out.
    for (size_t i = 0; i < at.size(); ++i)
        for (size_t j = i + 1; j < at.size(); ++j)
            EXPECT_GE(glm::length(at[i] - at[j]), 20.f) << "cars " << i << " and " << j;
}
