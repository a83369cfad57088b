#pragma once
// A world at 60 frames a second with the characters' components registered.

#include <gtest/gtest.h>

#include "ai/AiComponents.h"
#include "platform/engine/World.h"
#include "platform/physics/components/PhysicsWorld.h"

namespace rq::test {

class AiWorld : public ::testing::Test {
protected:
    static WorldOptions Options() {
        WorldOptions o;
        o.clock = std::make_unique<FixedClock>(1.0 / 60.0);
        return o;
    }
    AiWorld() : w(Options()) {
        RegisterPhysicsComponents(w.types());
        RegisterAiComponents(w.types());
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) w.Step();
    }
    World w;
};

}  // namespace rq::test
