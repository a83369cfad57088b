// Two figures of the menus, windowed at 1280x720 with the game's own renderer:
//   start: from nothing (no window, no world) to the first frame of the main menu, through the
//          start-up scene, on a fresh data folder; target at most 1 s (warm disk).
//   load:  from the press of a map button in the menu to the map's first frame, with the longest
//          frame on the way and whether the loading screen's wheel turned in every frame; target
//          at most 2 s, the screen animating throughout.

#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/gui/draw/GuiCanvasDrawer.h"
#include "platform/render/scene/RenderSystem.h"
#include "tests/render/GlTestSupport.h"
#include "ui/menu/LoadingScreen.h"
#include "ui/menu/MainMenu.h"

using namespace rq;
using SteadyClock = std::chrono::steady_clock;

namespace {

double Ms(SteadyClock::time_point from) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - from).count();
}

struct Run {
    GameWorld game;
    RenderSystem* renderer = nullptr;
};

bool Open(Run& run, const std::filesystem::path& data, std::string& why) {
    gfx::test::GlContext* gl = gfx::test::SharedGl(&why);
    if (!gl) return false;
    GameConfig config;
    config.contentDir = RQ_CONTENT_DIR;
    config.dataFolder = data;
    run.game = CreateGameWorld(config);
    if (!run.game) return why = run.game.error, false;
    RenderSetup setup;
    setup.width = 1280;
    setup.height = 720;
    setup.context = gl->window.get();
    run.renderer = InstallRenderer(*run.game.world, setup, why);
    if (!run.renderer) return false;
    AttachGuiDrawing(*run.game.world);
    return true;
}

}  // namespace

int main() {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("rq_bench_menus_" + std::to_string(getpid()));
    std::string why;
    int status = 0;

    // Warm the disk and the driver once, as a player's second start would find them.
    {
        std::filesystem::remove_all(data);
        Run warm;
        if (!Open(warm, data, why)) {
            std::printf("bench_menus: %s\n", why.c_str());
            return 1;
        }
        std::string error;
        warm.game.world->scenes().LoadNow("Startup", error);
        warm.game.world->RunFrames(3);
    }

    for (int attempt = 0; attempt < 3; ++attempt) {
        std::filesystem::remove_all(data);
        auto start = SteadyClock::now();
        Run run;
        if (!Open(run, data, why)) {
            std::printf("bench_menus: %s\n", why.c_str());
            return 1;
        }
        World& world = *run.game.world;
        std::string error;
        if (!world.scenes().LoadNow("Startup", error)) {
            std::printf("bench_menus: %s\n", error.c_str());
            return 1;
        }
        int frames = 0;
        while (world.scenes().activeSceneName() != "MainMenu" && frames < 10) {
            world.Step();
            ++frames;
        }
        world.Step();  // the menu's first frame
        glFinish();
        const double ms = Ms(start);
        std::printf("start to the first menu frame: %7.1f ms  (%d frames on the way; target <= 1000 ms)\n", ms, frames);
        if (ms > 1000.0) status = 1;
    }

    std::filesystem::remove_all(data);
    Run run;
    if (!Open(run, data, why)) return 1;
    World& world = *run.game.world;
    world.scenes().SetWaitForReads(false);  // as in play: frames go on while the file is read
    std::printf("%-12s %9s %8s %11s %9s %11s %s\n", "scene", "total ms", "frames", "longest ms", "swap ms",
                "first frame", "wheel turned every frame");
    for (const char* scene : {"Forest", "City", "Level1", "missionmap", "testmap"}) {
        std::string error;
        world.scenes().LoadNow("MainMenu", error);
        world.RunFrames(2);
        glFinish();
        MainMenu* menu = world.Find("Menu") ? world.Find("Menu")->GetComponent<MainMenu>() : nullptr;
        LoadingScreen* screen =
            menu && menu->Loading.get() ? menu->Loading.get()->GetComponent<LoadingScreen>() : nullptr;
        Transform* wheel = screen ? screen->spinner.get() : nullptr;
        if (!wheel) {
            std::printf("bench_menus: the menu has no loading screen\n");
            return 1;
        }
        auto start = SteadyClock::now();
        menu->LoadLevel(scene);
        double longest = 0.0, lastFrame = 0.0;
        int frames = 0;
        bool turning = true;
        while (world.scenes().activeSceneName() != scene && frames < 600) {
            Quaternion before = wheel->rotation();
            auto frameStart = SteadyClock::now();
            world.Step();
            glFinish();
            lastFrame = Ms(frameStart);
            longest = std::max(longest, lastFrame);
            ++frames;
            // The frame that swaps in the new scene shows the scene, not the wheel.
            if (world.scenes().activeSceneName() != scene && wheel->rotation() == before) turning = false;
        }
        const double swapFrame = lastFrame;
        auto frameStart = SteadyClock::now();
        world.Step();  // the scene's first frame
        glFinish();
        const double firstFrame = Ms(frameStart);
        longest = std::max(longest, firstFrame);
        const double ms = Ms(start);
        std::printf("%-12s %9.1f %8d %11.1f %9.1f %11.1f %s\n", scene, ms, frames + 1, longest, swapFrame, firstFrame,
                    turning ? "yes" : "no");
        if (ms > 2000.0 || !turning) status = 1;
    }
    std::printf("(targets: total <= 2000 ms, the wheel turning in every frame until the scene is in)\n");
    std::filesystem::remove_all(data);
    return status;
}
