// The four free-roam maps as a player gets them: the game's own window at 1280x720 (run it
// under Xvfb for the software rasteriser), each map loaded from the build list and its car
// driven along the main road by the map's route driver. One line per map: frames per second
// while driving (and the slowest frame), draw calls per frame, the load (the scene file
// built, the car spawned and the first frame drawn) and resident memory.
//
//   bench_maps            every map, each in a process of its own (so memory is the map's)
//   bench_maps Forest     one map
//
// Then the worst view of the traffic: eight of the pool's cars stopped in front of the camera
// (RQ_BENCH_SHOT=file.png saves that view's picture).

#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameWindow.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Camera.h"
#include "platform/render/scene/RenderSystem.h"

extern char** environ;

namespace rq {
namespace {

constexpr const char* kMaps[] = {"City", "Forest", "Desert", "Countryside"};
constexpr int kWarmUpFrames = 90;  // the car gets going, every shader variant is compiled
constexpr int kMeasuredFrames = 600;

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + line.find(':') + 1);
    return 0;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct NearTraffic {
    int cars = 0;
    int mostCalls = 0;
    int withoutCalls = 0;  // the same view with those cars hidden
};

// The worst view of the traffic: the pool's cars stopped and gathered in front of the camera,
// all in sight at once, as at a crossing in town.
NearTraffic TrafficCloseBy(World& world, RenderSystem* renderer) {
    constexpr int kNear = 8;
    NearTraffic out;
    std::vector<Object*> cars = world.FindGameObjectsWithTag("Traffic");
    if (cars.size() > static_cast<size_t>(kNear)) cars.resize(kNear);
    if (cars.empty() || !renderer) return out;
    if (Object* pool = world.Find("Traffic"))
        for (Behaviour* b : pool->GetComponents<Behaviour>()) b->SetEnabled(false);
    for (Object* car : cars)
        for (Behaviour* b : car->GetComponents<Behaviour>())
            if (b->type().name == "TrafficCar") b->SetEnabled(false);
    out.cars = static_cast<int>(cars.size());
    for (int frame = 0; frame < 60; ++frame) {
        const bool shown = frame >= 30;
        if (frame == 0 || frame == 30)
            for (Object* car : cars) car->SetActive(shown);
        if (Camera* eye = Camera::main(world)) {
            const Transform& t = eye->transform();
            Vector3 ahead = t.forward();
            ahead.y = 0.f;
            if (glm::length(ahead) < 1e-3f) ahead = Vector3(0.f, 0.f, 1.f);
            ahead = glm::normalize(ahead);
            const Vector3 side(ahead.z, 0.f, -ahead.x);
            for (int i = 0; i < out.cars; ++i) {
                const float along = 8.f + 3.f * static_cast<float>(i), across = (i % 2 ? 3.f : -3.f);
                Vector3 at = t.position() + ahead * along + side * across;
                at.y = t.position().y - 2.5f;
                cars[static_cast<size_t>(i)]->transform().SetPosition(at);
            }
        }
        world.Step();
        int& most = shown ? out.mostCalls : out.withoutCalls;
        if (frame % 30 >= 5) most = std::max(most, renderer->LastFrame().drawCalls);
    }
    if (const char* shot = std::getenv("RQ_BENCH_SHOT")) {
        std::string error;
        SaveScreenshot(world, shot, error);
    }
    return out;
}

int RunMap(const std::string& name) {
    GameConfig config;
    config.contentDir = RQ_CONTENT_DIR;
    GameWorld game = CreateGameWorld(config);
    if (!game) return std::fprintf(stderr, "%s: %s\n", name.c_str(), game.error.c_str()), 2;
    World& world = *game.world;
    std::string error;
    auto window = GameWindow::Open(1280, 720, error);
    if (!window || !window->Attach(world, error))
        return std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str()), 2;
    window->window().SetVSync(false);  // measure the frames, not the display's refresh

    const auto loadStart = Clock::now();
    // The world's renderer holds GL objects: it goes before the window's context on every way out.
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), why.c_str());
        game.world.reset();
        return 2;
    };
    if (!world.scenes().LoadNow(name, error)) return fail("cannot load the map: " + error);
    world.Step();
    glFinish();
    const double load = Seconds(loadStart, Clock::now());

    Object* route = world.Find("MainRoute");
    const TypeDesc* driverType = world.types().Find("RouteDriver");
    Component* driver = route && driverType ? route->GetComponent(*driverType) : nullptr;
    if (!driver) return fail("the map has no MainRoute with a RouteDriver");
    static_cast<Behaviour*>(driver)->SetEnabled(true);
    for (int i = 0; i < kWarmUpFrames; ++i) world.Step();
    glFinish();

    RenderSystem* renderer = RendererOf(world);
    double slowest = 0.0;
    long long calls = 0;
    int mostCalls = 0;
    double cpuMs = 0.0, gatherMs = 0.0;
    const auto start = Clock::now();
    auto last = start;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        world.Step();
        glFinish();  // count the software rasteriser's work in the frame
        const auto now = Clock::now();
        slowest = std::max(slowest, Seconds(last, now));
        last = now;
        const int c = renderer ? renderer->LastFrame().drawCalls : 0;
        calls += c;
        if (renderer) {
            cpuMs += renderer->LastFrame().cpuMs;
            gatherMs += renderer->LastFrame().gatherMs;
        }
        mostCalls = std::max(mostCalls, c);
    }
    const double fps = kMeasuredFrames / Seconds(start, last);
    const long rss = StatusKb("VmRSS"), peak = StatusKb("VmHWM");
    const NearTraffic near = TrafficCloseBy(world, renderer);
    if (std::getenv("RQ_BENCH_DETAIL"))
        std::printf("%-12s render cpu %.2f ms, gather %.2f ms, items %d, triangles %lld\n", name.c_str(),
                    cpuMs / kMeasuredFrames, gatherMs / kMeasuredFrames, renderer ? renderer->LastFrame().drawItems : 0,
                    renderer ? static_cast<long long>(renderer->renderer().Stats().triangles) : 0LL);
    std::printf(
        "%-12s %6.1f fps (slowest frame %5.1f fps)  %4lld draw calls (most %3d)  load %4.2f s  resident %4ld MB (peak "
        "%4ld MB)   targets: >= 60 fps, <= 300 draw calls, <= 1.5 s, <= 300 MB\n",
        name.c_str(), fps, 1.0 / std::max(slowest, 1e-9), calls / kMeasuredFrames, mostCalls, load, rss / 1024,
        peak / 1024);
    if (near.cars > 0)
        std::printf(
            "%-12s %d traffic cars 8-30 m ahead of the camera: most %3d draw calls (%3d without them)   "
            "target: <= 300\n",
            name.c_str(), near.cars, near.mostCalls, near.withoutCalls);
    std::fflush(stdout);
    game.world.reset();  // the renderer lets go of its GL objects while the window's context lives
    return 0;
}

}  // namespace
}  // namespace rq

int main(int argc, char** argv) {
    if (argc > 1) return rq::RunMap(argv[1]);
    int status = 0;
    for (const char* map : rq::kMaps) {
        char* args[] = {argv[0], const_cast<char*>(map), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) != 0) {
            std::fprintf(stderr, "%s: cannot start the benchmark\n", map);
            return 2;
        }
        int result = 0;
        waitpid(pid, &result, 0);
        if (WIFSIGNALED(result)) std::fprintf(stderr, "%s: the benchmark died (signal %d)\n", map, WTERMSIG(result));
        if (!WIFEXITED(result) || WEXITSTATUS(result) != 0) status = 1;
    }
    return status;
}
