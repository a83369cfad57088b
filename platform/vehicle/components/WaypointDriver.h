#pragma once
// Drives a car along a path of waypoints through the car's AI input: rivals in a race, or an
// autopilot for the player's car (set `carTag` to "Player"). The waypoints are the children of
// `path`, in order; at the last one the car brakes to a stop.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace rq {

class VehicleController;

class WaypointDriver : public Behaviour {
public:
    Ref<VehicleController> car;  // empty: the car on this object, else the first tagged `carTag`
    std::string carTag;
    Ref<Transform> path;
    float speedKmh = 60.f;
    static constexpr int kLookAhead = 4;  // waypoints whose bends slow the car down in advance

    float reachRadius = 6.f;  // metres, measured flat
    float cornerMinKmh = 25.f;
    float brakingDecel = 5.f;  // metres per second², what the driver counts on when braking
    int current = 0;           // the waypoint being driven to
    bool finished = false;

    static void Reflect(TypeInfo<WaypointDriver>& t);

protected:
    void OnDisable() override;
    void FixedUpdate() override;

private:
    VehicleController* FindCar();
    float SafeSpeed(Vector3 here) const;
    bool tookOver_ = false;  // this driver switched a player's car to AI control
};

}  // namespace rq
