#pragma once
// Backend wiring: one World with the services a run of the game needs.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rq {

class World;
class TypeRegistry;

struct GameConfig {
    std::filesystem::path contentDir;
    std::filesystem::path dataFolder;  // empty: saved progress lives in memory only (validation, tests)
    bool headless = true;
    double frameSeconds = 1.0 / 60.0;  // the fixed clock of headless runs
    unsigned long long seed = 12345;
    std::string culture;  // overrides; empty: from the environment
    std::string language;
    std::vector<std::string> settingOverrides;  // "key=value", from --set and --ads
};

struct GameWorld {
    std::unique_ptr<World> world;
    std::string error;               // why there is no world: the data folder is in use, the build list is broken
    bool contentUnreadable = false;  // the build list, rather than the data folder, was the problem
    explicit operator bool() const { return world != nullptr; }
};

// Every component type the executable knows; new modules add their registration here.
void RegisterGameComponents(TypeRegistry& types);

// Builds the world: clock, saved progress, audio, culture, widget events, scripted input and the
// build list of the content folder. Nothing is loaded into the scene yet.
GameWorld CreateGameWorld(const GameConfig& config);

}  // namespace rq
