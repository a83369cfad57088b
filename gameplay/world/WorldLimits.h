#pragma once
// The edge of a free-roam map. A car that leaves the map's bounds, drops below its lowest
// ground or sinks in its water is put back at rest on the nearest point of the map's roads,
// facing along the road; the over-speed it was counting on the way pays nothing.

#include <vector>

#include "platform/engine/Component.h"

namespace rq {

class WorldLimits : public Behaviour {
public:
    Vector2 boundsMin{-500.f, -500.f};  // x and z
    Vector2 boundsMax{500.f, 500.f};
    float lowestY = -20.f;
    float waterLevel = -1000.f;  // the map's water; a car this far under it is lost
    float sinkDepth = 1.5f;
    // x, y, z and the road's heading in degrees at points along the roads, where a car goes back.
    std::vector<Vector4> roadPoints;
    int resets = 0;  // cars put back so far

    bool IsOutside(Vector3 position) const;
    // The road point nearest `position` on the ground; -1 without any.
    int NearestRoadPoint(Vector3 position) const;
    // Puts the car back on the nearest road point; false without road points.
    bool PutBack(Object& car);

    static void Reflect(TypeInfo<WorldLimits>& t);

protected:
    void Update() override;
};

}  // namespace rq
