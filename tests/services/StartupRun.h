#pragma once
// A headless game on the real content, its data folder of its own, the start-up services
// pointed at a loopback server (or answering offline), stepped until something holds.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "services/GameConfigs.h"

namespace rq::test {

inline std::filesystem::path FreshDataFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() / ("rq_services_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

class StartupRun {
public:
    StartupRun(std::filesystem::path data, std::vector<std::string> overrides) : data_(std::move(data)) {
        GameConfig config;
        config.contentDir = RQ_CONTENT_DIR;
        config.dataFolder = data_;
        config.headless = true;
        config.settingOverrides = std::move(overrides);
        GameWorld game = CreateGameWorld(config);
        error = game.error;
        world = std::move(game.world);
    }
    World& w() { return *world; }
    GameConfigsShared& shared() { return gameConfigs::Shared(*world); }
    bool Start() {
        std::string e;
        return world->scenes().LoadNow("0", e);
    }
    std::string Scene() const { return world->scenes().activeSceneName(); }
    // Frames (with a short sleep, so a real server gets its turn) until `done` or the guard.
    template <class Pred>
    bool StepUntil(Pred done, int maxFrames = 60 * 40) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    bool LogHas(const std::string& part) const {
        for (const auto& line : world->log().lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string error;
    std::unique_ptr<World> world;

private:
    std::filesystem::path data_;
};

}  // namespace rq::test
