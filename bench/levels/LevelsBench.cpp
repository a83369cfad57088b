// One line per numbered level: how long it takes to load, then frames per second and draw calls
// at 1280x720 while the autopilot drives the course, in the game's own world with its renderer.
// Targets: load at most 1 s, at least 60 frames per second.

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/gui/draw/GuiCanvasDrawer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/vehicle/components/WaypointDriver.h"
#include "tests/render/GlTestSupport.h"

using namespace rq;
using SteadyClock = std::chrono::steady_clock;

namespace {

double Seconds(SteadyClock::time_point from) {
    return std::chrono::duration<double>(SteadyClock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 240;
    std::string why;
    gfx::test::GlContext* gl = gfx::test::SharedGl(&why);
    if (!gl) {
        std::printf("bench_levels: no GL context: %s\n", why.c_str());
        return 1;
    }
    GameConfig config;
    config.contentDir = RQ_CONTENT_DIR;
    GameWorld game = CreateGameWorld(config);
    if (!game) {
        std::printf("bench_levels: %s\n", game.error.c_str());
        return 1;
    }
    World& world = *game.world;
    RenderSetup setup;
    setup.width = 1280;
    setup.height = 720;
    setup.context = gl->window.get();
    RenderSystem* renderer = InstallRenderer(world, setup, why);
    if (!renderer) {
        std::printf("bench_levels: renderer: %s\n", why.c_str());
        return 1;
    }
    AttachGuiDrawing(world);

    int status = 0;
    std::printf("%-8s %8s %8s %8s %6s   (targets: load <= 1000 ms, >= 60 fps)\n", "level", "load ms", "fps", "ms/frame",
                "draws");
    for (int n = 1; n <= 38; ++n) {
        const std::string name = "Level" + std::to_string(n);
        std::string error;
        auto loadStart = SteadyClock::now();
        if (!world.scenes().LoadNow(name, error)) {
            std::printf("%-8s cannot load: %s\n", name.c_str(), error.c_str());
            status = 1;
            continue;
        }
        world.Step();  // the first frame uploads what the scene shows
        glFinish();
        const double loadMs = Seconds(loadStart) * 1000.0;
        if (Object* pilot = world.Find("Autopilot"))
            if (auto* driver = pilot->GetComponent<WaypointDriver>()) driver->SetEnabled(true);
        world.RunFrames(30);
        glFinish();
        auto start = SteadyClock::now();
        long draws = 0;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            glFinish();  // count the software rasteriser's work in the frame
            draws += renderer->LastFrame().drawCalls;
        }
        const double secs = Seconds(start);
        const double fps = frames / secs;
        const bool ok = loadMs <= 1000.0 && fps >= 60.0;
        if (!ok) status = 1;
        std::printf("%-8s %8.0f %8.1f %8.2f %6ld%s\n", name.c_str(), loadMs, fps, secs * 1000.0 / frames,
                    draws / frames, ok ? "" : "   MISSES a target");
        std::fflush(stdout);
    }
    return status;
}
