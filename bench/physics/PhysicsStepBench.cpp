// Cost of one fixed step of a busy driving scene: the player's car, 30 AI cars on a ring road,
// 500 static colliders and 200 trigger volumes (pick-ups on the road), events drained as the frame loop does.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsScene.h"
#include "platform/vehicle/RaycastCar.h"

namespace rq {
namespace {

constexpr float kStep = 0.02f;
constexpr float kRing = 120.f;  // radius of the road the cars follow
constexpr float kTwoPi = 6.2831853f;

Vector3 OnRing(float angle, float radius = kRing) { return {radius * std::sin(angle), 0.f, radius * std::cos(angle)}; }

struct BusyScene {
    PhysicsScene scene;
    std::vector<std::unique_ptr<RaycastCar>> cars;
    std::vector<float> carAngles;
    size_t events = 0;

    BusyScene() {
        BodyDesc ground;
        ground.shape = ShapeDesc::Box({1200.f, 2.f, 1200.f}, {0.f, -1.f, 0.f});
        scene.CreateBody(ground);
        // Street furniture off the road: posts and crates in rings inside and outside it.
        for (int i = 0; i < 500; ++i) {
            float angle = kTwoPi * float(i) / 500.f;
            float radius = (i % 2 == 0) ? kRing - 12.f - float(i % 7) * 6.f : kRing + 12.f + float(i % 11) * 8.f;
            BodyDesc d;
            d.shape = (i % 3 == 0) ? ShapeDesc::Sphere(0.6f) : ShapeDesc::Box({1.f, 2.f, 1.f});
            d.position = OnRing(angle, radius) + Vector3{0.f, 1.f, 0.f};
            d.userHandle = 1000 + uint64_t(i);
            scene.CreateBody(d);
        }
        // Pick-ups on the road itself, so cars keep entering and leaving them.
        for (int i = 0; i < 200; ++i) {
            BodyDesc d;
            d.shape = ShapeDesc::Box({3.f, 2.f, 3.f});
            d.position = OnRing(kTwoPi * float(i) / 200.f) + Vector3{0.f, 1.f, 0.f};
            d.isTrigger = true;
            d.userHandle = 5000 + uint64_t(i);
            scene.CreateBody(d);
        }
        for (int i = 0; i < 31; ++i) {
            float angle = kTwoPi * float(i) / 31.f;
            Vector3 p = OnRing(angle) + Vector3{0.f, 1.2f, 0.f};
            // Facing along the ring (clockwise seen from above, the direction of increasing angle).
            Vector3 tangent{std::cos(angle), 0.f, -std::sin(angle)};
            cars.push_back(
                std::make_unique<RaycastCar>(scene, p, Quat::LookRotation(tangent), VehicleTuning{}, uint64_t(i + 1)));
            cars.back()->SetAiControlled(i > 0);
            carAngles.push_back(angle);
        }
        for (int i = 0; i < 100; ++i) Step();  // settle and get going
    }

    void Step() {
        for (size_t i = 0; i < cars.size(); ++i) {
            RaycastCar& car = *cars[i];
            AiView view;
            view.position = car.Position();
            view.forward = car.Forward();
            view.right = car.Rotation() * Vec3::right;
            view.speedKmh = car.State().speed;
            float angle = std::atan2(view.position.x, view.position.z);
            car.SetInput(AiDrive(view, OnRing(angle + 0.15f), 60.f + float(i % 5) * 5.f));
            car.FixedUpdate(kStep);
        }
        scene.Step(kStep);
        events += scene.DrainEvents().size();
    }
};

void BM_BusySceneStep(benchmark::State& state) {
    BusyScene busy;
    size_t before = busy.events;
    for (auto _ : state) busy.Step();
    state.counters["us_per_step"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    state.counters["events_per_step"] = double(busy.events - before) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["bodies"] = double(busy.scene.BodyCount());
    double kmh = 0.0;
    for (const auto& car : busy.cars) kmh += car->State().speed;
    state.counters["mean_kmh"] = kmh / double(busy.cars.size());  // the cars really drive
}
BENCHMARK(BM_BusySceneStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RaycastAllAcrossTheScene(benchmark::State& state) {
    BusyScene busy;
    float angle = 0.f;
    for (auto _ : state) {
        angle += 0.01f;
        Vector3 from = OnRing(angle, 300.f) + Vector3{0.f, 1.f, 0.f};
        benchmark::DoNotOptimize(busy.scene.RaycastAll(from, -from, 600.f));
    }
}
BENCHMARK(BM_RaycastAllAcrossTheScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rq
