// A field of 5,000 props (boxes and cylinders, four materials) drawn at 1280x720 with and
// without sun shadows: frames per second, CPU time spent issuing a frame, draw calls per frame.
// Two views: "overview" looks over the whole field from above (nearly every prop on screen,
// the worst case), "driving" is a chase camera inside the field, as in play.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <random>

#include "platform/render/MeshPrimitives.h"
#include "platform/render/StaticBatch.h"
#include "tests/render/GlTestSupport.h"

namespace rq::gfx {
namespace {

struct PropField {
    MeshData boxData = MakeBox();
    MeshData cylinderData = MakeCylinder(0.5f, 1.f, 16);
    GpuMesh box{boxData};
    GpuMesh cylinder{cylinderData};
    StaticBatch merged;
    GpuMesh ground{MakePlane(400.f, 400.f)};
    Material materials[4];
    Material groundMaterial;
    RenderScene scene;
    CameraDesc camera;

    explicit PropField(int count) {
        const Color colors[4] = {{0.8f, 0.2f, 0.1f}, {0.2f, 0.5f, 0.8f}, {0.7f, 0.7f, 0.6f}, {0.3f, 0.6f, 0.2f}};
        for (int i = 0; i < 4; ++i) {
            materials[i].color = colors[i];
            materials[i].glossiness = 0.2f * i;
        }
        groundMaterial.color = {0.4f, 0.45f, 0.3f};
        scene.lighting.shadowDistance = 80.f;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> spread(-150.f, 150.f), size(0.5f, 3.f), turn(0.f, 360.f);
        DrawItem g;
        g.mesh = &ground;
        g.material = &groundMaterial;
        g.castShadows = false;
        scene.items.push_back(g);
        for (int i = 0; i < count; ++i) {
            DrawItem item;
            item.mesh = i % 2 ? &box : &cylinder;
            item.material = &materials[i % 4];
            const Vector3 s{size(random), size(random), size(random)};
            item.world = glm::translate(Matrix4(1.f), Vector3(spread(random), s.y * 0.5f, spread(random))) *
                         glm::mat4_cast(Quat::Euler(0.f, turn(random), 0.f)) * glm::scale(Matrix4(1.f), s);
            scene.items.push_back(item);
        }
    }
    // Replaces the props by static batches of them (the ground stays as it is).
    void MergeStatic() {
        std::vector<StaticSource> sources;
        for (size_t i = 1; i < scene.items.size(); ++i) {
            const DrawItem& item = scene.items[i];
            sources.push_back({item.mesh == &box ? &boxData : &cylinderData, 0, item.material, item.world});
        }
        merged.Build(sources, 50.f);
        scene.items.resize(1);
        scene.items.insert(scene.items.end(), merged.Items().begin(), merged.Items().end());
    }
    void Overview() {
        camera.position = {0.f, 25.f, -160.f};
        camera.rotation = Quat::LookRotation(Vector3(0.f, 0.f, -20.f) - camera.position);
        camera.farClip = 500.f;
    }
    void Driving() {
        camera.position = {0.f, 3.f, -20.f};
        camera.rotation = Quat::LookRotation(Vector3(0.f, 1.f, 0.f) - camera.position);
        camera.farClip = 300.f;
    }
};

void BM_PropField(benchmark::State& state) {
    std::string why;
    test::GlContext* gl = test::SharedGl(&why);
    if (!gl) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::unique_ptr<RenderTarget> target = RenderTarget::Create(1280, 720, true, &why);
    PropField field(static_cast<int>(state.range(0)));
    field.scene.lighting.shadows = state.range(1) != 0;
    if (state.range(3) != 0) field.MergeStatic();
    if (state.range(2) == 0) {
        field.Overview();
    } else {
        field.Driving();
    }
    Renderer& renderer = *gl->renderer;
    const RenderSurface surface = RenderSurface::Of(*target);
    double cpuSeconds = 0.0;
    int drawCalls = 0;
    for (auto _ : state) {
        renderer.ResetStats();
        const auto start = std::chrono::steady_clock::now();
        renderer.DrawCamera(field.scene, field.camera, surface);
        cpuSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        glFinish();  // count the GPU (here: the software rasteriser) in the frame time
        drawCalls = renderer.Stats().drawCalls;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = cpuSeconds * 1000.0 / std::max<double>(static_cast<double>(state.iterations()), 1.0);
    state.counters["draw_calls"] = drawCalls;
    state.counters["visible"] = renderer.Stats().instances;
    state.counters["casters"] = renderer.Stats().shadowCasters;
}
// Arguments: props, shadows on, view (0 overview, 1 driving), props merged by StaticBatch.
BENCHMARK(BM_PropField)
    ->ArgNames({"props", "shadows", "driving", "static"})
    ->Args({5000, 1, 1, 0})
    ->Args({5000, 0, 1, 0})
    ->Args({5000, 1, 0, 0})
    ->Args({5000, 0, 0, 0})
    ->Args({5000, 1, 1, 1})
    ->Args({5000, 0, 1, 1})
    ->Args({5000, 1, 0, 1})
    ->Args({5000, 0, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace rq::gfx

BENCHMARK_MAIN();
