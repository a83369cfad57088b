// Parked random-look cars as the maps park them, in the game's own window at 1280x720 (run it
// under Xvfb for the software rasteriser): a field of cars 40 to 200 metres ahead, drawn as their
// far models and, for comparison, with every part; then one car eight metres away, fully fitted.
// Prints draw calls per car (the shadow map's included) and frames per second.
//
//   bench_far_cars

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameWindow.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Lights.h"
#include "platform/render/scene/FarLook.h"
#include "platform/render/scene/RenderSystem.h"

namespace rq {
namespace {

constexpr int kCars = 40;
constexpr int kFrames = 200;
using Clock = std::chrono::steady_clock;

struct Measure {
    double fps = 0.0;
    int drawCalls = 0;
};

Measure Run(World& world, RenderSystem& renderer) {
    for (int i = 0; i < 10; ++i) world.Step();  // looks drawn, far models made, shaders compiled
    glFinish();
    const auto start = Clock::now();
    long long calls = 0;
    for (int i = 0; i < kFrames; ++i) {
        world.Step();
        glFinish();
        calls += renderer.LastFrame().drawCalls;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {kFrames / seconds, static_cast<int>(calls / kFrames)};
}

void SetFarLooks(const std::vector<Object*>& cars, bool on) {
    for (Object* car : cars)
        if (auto* look = car->GetComponent<FarLook>()) look->SetEnabled(on);
}

void SetActive(const std::vector<Object*>& cars, bool on) {
    for (Object* car : cars) car->SetActive(on);
}

int Main() {
    GameConfig config;
    config.contentDir = RQ_CONTENT_DIR;
    GameWorld game = CreateGameWorld(config);
    if (!game) return std::fprintf(stderr, "bench_far_cars: %s\n", game.error.c_str()), 2;
    World& world = *game.world;
    std::string error;
    auto window = GameWindow::Open(1280, 720, error);
    if (!window || !window->Attach(world, error)) return std::fprintf(stderr, "bench_far_cars: %s\n", error.c_str()), 2;
    window->window().SetVSync(false);
    if (!world.scenes().LoadNow("Empty", error)) {
        std::fprintf(stderr, "bench_far_cars: cannot load the empty scene: %s\n", error.c_str());
        game.world.reset();  // its GL objects go while the window's context lives
        return 2;
    }
    Object& eye = world.CreateObject("Main Camera");
    eye.transform().SetPosition({0.f, 2.f, 0.f});
    eye.transform().SetLocalEulerAngles({4.f, 0.f, 0.f});
    eye.AddComponent<Camera>()->farClipPlane = 600.f;
    Object& sun = world.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({50.f, -30.f, 0.f});
    sun.AddComponent<Light>()->shadows = Light::SoftShadows;  // as in the maps

    std::vector<Object*> field, near;
    for (int i = 0; i < kCars; ++i) {
        const char* car = i % 2 ? "gen/garage/cars/parked_trail.json" : "gen/garage/cars/parked_ranger.json";
        const float z = 40.f + 160.f * static_cast<float>(i / 8) / 4.f, x = -24.f + 6.f * static_cast<float>(i % 8);
        Object* o = world.InstantiatePrefab(car, {x + 3.f, 0.05f, z}, Quat::Euler(0.f, 30.f * i, 0.f));
        if (!o) {
            std::fprintf(stderr, "bench_far_cars: cannot place '%s'\n", car);
            game.world.reset();
            return 2;
        }
        field.push_back(o);
    }
    near.push_back(
        world.InstantiatePrefab("gen/garage/cars/parked_ranger.json", {2.f, 0.05f, 8.f}, Quat::Euler(0.f, 60.f, 0.f)));
    RenderSystem* renderer = RendererOf(world);
    if (!renderer || !near.back()) {
        std::fprintf(stderr, "bench_far_cars: no renderer or no car\n");
        game.world.reset();
        return 2;
    }

    SetActive(near, false);
    SetActive(field, false);
    const Measure empty = Run(world, *renderer);
    SetActive(field, true);
    const Measure far = Run(world, *renderer);
    SetFarLooks(field, false);
    const Measure parts = Run(world, *renderer);
    SetActive(field, false);
    SetActive(near, true);
    const Measure one = Run(world, *renderer);

    const auto perCar = [&](const Measure& m, int cars) {
        return static_cast<double>(m.drawCalls - empty.drawCalls) / cars;
    };
    std::printf("%d cars 40-200 m away as far models: %5.1f fps, %5.2f draw calls a car   target: <= 3\n", kCars,
                far.fps, perCar(far, kCars));
    std::printf("%d cars 40-200 m away, every part:   %5.1f fps, %5.2f draw calls a car\n", kCars, parts.fps,
                perCar(parts, kCars));
    std::printf("one car 8 m away, fully fitted:       %5.1f fps, %5.2f draw calls\n", one.fps, perCar(one, 1));
    std::fflush(stdout);
    game.world.reset();  // the renderer lets go of its GL objects while the window's context lives
    return 0;
}

}  // namespace
}  // namespace rq

int main() { return rq::Main(); }
