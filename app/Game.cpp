/*
 * Builds a World in dependency order: component types, saved progress, settings, the services that
 * use them, locale and texts, input, and last the build list. The world stays in a local pointer
 * until everything has succeeded. A failing step returns early with an error text and a null
 * world, and the half-built one is destroyed on the way out. Missing texts or an unknown culture
 * do not stop the build; they cost at most a warning.
 */
#include "app/Game.h"

#include "ai/AiComponents.h"
#include "cameras/CameraController.h"
#include "cameras/CameraViewComponents.h"
#include "core/CheatController.h"
#include "core/CoreComponents.h"
#include "core/PrefKeys.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/levels/LevelComponents.h"
#include "gameplay/timers/TimerComponents.h"
#include "gameplay/world/WorldPropComponents.h"
#include "garage/GarageComponents.h"
#include "instruments/InstrumentComponents.h"
#include "painting/PaintingComponents.h"
#include "platform/ads/RewardedAds.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/Culture.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/PrefStore.h"
#include "platform/device/Settings.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/components/WidgetEvents.h"
#include "platform/gui/GuiSystem.h"
#include "platform/localisation/Localisation.h"
#include "platform/net/NetService.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/radar/Radar.h"
#include "platform/render/scene/RenderComponents.h"
#include "platform/showcase/ShowcasePanel.h"
#include "platform/template/GameServices.h"
#include "platform/template/TemplateComponents.h"
#include "platform/traffic/Traffic.h"
#include "platform/vehicle/components/VehicleController.h"
#include "services/GameConfigs.h"
#include "ui/UiComponents.h"
#include "ui/language/LangSystem.h"
#include "ui/layout/LayoutComponents.h"

