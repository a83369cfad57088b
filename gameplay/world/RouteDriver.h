#pragma once
// Drives the player's car along a line of waypoints (a map's main road): the map checks and
// the benchmarks drive with it, and it makes a hands-off demonstration drive. Enabled, it
// steers the car towards the next waypoint at `speedKmh`; past the last one it brakes.

#include <vector>

#include "platform/engine/Component.h"

namespace rq {

class RouteDriver : public Behaviour {
public:
    std::vector<Vector3> waypoints;
    float speedKmh = 60.f;
    float reachRadius = 9.f;  // a waypoint this near on the ground counts as reached
    int nextWaypoint = 0;
    bool finished = false;

    static void Reflect(TypeInfo<RouteDriver>& t);

protected:
    void FixedUpdate() override;
    void OnDisable() override;
};

}  // namespace rq
