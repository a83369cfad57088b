#include "app/Game.h"

#include "platform/audio/AudioComponents.h"
#include "platform/device/Culture.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/components/WidgetEvents.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/vehicle/components/CarController.h"

namespace rq {

// Every component type the game's scene files may name.
void RegisterGameComponents(TypeRegistry& types) {
    RegisterAudioComponents(types);
    RegisterPhysicsComponents(types);
    RegisterVehicleComponents(types);
}

GameWorld CreateGameWorld(const GameConfig& config) {
    GameWorld out;
    WorldOptions options;
    options.clock = std::make_unique<FixedClock>(config.frameSeconds);
    options.contentDir = config.contentDir.string();
    options.seed = config.seed;
    auto world = std::make_unique<World>(std::move(options));
    World& w = *world;
    RegisterGameComponents(w.types());

    if (!config.dataFolder.empty()) {
        // The store reports from the frame thread only, so writing straight into the log is safe.
        PrefStoreOpenResult prefs =
            PrefStore::Open(config.dataFolder, [&w](const std::string& line) { w.log().Warning(line); });
        if (!prefs) {
            out.error = prefs.error;
            return out;
        }
        w.SetPrefs(std::move(prefs.store));
    }

    InstallAudio(w, config.headless);
    DeviceLocale locale = DeviceLocale::Detect(config.culture, config.language);
    auto& culture = w.SetService<Culture>(std::make_unique<Culture>(locale.cultureName));
    if (culture.FellBack()) w.log().Warning("culture '" + locale.cultureName + "' is not known; using en_US");
    w.SetService<DeviceLocale>(std::make_unique<DeviceLocale>(locale));

    // Scenarios and tests feed events here; a window backend replaces it with its own source.
    w.input().SetSource(&w.Shared<ScriptedInput>());
    AddWidgetEvents(w);

    std::string error;
    if (!w.scenes().LoadBuildList((config.contentDir / "build.json").string(), error)) {
        out.error = error;
        out.contentUnreadable = true;
        return out;
    }
    out.world = std::move(world);
    return out;
}

}  // namespace rq
