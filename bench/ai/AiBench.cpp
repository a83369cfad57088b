// The characters at the numbers the busiest levels reach: a hundred monsters around the player,
// fifty wanderers on the ground with their controllers and ground rays.
#include <benchmark/benchmark.h>

#include "ai/AiComponents.h"
#include "ai/Enemy.h"
#include "ai/MonsterAI.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Animation.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"

using namespace rq;

namespace {

WorldOptions Options() {
    WorldOptions o;
    o.clock = std::make_unique<FixedClock>(1.0 / 60.0);
    return o;
}

void AddClips(Animation& anim) {
    for (const char* name : {"Idle", "Walk", "Run", "Attack"})
        anim.AddClip(AnimationClip{name, 1.f, WrapMode::Loop, {}});
}

// The whole frame of 100 monsters: their decisions, turns, walks and cross-fades.
// Target: at most 0.2 ms per frame, with no tag search once the player is there.
void BM_HundredMonsters(benchmark::State& state) {
    World w(Options());
    RegisterAiComponents(w.types());
    Object& car = w.CreateObject("Car");
    car.SetTag("Player");
    for (int i = 0; i < 100; ++i) {
        Object& home = w.CreateObject("Home");
        const Vector3 at{static_cast<float>(i % 10) * 12.f - 60.f, 0.f, static_cast<float>(i / 10) * 12.f - 60.f};
        home.transform().SetPosition(at);
        Object& m = w.CreateObject("Ogre");
        m.transform().SetPosition(at);
        AddClips(*m.AddComponent<Animation>());
        auto* ai = m.AddComponent<MonsterAI>();
        ai->moveSpeed = 4;
        ai->rotationSpeed = 4;
        ai->maxDistance = 3.f;
        ai->ReactionDistance = 30;
        ai->ObjPoint = &home;
        ai->a_Idle = "Idle";
        ai->a_Walk = "Walk";
        ai->a_Attack = "Attack";
    }
    w.Step();
    float t = 0.f;
    for (auto _ : state) {
        // The player circles through the field, so monsters chase, attack and walk home.
        t += 1.f / 60.f;
        car.transform().SetPosition({std::sin(t * 0.3f) * 70.f, 0.f, std::cos(t * 0.3f) * 70.f});
        w.Step();
    }
}
BENCHMARK(BM_HundredMonsters)->Unit(benchmark::kMicrosecond);

// Fifty wanderers on a ground: decisions, turns, controller moves, physics and ground checks.
// Target: at most 1 ms per frame.
void BM_FiftyWanderers(benchmark::State& state) {
    World w(Options());
    RegisterPhysicsComponents(w.types());
    RegisterAiComponents(w.types());
    Object& ground = w.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.transform().SetLocalScale({1000, 1, 1000});
    ground.AddComponent<BoxCollider>();
    for (int i = 0; i < 50; ++i) {
        Object& o = w.CreateObject("Villager");
        o.transform().SetPosition({static_cast<float>(i % 10) * 8.f - 40.f, 1.05f, static_cast<float>(i / 10) * 8.f});
        AddClips(*o.AddComponent<Animation>());
        o.AddComponent<CharacterController>();
        o.AddComponent<Enemy>();
    }
    for (int i = 0; i < 10; ++i) w.Step();
    for (auto _ : state) w.Step();
}
BENCHMARK(BM_FiftyWanderers)->Unit(benchmark::kMicrosecond);

}  // namespace
