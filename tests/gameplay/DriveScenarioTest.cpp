// The drive scenario in-process, with every module of the drive registered, so the test map and
// the scenario are checked even where the program's own wiring is not in yet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioRunner.h"
#include "core/CoreComponents.h"
#include "gameplay/GameplayComponents.h"
#include "platform/ads/RewardedAds.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/template/GameServices.h"
#include "platform/template/TemplateComponents.h"

using namespace rq;
namespace fs = std::filesystem;

TEST(DriveScenario, RunsOnTheTestMap) {
    const fs::path content = RQ_CONTENT_DIR;
    const fs::path temp = fs::temp_directory_path() / ("rq_drive_" + std::to_string(getpid()));
    fs::remove_all(temp);
    fs::create_directories(temp);

    GameConfig config;
    config.contentDir = content;
    config.dataFolder = temp / "data";
    GameWorld game = CreateGameWorld(config);
    ASSERT_TRUE(game) << game.error;
    World& world = *game.world;
    RegisterTemplateComponents(world.types());
    RegisterAdsComponents(world.types());
    RegisterCoreComponents(world.types());
    RegisterGameplayComponents(world.types());
    Settings settings;
    std::string error;
    ASSERT_TRUE(settings.LoadFile(content / "settings.json", error)) << error;
    InstallGameServices(world, settings, true);

    // The head of the game's build list: the start scene goes on to the menu, here an empty one.
    const fs::path buildList = temp / "build.json";
    std::ofstream(buildList) << R"({"scenes": [{"name": "Startup", "path": "scenes/startup.json"},
                                              {"name": "MainMenu", "path": "scenes/empty.json"},
                                              {"name": "testmap", "path": "scenes/testmap.json"}]})";
    ASSERT_TRUE(world.scenes().LoadBuildList(buildList.string(), error)) << error;

    ScenarioCommands commands;
    RegisterBuiltinCommands(commands);
    std::ostringstream out, err;
    ScenarioRunner runner(world, commands, out, err, 1.0 / 60.0);
    ScenarioOutcome outcome = runner.RunFile(RQ_SCENARIO_DIR "/drive.scenario");
    EXPECT_EQ(outcome.exitCode, 0) << out.str() << err.str();
    EXPECT_GT(outcome.checks, 20);
    game.world.reset();
    fs::remove_all(temp);
}
