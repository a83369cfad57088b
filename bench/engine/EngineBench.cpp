// Frame loop, tag finding and scene loading at the sizes the game's biggest maps reach.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"

using namespace rq;

namespace {

// The clobber keeps the compiler from treating the update as having no effect. With AlsoIdle, each
// object carries two behaviours of different types.
class Idle : public Behaviour {
protected:
    void Update() override { benchmark::ClobberMemory(); }
};
class AlsoIdle : public Behaviour {
protected:
    void Update() override {}
};

// Target: at most 1 ms per frame.
void BM_FrameLoop10kObjects(benchmark::State& state) {
    World w;
    for (int i = 0; i < 10000; ++i) {
        Object& o = w.CreateObject("o");
        o.AddComponent<Idle>();
        o.AddComponent<AlsoIdle>();
    }
    w.Step();
    for (auto _ : state) w.Step();
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop10kObjects)->Unit(benchmark::kMicrosecond);

// Target: at most 5 us.
void BM_FindTag100Of10k(benchmark::State& state) {
    World w;
    for (int i = 0; i < 10000; ++i) {
        Object& o = w.CreateObject("o");
        if (i % 100 == 0) o.SetTag("Coin");
    }
    for (auto _ : state) {
        auto found = w.FindGameObjectsWithTag("Coin");
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_FindTag100Of10k)->Unit(benchmark::kMicrosecond);

// Has a number of each kind, a text and a reference, so loading covers several field types. The
// names given in Reflect must match the keys under "fields" in the scene written below.
class Prop : public Behaviour {
public:
    int kind = 0;
    float height = 0.f;
    std::string label;
    Ref<Object> anchor;
    static void Reflect(TypeInfo<Prop>& t) {
        t.Base<Behaviour>()
            .Field("kind", &Prop::kind)
            .Field("height", &Prop::height)
            .Field("label", &Prop::label)
            .Field("anchor", &Prop::anchor);
    }
};

// Target: at most 100 ms.
void BM_LoadScene5kObjects(benchmark::State& state) {
    // The scene is written once, ahead of the timed loop, and the inner block frees the document
    // before loading starts.
    std::string file = (std::filesystem::temp_directory_path() / "rq_bench_5k.json").string();
    {
        Json doc;
        doc["name"] = "Big";
        Json objects = Json::array();
        for (int i = 0; i < 5000; ++i) {
            Json o;
            o["id"] = "o" + std::to_string(i);
            o["name"] = "Prop" + std::to_string(i);
            o["tag"] = i % 10 == 0 ? "Coin" : "Untagged";
            o["position"] = {i % 100, 0, i / 100};
            o["rotation"] = {0, i % 360, 0};
            // Makes groups of 50 under one root: object 137 gets parent o100, while o100 has none.
            // A parent thus stands earlier in the list than its children.
            if (i % 50 != 0) o["parent"] = "o" + std::to_string(i - i % 50);
            o["components"] = Json::array(
                {Json{{"type", "Prop"},
                      {"fields", {{"kind", i % 7}, {"height", 1.5}, {"label", "prop"}, {"anchor", {{"ref", "o0"}}}}}}});
            objects.push_back(std::move(o));
        }
        doc["objects"] = std::move(objects);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(file) << doc.dump();
    }
    for (auto _ : state) {
        // A new world each time keeps objects from piling up; building and destroying it is part
        // of the measured time. Prop is registered before loading because the scene refers to it
        // by that name.
        World w;
        w.types().Register<Prop>("Prop");
        std::string error;
        if (!LoadSceneFile(w, file, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(w.ObjectCount());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadScene5kObjects)->Unit(benchmark::kMillisecond);

// Tearing down a wide tree and a deep one: both must cost their size, not its square. Each
// world is built and later torn down with the timer paused, so only the step measured counts.
// Target: 100,000 flat children destroyed in at most 100 ms.
void BM_DestroyParentOf100kChildren(benchmark::State& state) {
    std::unique_ptr<World> w;
    for (auto _ : state) {
        state.PauseTiming();
        w = std::make_unique<World>();
        Object& parent = w->CreateObject("parent");
        for (int i = 0; i < 100'000; ++i) w->CreateObject("child", &parent.transform());
        state.ResumeTiming();
        w->Destroy(&parent);
        w->Step();
        benchmark::DoNotOptimize(w->ObjectCount());
    }
}
BENCHMARK(BM_DestroyParentOf100kChildren)->Unit(benchmark::kMillisecond);

// A chain 100,000 deep built by SetParent from the top, then switched off and on, copied or
// destroyed. Target: each at most 100 ms; the copy (through the scene-file form) at most 1 s.
void BM_Chain100kDeep(benchmark::State& state) {
    enum What { Build, OffAndOn, Copy, Destroy };
    const auto what = static_cast<What>(state.range(0));
    std::unique_ptr<World> w;
    for (auto _ : state) {
        state.PauseTiming();
        w = std::make_unique<World>();
        std::vector<Object*> chain;
        chain.reserve(100'000);
        if (what == Build) state.ResumeTiming();
        for (int i = 0; i < 100'000; ++i) {
            chain.push_back(&w->CreateObject("link"));
            if (i > 0) chain[i]->transform().SetParent(&chain[i - 1]->transform(), false);
        }
        if (what != Build) state.ResumeTiming();
        if (what == OffAndOn) {
            chain[0]->SetActive(false);
            chain[0]->SetActive(true);
        } else if (what == Copy) {
            benchmark::DoNotOptimize(w->Instantiate(*chain[0], Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f)));
        } else if (what == Destroy) {
            w->Destroy(chain[0]);
            w->Step();
        }
        benchmark::DoNotOptimize(w->ObjectCount());
    }
}
// 0 build, 1 off and on, 2 copy, 3 destroy
BENCHMARK(BM_Chain100kDeep)->ArgName("step")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
