/*
 * Checks the player's car against the map's limits each frame and moves it back to a road when it
 * is outside. Update asks IsOutside, and PutBack takes its target from NearestRoadPoint. Without
 * road points the car is left where it is.
 */
#include "gameplay/world/WorldLimits.h"

#include <limits>

#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLog.h"
#include "platform/template/PlayerHandler.h"
#include "platform/vehicle/components/PlaceCar.h"

namespace rq {

void WorldLimits::Reflect(TypeInfo<WorldLimits>& t) {
    t.Base<Behaviour>()
        .Field("boundsMin", &WorldLimits::boundsMin)
        .Field("boundsMax", &WorldLimits::boundsMax)
        .Field("lowestY", &WorldLimits::lowestY)
        .Field("waterLevel", &WorldLimits::waterLevel)
        .Field("sinkDepth", &WorldLimits::sinkDepth)
        .Field("roadPoints", &WorldLimits::roadPoints)
        .Field("resets", &WorldLimits::resets);
}

bool WorldLimits::IsOutside(Vector3 p) const {
    // The bounds are a rectangle on the ground, so the y members limit z, and the edge itself is
    // inside. The range is negated as a whole because comparisons with NaN are false.
    if (!(p.x >= boundsMin.x && p.x <= boundsMax.x && p.z >= boundsMin.y && p.z <= boundsMax.y)) return true;
    // With waterLevel 2 and sinkDepth 1.5, a car is lost once its y falls below 0.5, even if
    // lowestY is far deeper.
    return !(p.y >= lowestY) || p.y < waterLevel - sinkDepth;  // NaN counts as outside
}

int WorldLimits::NearestRoadPoint(Vector3 p) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < roadPoints.size(); ++i) {
        const float dx = roadPoints[i].x - p.x, dz = roadPoints[i].z - p.z;
        // Squared distance orders the points just as well and needs no root.
        const float d = dx * dx + dz * dz;
        // The strict test keeps the earlier of two equally near points. A NaN distance never
        // passes it, which is why PutBack replaces a NaN position before searching.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool WorldLimits::PutBack(Object& car) {
    Vector3 from = car.transform().position();
    // NaN differs from itself, so a single NaN component makes the vector unequal and resets all
    // three.
    if (!(from == from)) from = Vector3(0.f);  // a car gone to NaN goes to the point nearest the middle
    const int i = NearestRoadPoint(from);
    if (i < 0) return false;
    const Vector4& r = roadPoints[static_cast<size_t>(i)];
    const Vector3 at{r.x, r.y, r.z};
    const Quaternion facing = glm::angleAxis(glm::radians(r.w), Vec3::up);
    PlaceCar(car, at, facing);
    // The fall earned nothing: drop what the over-speed counter gathered on the way down.
    if (auto* handler = car.GetComponent<PlayerHandler>()) handler->ForfeitOverSpeed();
    ++resets;
    LogOf(world()).Info("world limits: the car left the map at (" + std::to_string(from.x) + ", " +
                        std::to_string(from.y) + ", " + std::to_string(from.z) + ") and is back on the road");
    return true;
}

void WorldLimits::Update() {
    Object* car = FindWithTag(world(), "Player");
    if (car && IsOutside(car->transform().position())) PutBack(*car);
}

}  // namespace rq
