#include "app/App.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/ContentFolder.h"
#include "app/Game.h"
#include "app/Validate.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/device/DataFolder.h"
#include "platform/engine/AppQuit.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace rq {

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int) { stopSignal = 1; }

// Ctrl+C and a service manager's stop end the run like a quit, so the progress is flushed.
void CatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool QuitWanted(World& world) { return stopSignal || world.Shared<AppQuit>().requested; }

// Without a scenario: the first scene, then frames until --frames runs out or the game quits.
// An endless headless run keeps to the wall clock so its timers mean real seconds.
int RunFrames(World& world, const Options& options, std::ostream& err) {
    std::string error;
    const std::string first = options.scene.empty() ? "0" : options.scene;
    if (!options.scene.empty() || !world.scenes().buildList().empty()) {
        if (!world.scenes().LoadNow(first, error)) {
            err << "roadquesta: cannot load scene '" << first << "': " << error << "\n";
            return 2;
        }
    }
    const bool paced = options.frames < 0;
    const auto step =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(options.dt));
    auto next = std::chrono::steady_clock::now();
    for (long long i = 0; (options.frames < 0 || i < options.frames) && !QuitWanted(world); ++i) {
        world.Step();
        if (paced) {
            next += step;
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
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
    if (!options.headless) {
        err << "roadquesta: this build has no renderer yet, so only headless runs are available: add --headless\n";
        return 1;
    }

    GameConfig config;
    config.contentDir = content;
    config.dataFolder = ResolveDataFolder(options.dataDir);
    config.headless = true;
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
    CatchStopSignals();

    if (options.scenario.empty()) {
        world.log().SetEcho(true, LogLevel::Info);
        return RunFrames(world, options, err);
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
    ScenarioRunner runner(world, commands, out, err, options.dt);
    return runner.RunFile(options.scenario).exitCode;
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
