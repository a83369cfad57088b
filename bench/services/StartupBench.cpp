// From start to the first menu frame, headless and in a window, as a player starts the game:
// at most 1 s when the configuration hosts refuse connections, at most 8 s plus
// menuLevelLoadTime when they accept and never answer; and while the requests are in flight no
// frame takes more than 2 ms longer than a frame of a run without network.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/Game.h"
#include "app/GameWindow.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/net/NetService.h"
#include "platform/net/OfflineNetBackend.h"
#include "tests/net/ServerProcess.h"

namespace rq {

test::ServerProcess& Server() {
    static test::ServerProcess server;
    return server;
}

namespace {

using Clock = std::chrono::steady_clock;

// kHeld: offline, the document answered after 8 s: the start-up scene as long as with silent
// hosts, without any network work (the base line for frame times).
enum Hosts { kOffline = 0, kRefusing = 1, kSilent = 2, kHeld = 3 };

std::vector<std::string> Overrides(Hosts hosts) {
    if (hosts == kOffline) return {"net.backend=offline"};
    if (hosts == kHeld) return {"net.backend=offline", "services.xmlPrimary=https://cfg.test/a.xml"};
    std::string base =
        hosts == kRefusing ? "http://127.0.0.1:" + std::to_string(test::RefusingPort()) : Server().Url("");
    std::string path = hosts == kRefusing ? "/x" : "/never";
    return {"net.backend=curl", "services.xmlPrimary=" + base + path + "?a", "services.xmlBackup=" + base + path + "?b",
            "services.trackingHost=" + base, "services.emailHost=" + base};
}

// state.range(0): the hosts; state.range(1): 1 in a window.
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    const auto hosts = static_cast<Hosts>(state.range(0));
    const bool windowed = state.range(1) == 1;
    double seconds = 0.0, longest = 0.0, longestStartup = 0.0;
    for (auto _ : state) {
        auto data = std::filesystem::temp_directory_path() / ("rq_bench_startup_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        GameConfig config;
        config.contentDir = RQ_CONTENT_DIR;
        config.dataFolder = data;
        config.headless = !windowed;
        config.settingOverrides = Overrides(hosts);
        std::unique_ptr<GameWindow> window;
        if (windowed) {
            std::string error;
            window = GameWindow::Open(1280, 720, error);
            if (!window) {
                state.SkipWithError(error.c_str());
                return;
            }
        }
        GameWorld game = CreateGameWorld(config);
        if (!game) {
            state.SkipWithError(game.error.c_str());
            return;
        }
        World& world = *game.world;
        if (hosts == kHeld) {
            const char* doc =
                "<gameconfigs><mpad need=\"false\"/><g1 st=\"0_0_1\"/><skip gameversion=\"1\" isfullscreen=\"false\" "
                "lcaddelay=\"1\" lfaddelay=\"1\"/></gameconfigs>";
            Net(world).offline()->SetAnswer("https://cfg.test/a.xml", OfflineAnswer{200, doc, "", 8.0});
        }
        std::string error;
        if (window && !window->Attach(world, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        world.SetClock(std::make_unique<WallClock>());
        auto start = Clock::now();
        if (!world.scenes().LoadNow("0", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto next = start;
        int frames = 0;
        while (Clock::now() - start < std::chrono::seconds(30)) {
            auto frameStart = Clock::now();
            world.Step();
            if (window) window->AfterFrame(world);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
            longest = std::max(longest, ms);
            // Frames of the start-up scene itself, after its first few (loading, first draws).
            if (++frames > 5 && world.scenes().activeSceneName() == "Startup")
                longestStartup = std::max(longestStartup, ms);
            if (world.scenes().activeSceneName() == "MainMenu") {
                world.Step();  // the menu's first frame
                if (window) window->AfterFrame(world);
                break;
            }
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (world.scenes().activeSceneName() != "MainMenu") state.SkipWithError("the menu was never reached");
        game.world.reset();
        std::filesystem::remove_all(data);
    }
    state.counters["start_to_menu_s"] = seconds;
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_startup_scene_frame_ms"] = longestStartup;
}
BENCHMARK(BM_StartToFirstMenuFrame)
    ->ArgsProduct({{kOffline, kRefusing, kSilent, kHeld}, {0, 1}})
    ->ArgNames({"hosts", "windowed"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rq

// The server's child process is made before main, while the benchmark has no other thread.
static rq::test::ServerProcess& kServer = rq::Server();
