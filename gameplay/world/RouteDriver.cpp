/*
 * On each physics step this finds the player's car, moves nextWaypoint past the points already
 * reached and gives the car scripted input from AiDrive. Once the list is used up, a fixed input
 * replaces the steering.
 */
#include "gameplay/world/RouteDriver.h"

#include "platform/engine/WorldFind.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

void RouteDriver::Reflect(TypeInfo<RouteDriver>& t) {
    t.Base<Behaviour>()
        .Field("waypoints", &RouteDriver::waypoints)
        .Field("speedKmh", &RouteDriver::speedKmh)
        .Field("reachRadius", &RouteDriver::reachRadius)
        .Field("nextWaypoint", &RouteDriver::nextWaypoint)
        .Field("finished", &RouteDriver::finished);
}

void RouteDriver::FixedUpdate() {
    Object* player = FindWithTag(world(), "Player");
    VehicleController* car = player ? player->GetComponent<VehicleController>() : nullptr;
    if (!car) return;
    const Vector3 here = car->transform().position();
    // A loop rather than a single test, so one step can pass several points: with points 3, 6 and
    // 20 away and a radius of 9, the first two are skipped.
    while (!finished && nextWaypoint < static_cast<int>(waypoints.size())) {
        Vector3 gap = waypoints[static_cast<size_t>(nextWaypoint)] - here;
        // Height is ignored, so a point above or below the car can still be reached.
        gap.y = 0.f;
        if (glm::length(gap) > reachRadius) break;
        ++nextWaypoint;
    }
    // An empty list finishes here at once, which also keeps the index further down within the
    // list.
    if (nextWaypoint >= static_cast<int>(waypoints.size())) finished = true;
    if (finished) {
        car->SetScriptedInput(VehicleInput{0.f, 1.f, 0.f, 1.f, false});
        return;
    }
    AiView view{here, car->transform().forward(), car->transform().right(), car->speed()};
    car->SetScriptedInput(AiDrive(view, waypoints[static_cast<size_t>(nextWaypoint)], speedKmh));
}

// Scripted input would otherwise stay set on the car after this component stops driving it.
void RouteDriver::OnDisable() {
    Object* player = FindWithTag(world(), "Player");
    if (auto* car = player ? player->GetComponent<VehicleController>() : nullptr) car->ClearScriptedInput();
}

}  // namespace rq
