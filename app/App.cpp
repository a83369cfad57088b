#include "app/App.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/ContentFolder.h"
#include "app/Game.h"
#include "app/GameWindow.h"
#include "app/Validate.h"
#include "app/scenario/RenderCommands.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/device/DataFolder.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/AppQuit.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/render/scene/RenderSystem.h"

namespace rq {

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int) { stopSignal = 1; }

// Turns a stop signal into the game's own quit at the end of the frame it arrived in, so a
// running scenario stops too.
class StopSignalWatch : public WorldSystem {
public:
    explicit StopSignalWatch(World& world) : world_(world) {}
    void EndOfFrame() override {
        if (stopSignal) world_.Shared<AppQuit>().requested = true;
    }

private:
    World& world_;
};

// Ctrl+C and a service manager's stop end the run like a quit, so the progress is flushed.
void CatchStopSignals(World& world) {
    world.AddSystem(&world.SetService(std::make_unique<StopSignalWatch>(world)));
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool QuitWanted(World& world, const GameWindow* window) {
    return stopSignal || world.Shared<AppQuit>().requested || (window && window->QuitRequested());
}

// --screenshot: the last frame as a PNG, once the run is over.
int WriteScreenshot(World& world, const Options& options, std::ostream& err) {
    if (options.screenshot.empty()) return 0;
    std::string error;
    if (!SaveScreenshot(world, options.screenshot, error)) {
        err << "roadquesta: " << error << "\n";
        return 1;
    }
    return 0;
}

// Without a scenario: the first scene, then frames until --frames runs out or the game quits.
// An endless headless run keeps to the wall clock so its timers mean real seconds; a window
// is paced by its vsync instead.
int RunFrames(World& world, const Options& options, GameWindow* window, std::ostream& err) {
    std::string error;
    const std::string first = options.scene.empty() ? "0" : options.scene;
    if (!options.scene.empty() || !world.scenes().buildList().empty()) {
        if (!world.scenes().LoadNow(first, error)) {
            err << "roadquesta: cannot load scene '" << first << "': " << error << "\n";
            return 2;
        }
    }
    const bool paced = options.frames < 0 && !window && !options.wallClock;
    const auto step =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(options.dt));
    auto next = std::chrono::steady_clock::now();
    // Drivers that ignore the swap interval would otherwise spin a core at thousands of frames.
    const auto shortestWindowFrame = std::chrono::milliseconds(4);
    for (long long i = 0; (options.frames < 0 || i < options.frames) && !QuitWanted(world, window); ++i) {
        const auto frameStart = std::chrono::steady_clock::now();
        world.Step();
        if (window) window->AfterFrame(world);
        if (paced) {
            next += step;
            std::this_thread::sleep_until(next);
        } else if (window && options.frames < 0 && !options.wallClock) {
            std::this_thread::sleep_until(frameStart + shortestWindowFrame);
        }
    }
    const int shot = WriteScreenshot(world, options, err);
    // A quit flushes saved progress now rather than trusting the background writer's next turn.
    world.Prefs().Save();
    return shot;
}

}  // namespace

int RunApp(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << UsageText();
        return 0;
    }
    std::error_code ec;
    const fs::path content = FindContentFolder(options.contentDir, ExecutableDir(), fs::current_path(ec));
    if (content.empty()) {
        err << "roadquesta: no content folder found next to the program or the current folder; give --content DIR\n";
        return 2;
    }
    if (options.validate) return ValidateContent(content, out);
    if (options.headless && !options.screenshot.empty()) {
        err << "roadquesta: --screenshot needs a window, and --headless has none (without a display: xvfb-run -a "
               "roadquesta ...)\n";
        return 2;
    }
    // The window opens first: without a display the run ends before it touches the saved progress.
    std::unique_ptr<GameWindow> window;
    if (!options.headless) {
        std::string error;
        window = GameWindow::Open(options.width, options.height, error);
        if (!window) {
            err << "roadquesta: " << error << "\n";
            return 1;
        }
    }

    GameConfig config;
    config.contentDir = content;
    config.dataFolder = ResolveDataFolder(options.dataDir);
    config.headless = options.headless;
    config.frameSeconds = options.dt;
    config.seed = options.seed;
    config.culture = options.culture;
    config.language = options.language;
    config.settingOverrides = options.settings;
    if (config.dataFolder.empty()) {
        err << "roadquesta: no data folder: give --data DIR, or set XDG_DATA_HOME or HOME\n";
        return 1;
    }
    GameWorld game = CreateGameWorld(config);
    if (!game) {
        err << "roadquesta: " << game.error << "\n";
        return game.contentUnreadable ? 2 : 1;
    }
    World& world = *game.world;
    // Headless cameras answer screen queries for this size, so layout by aspect ratio is testable.
    if (!window)
        world.input().SetScreenSize(Vector2(static_cast<float>(options.width), static_cast<float>(options.height)));
    if (window) {
        std::string error;
        if (!window->Attach(world, error)) {
            err << "roadquesta: " << error << "\n";
            return 1;
        }
        // Played for real: frames last as long as they take. Scenarios and --frames runs keep
        // the fixed step so they repeat exactly.
        if (options.scenario.empty() && options.frames < 0) {
            world.SetClock(std::make_unique<WallClock>());
            world.scenes().SetWaitForReads(false);
        }
    }
    // Asked for: real time everywhere, paced to the frame time so no loop spins a core.
    if (options.wallClock) world.SetClock(std::make_unique<WallClock>(options.dt));
    CatchStopSignals(world);

    if (options.scenario.empty()) {
        world.log().SetEcho(true, LogLevel::Info);
        return RunFrames(world, options, window.get(), err);
    }
    // A scenario's own report is what matters; only problems from the game reach the terminal.
    world.log().SetEcho(true, LogLevel::Warning);
    if (!options.scene.empty()) {
        std::string error;
        if (!world.scenes().LoadNow(options.scene, error)) {
            err << "roadquesta: cannot load scene '" << options.scene << "': " << error << "\n";
            return 2;
        }
    }
    ScenarioCommands commands;
    RegisterBuiltinCommands(commands);
    if (RendererOf(world)) RegisterRenderCommands(commands);
    ScenarioRunner runner(world, commands, out, err, options.dt);
    int status = runner.RunFile(options.scenario).exitCode;
    if (stopSignal) {
        // Stopped from outside: the lines after the stop never ran, so the run proves nothing.
        err << "roadquesta: stopped by a signal before the scenario ended\n";
        if (status == 0) status = 2;
    }
    const int shot = WriteScreenshot(world, options, err);
    world.Prefs().Save();
    return status != 0 ? status : shot;
}

int RunApp(int argc, const char* const* argv) {
    OptionsResult parsed = ParseOptions(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "roadquesta: " << parsed.error << "\n";
        return 2;
    }
    int status = RunApp(parsed.options, std::cout, std::cerr);
    std::cout.flush();
    return status;
}

}  // namespace rq
