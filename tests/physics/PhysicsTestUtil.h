/*
 * Puts boxes and a ground slab into a PhysicsScene, advances it in fixed steps of 0.02 s and picks
 * out the contact events between two given bodies.
 */
#pragma once
// Small builders shared by the physics tests.

#include <algorithm>
#include <vector>

#include "platform/physics/PhysicsScene.h"

namespace rq::test {

inline BodyId AddBox(PhysicsScene& s, Motion motion, Vector3 position, Vector3 size, uint64_t handle = 0,
                     bool trigger = false) {
    BodyDesc d;
    d.shape = ShapeDesc::Box(size);
    d.motion = motion;
    d.position = position;
    d.isTrigger = trigger;
    d.userHandle = handle;
    return s.CreateBody(d);
}

inline BodyId AddGround(PhysicsScene& s, uint64_t handle = 0) {
    // One metre thick and centred at y -0.5, so the top face lies at y 0.
    return AddBox(s, Motion::Static, {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f}, handle);
}

inline void StepN(PhysicsScene& s, int n) {
    for (int i = 0; i < n; ++i) s.Step(0.02f);
}

// Matches the pair in either order and keeps the events in sequence, so tests can compare whole
// lists.
inline std::vector<ContactEventType> TypesFor(const std::vector<ContactEvent>& events, uint64_t a, uint64_t b) {
    std::vector<ContactEventType> out;
    for (const ContactEvent& e : events)
        if ((e.handleA == a && e.handleB == b) || (e.handleA == b && e.handleB == a)) out.push_back(e.type);
    return out;
}

inline int Count(const std::vector<ContactEventType>& types, ContactEventType t) {
    return int(std::count(types.begin(), types.end(), t));
}

}  // namespace rq::test
