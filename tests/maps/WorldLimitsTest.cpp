// The edge of a free-roam map: what counts as having left it, and where a lost car goes back.
#include <gtest/gtest.h>

#include "gameplay/world/WorldLimits.h"
#include "platform/engine/World.h"
#include "platform/template/PlayerHandler.h"
#include "platform/template/TemplateComponents.h"

using namespace rq;

namespace {

struct Map {
    World w;
    WorldLimits* limits = nullptr;
    Map() {
        w.types().Register<WorldLimits>("WorldLimits");
        RegisterTemplateComponents(w.types());
        limits = w.CreateObject("WorldLimits").AddComponent<WorldLimits>();
        limits->boundsMin = {-100.f, -100.f};
        limits->boundsMax = {100.f, 100.f};
        limits->lowestY = -5.f;
        limits->waterLevel = 2.f;
        limits->sinkDepth = 1.5f;
        // Two stretches of road: heading east at the west end, north at the east end.
        limits->roadPoints = {{-50.f, 3.f, 0.f, 90.f}, {50.f, 4.f, 0.f, 0.f}};
    }
};

}  // namespace

TEST(WorldLimits, OutsideMeansPastTheBoundsBelowTheGroundOrUnderTheWater) {
    Map m;
    struct Case {
        Vector3 at;
        bool outside;
    } cases[] = {
        {{0.f, 5.f, 0.f}, false},    {{99.f, 5.f, -99.f}, false}, {{101.f, 5.f, 0.f}, true},
        {{0.f, 5.f, -100.5f}, true}, {{0.f, -6.f, 0.f}, true},    {{0.f, 0.6f, 0.f}, false},  // wading
        {{0.f, 0.4f, 0.f}, true},                                                             // sunk in the water
        {{NAN, 5.f, 0.f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.limits->IsOutside(c.at), c.outside) << c.at.x << " " << c.at.y << " " << c.at.z;
}

TEST(WorldLimits, AFallenCarIsBackOnTheNearestRoadAndTheFallPaysNothing) {
    Map m;
    Object& car = m.w.CreateObject("car");
    car.SetTag("Player");
    auto* player = car.AddComponent<PlayerHandler>();
    car.transform().SetPosition({0.f, 5.f, 0.f});
    m.w.Step();
    EXPECT_EQ(m.limits->resets, 0);

    car.transform().SetPosition({60.f, -40.f, 10.f});  // fell through near the east end
    player->overSpeedCoinsFloat = 199.5f;              // what twenty seconds of falling would count
    player->overSpeedCoins = 200;
    m.w.Step();
    EXPECT_EQ(m.limits->resets, 1);
    EXPECT_EQ(car.transform().position(), Vector3(50.f, 4.f, 0.f));
    EXPECT_NEAR(glm::dot(car.transform().forward(), Vec3::forward), 1.f, 1e-4f) << "facing along the road";
    EXPECT_EQ(player->overSpeedCoins, 0);
    EXPECT_EQ(player->overSpeedCoinsFloat, 0.f);
    EXPECT_EQ(player->totalCoins, 0);

    car.transform().SetPosition({-150.f, 10.f, 0.f});  // drove off the west edge
    m.w.Step();
    EXPECT_EQ(m.limits->resets, 2);
    EXPECT_EQ(car.transform().position(), Vector3(-50.f, 3.f, 0.f));
    EXPECT_NEAR(glm::dot(car.transform().forward(), Vec3::right), 1.f, 1e-4f);
}

TEST(WorldLimits, WithoutRoadPointsTheCarStaysWhereItIs) {
    Map m;
    m.limits->roadPoints.clear();
    Object& car = m.w.CreateObject("car");
    car.SetTag("Player");
    car.transform().SetPosition({0.f, -50.f, 0.f});
    m.w.Step();
    EXPECT_EQ(m.limits->resets, 0);
    EXPECT_EQ(m.limits->NearestRoadPoint(Vector3(0.f)), -1);
}
