// The showcase scene with 5,000 extra props (boxes and cylinders in four materials, scene
// objects with MeshFilter and MeshRenderer like any other) at 1280x720 under the software
// renderer: whole frames through the world's frame loop (gathering, cameras, shadows, widgets),
// frames per second, CPU ms spent gathering and issuing a frame, and draw calls per frame, with
// the scene's effects as authored and without bloom, sun shadows and the map view.
// RQ_SHOWCASE_SCREENSHOT=file.png also writes one frame of the scene without the extra props.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <random>

#include "platform/engine/Assets.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/scene/RenderComponents.h"
#include "tests/render_scene/ShowcaseSupport.h"

namespace rq {
namespace {

void AddProps(World& world, int count) {
    std::string error;
    std::shared_ptr<Mesh> meshes[2] = {world.assets().Load<Mesh>("primitive:box", error),
                                       world.assets().Load<Mesh>("primitive:cylinder", error)};
    const char* materialFiles[4] = {"materials/showcase/brick.json", "materials/showcase/concrete.json",
                                    "materials/showcase/leaves.json", "materials/showcase/trunk.json"};
    std::shared_ptr<Material> materials[4];
    for (int i = 0; i < 4; ++i) materials[i] = world.assets().Load<Material>(materialFiles[i], error);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-150.f, 150.f), size(0.5f, 3.f), turn(0.f, 360.f);
    for (int i = 0; i < count; ++i) {
        Object& prop = world.CreateObject("Prop");
        Vector3 at{spread(random), 0.f, spread(random)};
        // Keep the street in front of the car clear, as a level designer would.
        if (std::abs(at.x) < 8.f && at.z > -10.f && at.z < 60.f) at.x += at.x < 0.f ? -10.f : 10.f;
        const Vector3 s{size(random), size(random), size(random)};
        at.y = s.y * (i % 2 ? 1.f : 0.5f);  // cylinders are two units tall
        prop.transform().SetLocalPosition(at);
        prop.transform().SetLocalEulerAngles({0.f, turn(random), 0.f});
        prop.transform().SetLocalScale(s);
        prop.AddComponent<MeshFilter>()->mesh = meshes[i % 2];
        prop.AddComponent<MeshRenderer>()->sharedMaterials = {materials[i % 4]};
    }
}

void BM_ShowcaseFrame(benchmark::State& state) {
    std::string why;
    test::RenderedWorld rw = test::MakeRenderedWorld(RQ_CONTENT_DIR, 1280, 720, &why);
    if (!rw.world) {
        state.SkipWithError(why.c_str());
        return;
    }
    World& world = *rw.world;
    if (!test::LoadScene(world, RQ_CONTENT_DIR, "scenes/showcase.json", &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    AddProps(world, static_cast<int>(state.range(0)));
    if (state.range(1) == 0) {
        // The lean look: what the frame costs without bloom, sun shadows and the map view.
        if (Object* camera = world.Find("Main Camera")) camera->GetComponent<Bloom>()->SetEnabled(false);
        if (Object* sun = world.Find("Sun")) sun->GetComponent<Light>()->shadows = Light::NoShadows;
        if (Object* map = world.Find("Map Camera")) map->SetActive(false);
    }
    world.RunFrames(5);  // uploads, shader variants, the car settling
    glFinish();
    if (const char* shot = std::getenv("RQ_SHOWCASE_SCREENSHOT"); shot && state.range(0) == 0 && state.range(1) == 1) {
        if (!SaveScreenshot(world, shot, why)) state.SkipWithError(why.c_str());
    }
    double cpuMs = 0.0, gatherMs = 0.0;
    for (auto _ : state) {
        world.Step();
        glFinish();  // count the software rasteriser's work in the frame
        cpuMs += rw.renderer->LastFrame().cpuMs;
        gatherMs += rw.renderer->LastFrame().gatherMs;
    }
    // What the game asks of this machine with the scene as authored and 5,000 props.
    if (state.range(0) == 5000 && state.range(1) == 1) state.SetLabel("target: >= 60 fps, <= 300 draw calls");
    const RenderFrameStats& last = rw.renderer->LastFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = cpuMs / std::max<double>(static_cast<double>(state.iterations()), 1.0);
    state.counters["gather_ms"] = gatherMs / std::max<double>(static_cast<double>(state.iterations()), 1.0);
    state.counters["draw_calls"] = last.drawCalls;
    state.counters["shadow_calls"] = last.shadowDrawCalls;
    state.counters["items"] = last.drawItems;
    const gfx::RenderStats& stats = rw.renderer->renderer().Stats();
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["casters"] = stats.shadowCasters;
    state.counters["occluded"] = stats.occluded;
}
// Arguments: extra props, effects (1: as the scene has them; 0: no bloom, shadows or map view).
BENCHMARK(BM_ShowcaseFrame)
    ->ArgNames({"props", "effects"})
    ->Args({0, 1})
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace rq

BENCHMARK_MAIN();