namespace rq {

// Every component type the game's scene files may name.
void RegisterGameComponents(TypeRegistry& types) {
    RegisterAudioComponents(types);
    RegisterPhysicsComponents(types);
    RegisterVehicleComponents(types);
    RegisterAdsComponents(types);
    RegisterRadarComponents(types);
    RegisterTemplateComponents(types);
    RegisterCoreComponents(types);
    RegisterCheatComponents(types);
    RegisterGameplayComponents(types);
    RegisterWorldPropComponents(types);
    RegisterTimerComponents(types);
    RegisterRenderComponents(types);
    RegisterShowcaseComponents(types);
    RegisterCameraComponents(types);
    RegisterServicesComponents(types);
    RegisterGarageComponents(types);
    RegisterCameraViewComponents(types);
    RegisterInstrumentComponents(types);
    RegisterAiComponents(types);
    RegisterLevelComponents(types);
    RegisterLocalisationComponents(types);
    RegisterTrafficComponents(types);
    RegisterUiComponents(types);
    RegisterLayoutComponents(types);
    RegisterPaintingComponents(types);
}

// The texts of every language; the current one follows the stored language code, or the
// device's language before the menu has stored one.
static void InstallLocalisation(World& w, const std::filesystem::path& contentDir) {
    Localisation& localisation = Localise(w);
    const std::filesystem::path folder = contentDir / "localisation";
    // A content folder without texts is accepted silently, and errors inside the folder become
    // warnings, so neither keeps the game from starting.
    if (std::filesystem::is_directory(folder)) {
        std::vector<std::string> errors;
        localisation.LoadFolder(folder.string(), errors);
        for (const std::string& e : errors) w.log().Warning("localisation: " + e);
    }
    std::string code = w.Prefs().GetString(keys::kLanguage);
    if (code.empty()) {
        // CreateGameWorld sets this service before calling here. Without it the device language
        // would count as an empty string and the player's own would be ignored.
        const DeviceLocale* device = w.Service<DeviceLocale>();
        code = LangSystem::CodeForDeviceLanguage(device ? device->language : std::string());
    }
    localisation.SetCurrent(LocalisationForCode(code));
}

GameWorld CreateGameWorld(const GameConfig& config) {
    GameWorld out;
    WorldOptions options;
    // The default clock; RunApp replaces it for a window played in real time or when the wall
    // clock is asked for.
    options.clock = std::make_unique<FixedClock>(config.frameSeconds);
    options.contentDir = config.contentDir.string();
    options.seed = config.seed;
    auto world = std::make_unique<World>(std::move(options));
    // Refers to the World itself, not to the pointer, so this reference and the log callback's
    // capture of it stay valid when ownership moves to the result at the end.
    World& w = *world;
    RegisterGameComponents(w.types());

    if (!config.dataFolder.empty()) {
        // The store reports from the frame thread only, so writing straight into the log is safe.
        PrefStoreOpenResult prefs =
            PrefStore::Open(config.dataFolder, [&w](const std::string& line) { w.log().Warning(line); });
        // contentUnreadable stays false here, which makes RunApp exit with 1; the content and
        // settings failures below set it and exit with 2.
        if (!prefs) {
            out.error = prefs.error;
            return out;
        }
        w.SetPrefs(std::move(prefs.store));
    }

    // Links, identifiers and switches: content/settings.json, then the player's own file, then the command line.
    // A content folder without settings (a test folder, a mod) runs with none: links and adverts are then off.
    std::filesystem::path defaults = config.contentDir / "settings.json";
    // Without a data folder there is no player's file, and the empty path stands for that layer.
    std::filesystem::path userFile =
        config.dataFolder.empty() ? std::filesystem::path() : config.dataFolder / "settings.json";
    SettingsLoad settings;
    std::error_code missing;
    // The error_code overload returns false instead of throwing when the file cannot be examined.
    // Without the defaults file the player's file is not read either: only the command line
    // overrides apply, on top of empty settings.
    if (std::filesystem::exists(defaults, missing)) {
        settings = Settings::LoadLayers(defaults, userFile, config.settingOverrides);
    } else if (!settings.settings.ApplyOverrides(config.settingOverrides, settings.error)) {
        settings.error = "--set: " + settings.error;
    }
    // Logged before the error check, so the warnings are recorded even when the settings are then
    // refused.
    for (const std::string& warning : settings.warnings) w.log().Warning(warning);
    if (!settings.ok()) {
        out.error = settings.error;
        // Also set when a command line override is refused, not just when a content file is at
        // fault.
        out.contentUnreadable = true;
        return out;
    }
    // Has to come before InstallGameServices, which is given the settings by move; nothing after
    // that call may read them.
    InstallNet(w, settings.settings, config.headless);
    if (!config.dataFolder.empty())
        w.SetService<ExternalStorage>(std::make_unique<ExternalStorage>(config.dataFolder / "external"));
    InstallGameServices(w, std::move(settings.settings), config.headless);

    InstallAudio(w, config.headless);
    DeviceLocale locale = DeviceLocale::Detect(config.culture, config.language);
    auto& culture = w.SetService<Culture>(std::make_unique<Culture>(locale.cultureName));
    if (culture.FellBack()) w.log().Warning("culture '" + locale.cultureName + "' is not known; using en_US");
    // Must be in place before InstallLocalisation, which reads the device language from this
    // service when no language code is stored.
    w.SetService<DeviceLocale>(std::make_unique<DeviceLocale>(locale));
    InstallLocalisation(w, config.contentDir);

    // Scenarios and tests feed events here; a window backend replaces it with its own source.
    w.input().SetSource(&w.Shared<ScriptedInput>());
    AddWidgetEvents(w);
    // The OnGUI pass runs headless too: panels keep their logic and answer scripted clicks.
    InstallGui(w);

    std::string error;
    // Reads the list of scenes but enters none; RunApp loads the first scene once its window and
    // clock are set up.
    if (!w.scenes().LoadBuildList((config.contentDir / "build.json").string(), error)) {
        out.error = error;
        out.contentUnreadable = true;
        return out;
    }
    // The one place the result gets its world, so GameWorld tests true only after every step above
    // has succeeded.
    out.world = std::move(world);
    return out;
}

}  // namespace rq
