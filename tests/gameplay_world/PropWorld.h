#pragma once
// A small world for the prop and timer tests: the game's components registered, scripted keys,
// and objects built in code.

#include <gtest/gtest.h>

#include <string>

#include "gameplay/timers/TimerComponents.h"
#include "gameplay/world/WorldPropComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"

namespace rq::test {

inline WorldOptions FixtureOptions(double frameSeconds) {
    WorldOptions o;
    o.clock = std::make_unique<FixedClock>(frameSeconds);
    o.contentDir = RQ_TEST_DATA;
    return o;
}

class PropWorld : public ::testing::Test {
protected:
    explicit PropWorld(double frameSeconds = 1.0 / 60.0) : w(FixtureOptions(frameSeconds)) {
        RegisterPhysicsComponents(w.types());
        RegisterAudioComponents(w.types());
        RegisterWorldPropComponents(w.types());
        RegisterTimerComponents(w.types());
        w.input().SetSource(&keys);
    }

    // An object with a box collider, tagged, in the world.
    Object& Solid(const std::string& name, const std::string& tag = "Untagged") {
        Object& o = w.CreateObject(name);
        o.SetTag(tag);
        o.AddComponent<BoxCollider>();
        return o;
    }
    Collider& ColliderOf(Object& o) { return *o.GetComponent<Collider>(); }

    void KeyDown(const std::string& key) { keys.Push({InputEvent::Kind::KeyDown, key}); }
    void KeyUp(const std::string& key) { keys.Push({InputEvent::Kind::KeyUp, key}); }
    // Pressed in the next frame, released in the one after.
    void Press(const std::string& key) {
        KeyDown(key);
        w.Step();
        KeyUp(key);
    }

    World w;
    ScriptedInput keys;
};

}  // namespace rq::test
