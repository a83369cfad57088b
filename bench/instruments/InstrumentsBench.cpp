// What the dashboards, the view panel and the plates cost a frame. Targets: three dashboards
// at most 2 µs a frame together with no allocation; a view switch over 100 tagged objects at
// most 1 ms; no saved-progress transaction while no plate text changes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "cameras/CameraMove.h"
#include "cameras/CameraOffOn.h"
#include "cameras/CameraViewComponents.h"
#include "instruments/DashboardInputs.h"
#include "instruments/InstrumentComponents.h"
#include "instruments/nomskript.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Renderers.h"
#include "platform/engine/components/Selectables.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/vehicle/components/VehicleController.h"

namespace {
// Runs three timings under Google Benchmark, which may call each function several times with
// growing iteration counts, so every call builds its own World. Component types are registered
// first, then objects are made and wired, and one or more Step calls run before the timed loop so
// that first-frame work stays out of the figures. The replaced operator new feeds one counter for
// the whole program. The dashboard timing takes differences of it, while the plate timing takes a
// difference of the preference store's batch count in the same way.
std::atomic<long> gAllocations{0};
}

// Replaces the global allocator for the whole program; the default array form forwards here, so
// arrays are counted too. A request for 0 bytes becomes 1, because malloc(0) may return null and
// would then be mistaken for running out of memory.
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both delete forms must give it back
// with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace rq {
namespace {

// Calls GetValues directly instead of stepping the world, so the time is that of the three
// dashboards plus PinState, not of a whole frame.
void BM_ThreeDashboardsAFrame(benchmark::State& state) {
    World w;
    RegisterPhysicsComponents(w.types());
    RegisterVehicleComponents(w.types());
    RegisterInstrumentComponents(w.types());
    Object& c = w.CreateObject("Car");
    c.AddComponent<BoxCollider>();
    auto* car = c.AddComponent<VehicleController>();
    car->hasTurbo = false;
    DashboardGauges* dashboards[3] = {w.CreateObject("d1").AddComponent<DashboardInputs1>(),
                                      w.CreateObject("d2").AddComponent<DashboardInputs2>(),
                                      w.CreateObject("d4").AddComponent<DashboardInputs4>()};
    for (DashboardGauges* d : dashboards) {
        // Every reference gets its own part, 3 x 6 = 18 objects.
        Ref<Object>* needles[] = {&d->RPMNeedle, &d->KMHNeedle,  &d->BoostNeedle,
                                  &d->NoSNeedle, &d->turboGauge, &d->NOSGauge};
        for (Ref<Object>* n : needles) *n = Ref<Object>(&w.CreateObject("part", &d->object().transform()));
    }
    w.Step();
    VehicleState s;
    s.engineRpm = 3200;
    s.speed = 87;
    s.turboBoost = 12;
    s.nitro = 64;
    float wobble = 0.f;
    long allocations = 0;
    for (auto _ : state) {
        // The speed differs from one iteration to the next (87.01, 87.02 and so on), so the
        // readings are not the same each time.
        s.speed = 87.f + (wobble += 0.01f);
        car->PinState(s);
        // Read after PinState, so whatever that call allocates is left out of the count, though
        // its time is still measured.
        const long before = gAllocations.load(std::memory_order_relaxed);
        for (DashboardGauges* d : dashboards) d->GetValues();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(dashboards[2]->KMHNeedleRotation);
    }
    // An average, so even a rare allocation shows: one in 1000 iterations gives 0.001.
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetLabel("target: 2 us a frame, 0 allocations");
}
// No unit is set, so times print in nanoseconds and the target reads as 2000.
BENCHMARK(BM_ThreeDashboardsAFrame);

void BM_ViewSwitchOver100TaggedObjects(benchmark::State& state) {
    World w;
    RegisterAudioComponents(w.types());
    RegisterCameraViewComponents(w.types());
    const char* tags[] = {"MainCamera", "CameraIn", "CameraFree", "CameraRotate",  "hands",
                          "rul",        "tarpeda",  "zerkalo",    "detailexterior"};
    // 100 = 11 x 9 + 1, so the first tag gets 12 objects and the others 11. That makes 45 cameras
    // with listeners, 11 skinned meshes and 44 plain ones.
    for (int i = 0; i < 100; ++i) {
        const char* tag = tags[i % 9];
        Object& o = w.CreateObject(tag);
        o.SetTag(tag);
        if (i % 9 < 4) {
            o.AddComponent<Camera>();
            o.AddComponent<AudioListener>();
        }
        if (i % 9 == 3) {
            o.AddComponent<CameraMove>();
            o.AddComponent<DragCamera>();
        }
        if (i % 9 == 4) o.AddComponent<SkinnedMeshRenderer>();
        if (i % 9 > 4) o.AddComponent<MeshRenderer>();
    }
    auto* panel = w.CreateObject("panel").AddComponent<CameraOffOn>();
    w.Step();
    int view = 0;
    for (auto _ : state) {
        // Cycles through indexes 0 to 5, so consecutive iterations apply different entries;
        // CameraViews() must hold at least six.
        const CameraView& v = CameraViews()[static_cast<size_t>(view++ % 6)];
        panel->ApplyView(v);
    }
    state.SetLabel("target: 1 ms a switch");
}
BENCHMARK(BM_ViewSwitchOver100TaggedObjects)->Unit(benchmark::kMicrosecond);

void BM_PlatesWhileNobodyTypes(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rq-bench-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so the string must be writable
    // and is read as the path only afterwards.
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        // This inner scope destroys the world and the store it was given before the folder is
        // removed below.
        WorldOptions options;
        auto opened = PrefStore::Open(folder, nullptr);
        if (!opened) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        options.prefs = std::move(opened.store);
        World w(std::move(options));
        RegisterInstrumentComponents(w.types());
        const char* groups[] = {"number01", "numbertxt", "number0"};
        for (const char* tag : groups) w.CreateObject(tag).SetTag(tag);
        DashboardGauges* dashboards[3] = {w.CreateObject("d1").AddComponent<DashboardInputs1>(),
                                          w.CreateObject("d2").AddComponent<DashboardInputs2>(),
                                          w.CreateObject("d4").AddComponent<DashboardInputs4>()};
        for (DashboardGauges* d : dashboards) {
            d->txtN = Ref<Text>(w.CreateObject("t").AddComponent<Text>());
            d->txtN1 = Ref<Text>(w.CreateObject("t").AddComponent<Text>());
        }
        auto* nom = w.CreateObject("plates").AddComponent<nomskript>();
        InputField* fields[4];
        for (auto*& f : fields) f = w.CreateObject("f").AddComponent<InputField>();
        nom->usernameInput = Ref<InputField>(fields[0]);
        nom->usernameInput1 = Ref<InputField>(fields[1]);
        nom->usernameInput11 = Ref<InputField>(fields[2]);
        nom->usernameInput12 = Ref<InputField>(fields[3]);
        w.Step();
        // The second field is wired but gets no text. The Step that follows gives the new texts a
        // frame before they are saved.
        fields[0]->SetText("01 A 777");
        fields[2]->SetText("B 123");
        fields[3]->SetText("XYZ");
        w.Step();
        w.Prefs().Save();
        // Taken after the Save, so batches written during setup are not counted.
        const auto settled = w.Prefs().BatchesWritten();
        for (auto _ : state) w.Step();
        // Flushes before the final count, so a change that the frames left pending would still
        // show. The counter is a total for the run, not per frame: 1 before and 3 after gives 2.
        w.Prefs().Save();
        state.counters["transactions"] = benchmark::Counter(static_cast<double>(w.Prefs().BatchesWritten() - settled));
        state.SetLabel("frames with all three plate groups; target: 0 transactions");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlatesWhileNobodyTypes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rq
