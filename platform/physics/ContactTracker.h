#pragma once
// Turns Bullet's contact manifolds into enter / stay / exit events once per step.

#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class btCollisionDispatcher;

namespace rq {

struct PhysicsBody;

class ContactTracker {
public:
    // Reads every manifold after a step and appends the changes since the previous step to `events`.
    void Update(btCollisionDispatcher& dispatcher, std::vector<ContactEvent>& events);
    // The body leaves the world: each of its overlaps and collisions ends now.
    void EndAll(const PhysicsBody& body, std::vector<ContactEvent>& events);
    size_t PairCount() const { return pairs_.size(); }

private:
    struct Pair {
        BodyId a, b;
        uint64_t handleA = 0, handleB = 0;
        bool trigger = false;
        uint32_t seenStep = 0;
    };
    static uint64_t Key(BodyId a, BodyId b);
    static void Exit(const Pair& pair, std::vector<ContactEvent>& events);

    std::unordered_map<uint64_t, Pair> pairs_;
    uint32_t step_ = 0;
};

}  // namespace rq
