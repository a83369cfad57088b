/*
 * Drives a car along the children of a path by giving it a target position and a speed on each
 * physics step. FixedUpdate finds the car, takes it under AI control, moves current past the
 * waypoints already within reach and asks SafeSpeed how fast to go. Once finished is set, the
 * target becomes the car's own position with speed zero.
 */
#include "platform/vehicle/components/WaypointDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldFind.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

VehicleController* WaypointDriver::FindCar() {
    // A car once found is kept, so the component or tag lookup repeats only while there is none; a
    // tagged object that appears later is picked up on a later step.
    if (car) return car.get();
    if (carTag.empty()) {
        car = GetComponent<VehicleController>();
    } else if (Object* tagged = FindWithTag(world(), carTag)) {
        car = tagged->GetComponent<VehicleController>();
    }
    return car.get();
}

void WaypointDriver::FixedUpdate() {
    VehicleController* driven = FindCar();
    if (!driven) return;
    // A car that was already under AI control leaves tookOver_ false, so OnDisable does not hand
    // it to the keys.
    if (!driven->aiControlled) {
        driven->aiControlled = true;
        tookOver_ = true;
    }
    const Vector3 here = driven->transform().position();
    const int count = path ? path->childCount() : 0;
    while (!finished && current < count) {
        Vector3 to = path->GetChild(current)->position() - here;
        to.y = 0.f;
        if (glm::length(to) > reachRadius) break;
        ++current;
    }
    // A missing or empty path gives a count of 0 and ends here, which keeps path from being
    // dereferenced below.
    if (current >= count) finished = true;
    if (finished) {
        driven->SetAiTarget(here, 0.f);
        return;
    }
    driven->SetAiTarget(path->GetChild(current)->position(), SafeSpeed(here));
}

// The speed that still makes the next bends: each waypoint ahead allows a speed by how sharply the
// path turns there, and the car must be able to brake down to it in the distance left.
float WaypointDriver::SafeSpeed(Vector3 here) const {
    const int count = path->childCount();
    float safe = speedKmh;
    float travelled = 0.f;
    Vector3 from = here;
    for (int i = current; i < count && i < current + kLookAhead; ++i) {
        const Vector3 at = path->GetChild(i)->position();
        travelled += glm::length(Vector3{at.x - from.x, 0.f, at.z - from.z});
        float allowed = speedKmh;
        if (i + 1 < count) {
            Vector3 in = at - from, out = path->GetChild(i + 1)->position() - at;
            in.y = out.y = 0.f;
            if (glm::length(in) > 1e-3f && glm::length(out) > 1e-3f) {
                float cosTurn = glm::dot(glm::normalize(in), glm::normalize(out));
                float turn = std::acos(Clamp(cosTurn, -1.f, 1.f)) * kRad2Deg;
                // With speedKmh 60, a 30 degree turn allows 60 * (1 - 30/75) = 36 km/h; a 90
                // degree turn would give -12 and is raised to cornerMinKmh.
                allowed = std::max(cornerMinKmh, speedKmh * (1.f - turn / 75.f));
            }
        } else {
            allowed = 0.f;  // the end of the path
        }
        // v² = v_allowed² + 2 a d, in metres per second.
        float v = allowed / 3.6f;
        // Braking must be done at the edge of the reach radius: for a stop 16 m away with radius 6
        // and deceleration 5, sqrt(2 * 5 * 10) = 10 m/s, or 36 km/h.
        float reachable = std::sqrt(v * v + 2.f * brakingDecel * std::max(0.f, travelled - reachRadius)) * 3.6f;
        safe = std::min(safe, reachable);
        from = at;
    }
    // The floor, 12.5 km/h by default, keeps the car rolling into the last radius while the
    // braking term sinks towards zero.
    return std::max(safe, cornerMinKmh * 0.5f);
}

// Handing the player's car back: its keys drive it again.
void WaypointDriver::OnDisable() {
    if (tookOver_ && car) car->aiControlled = false;
    tookOver_ = false;
}

void WaypointDriver::Reflect(TypeInfo<WaypointDriver>& t) {
    t.Base<Behaviour>()
        .Field("car", &WaypointDriver::car)
        .Field("carTag", &WaypointDriver::carTag)
        .Field("path", &WaypointDriver::path)
        .Field("speedKmh", &WaypointDriver::speedKmh)
        .Field("reachRadius", &WaypointDriver::reachRadius)
        .Field("cornerMinKmh", &WaypointDriver::cornerMinKmh)
        .Field("brakingDecel", &WaypointDriver::brakingDecel)
        .Field("current", &WaypointDriver::current)
        .Field("finished", &WaypointDriver::finished);
}

}  // namespace rq
