// What the garage costs. Targets: the garage scene loads, from files, with both cars and all their
// parts in at most 1 s; switching a part (fit, remember, shop window) or a decal costs at most 0.5 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "app/Game.h"
#include "garage/CarExtras.h"
#include "garage/T_Parts.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Assets.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace rq {
namespace {

std::unique_ptr<World> GarageWorld() {
    WorldOptions o;
    o.contentDir = RQ_CONTENT_DIR;
    auto w = std::make_unique<World>(std::move(o));
    RegisterGameComponents(w->types());
    std::string error;
    if (!w->scenes().LoadBuildList(std::string(RQ_CONTENT_DIR) + "/build.json", error)) {
        fprintf(stderr, "build list: %s\n", error.c_str());
        return nullptr;
    }
    return w;
}

bool LoadGarage(World& w) {
    std::string error;
    if (!w.scenes().LoadNow("Garage", error)) {
        fprintf(stderr, "garage: %s\n", error.c_str());
        return false;
    }
    w.Step();  // the showroom places the selected car
    // The other car with all its parts, as a car switch would bring it.
    return w.InstantiatePrefab("gen/garage/cars/trail_show.json", Vector3(6, 0, 0), Quat::Identity()) != nullptr;
}

void BM_GarageSceneLoad(benchmark::State& state) {
    auto w = GarageWorld();
    if (!w) return state.SkipWithError("no build list");
    for (auto _ : state) {
        w->assets().Clear();  // from files every time, as on entering the garage
        if (!LoadGarage(*w)) return state.SkipWithError("the garage did not load");
    }
    state.counters["objects"] = static_cast<double>(w->ObjectCount());
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_GarageSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// Tapping hood buttons in turn: owned ones are fitted and stored, the others previewed and offered.
void BM_SwitchPart(benchmark::State& state) {
    auto w = GarageWorld();
    if (!w) return state.SkipWithError("no build list");
    w->Prefs().SetInt("0Kapot1", 3);
    if (!LoadGarage(*w)) return state.SkipWithError("the garage did not load");
    auto* hoods = w->FindObjectOfType<T_KapotSelection>();
    if (!hoods) return state.SkipWithError("no hood selection");
    int i = 0;
    for (auto _ : state) hoods->SelectSpoiler(i++ % 3);
    state.counters["target_us"] = 500;
}
BENCHMARK(BM_SwitchPart)->Unit(benchmark::kMicrosecond);

// Tapping the decal buttons in turn: stored for the car on show and worn on both doors.
void BM_SwitchDecal(benchmark::State& state) {
    auto w = GarageWorld();
    if (!w) return state.SkipWithError("no build list");
    if (!LoadGarage(*w)) return state.SkipWithError("the garage did not load");
    auto* picker = w->FindObjectOfType<CarExtrasPicker>();
    if (!picker) return state.SkipWithError("no extras picker");
    int i = 0;
    for (auto _ : state) picker->SetDecal(i++ % 5);
    state.counters["target_us"] = 500;
}
BENCHMARK(BM_SwitchDecal)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rq
