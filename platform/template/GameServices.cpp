/*
 * Gives a world its device services and wires them to each other. Most accessors return the
 * service the world already holds, or else create a default and register it, so callers need no
 * setup step. InstallGameServices is the explicit path for a real run: it stores the settings
 * first and then derives the link opener, reachability and advert switches from them.
 */
#include "platform/template/GameServices.h"

#include <unistd.h>

#include "platform/ads/RewardedAds.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/WorldTime.h"

namespace rq {

namespace {
// The sink keeps a plain pointer to the world, so whatever holds it must not outlive that world.
LogSink WorldLog(World& world) {
    World* w = &world;
    return [w](const std::string& line) { LogOf(*w).Info(line); };
}
}  // namespace

Settings& GameSettings(World& world) {
    if (auto* s = ServiceOf<Settings>(world)) return *s;
    return SetService<Settings>(world, std::make_unique<Settings>());
}

LinkOpener& Links(World& world) {
    if (auto* l = ServiceOf<LinkOpener>(world)) return *l;
    return SetService<LinkOpener>(world, std::make_unique<RecordingLinkOpener>(WorldLog(world)));
}

NetworkStatus& Network(World& world) {
    if (auto* n = ServiceOf<NetworkStatus>(world)) return *n;
    return SetService<NetworkStatus>(world, std::make_unique<NetworkStatus>());
}

Toasts& GameToasts(World& world) { return SharedOf<Toasts>(world); }

NativeBridge& Native(World& world) {
    if (auto* n = ServiceOf<NativeBridge>(world)) return *n;
    World* w = &world;
    // The callbacks look their service up when called, not now, so a link opener or settings
    // object installed after the bridge is still the one used.
    NativeBridge::Desktop d;
    d.log = WorldLog(world);
    // Unscaled time keeps toasts timed even when the end of a drive has set timeScale to 0.
    d.toast = [w](const std::string& text) { GameToasts(*w).Show(text, TimeOf(*w).unscaledTime); };
    d.openLink = [w](const std::string& link) { return Links(*w).Open(link); };
    d.openMail = [w](const std::string& link) { return Links(*w).OpenMail(link); };
    d.setting = [w](const std::string& key) { return GameSettings(*w).GetString(key); };
    return SetService<NativeBridge>(world, std::make_unique<NativeBridge>(std::move(d)));
}

DisplayMode& Display(World& world) {
    if (auto* d = ServiceOf<DisplayMode>(world)) return *d;
    return SetService<DisplayMode>(world, std::make_unique<DisplayMode>());
}

ExternalStorage& Storage(World& world) {
    if (auto* s = ServiceOf<ExternalStorage>(world)) return *s;
    // The process id in the folder name keeps two runs at the same time out of each other's files.
    auto root = std::filesystem::temp_directory_path() / ("roadquesta-external-" + std::to_string(::getpid()));
    return SetService<ExternalStorage>(world, std::make_unique<ExternalStorage>(root));
}

void InstallGameServices(World& world, Settings settings, bool headless) {
    // The switches are read before the settings are moved into the service; after the move the
    // parameter no longer holds them.
    bool reachable = settings.GetBool(setting::kNetworkReachable, true);
    bool adsReady = settings.GetBool(setting::kAdsReady, true);
    bool paced = settings.GetBool("ads.paced", true);
    double pauseSeconds = settings.GetNumber("ads.pauseAfterShowSeconds", 60.0);
    SetService<Settings>(world, std::make_unique<Settings>(std::move(settings)));
    if (headless) {
        SetService<LinkOpener>(world, std::make_unique<RecordingLinkOpener>(WorldLog(world)));
    } else {
        SetService<LinkOpener>(world, std::make_unique<SystemLinkOpener>(WorldLog(world)));
    }
    Network(world).reachable = reachable;
    // Set on the world's advert service, apart from the pacing below, so headless runs follow the
    // ready switch too.
    Ads(world).SetAvailable(adsReady);
    // On the desktop the test advert paces itself like a network's: once shown, the next one
    // is a minute away, so the options, the missions and the end screen do not each show one.
    if (!headless && paced) Ads(world).pauseAfterShowSeconds = static_cast<float>(pauseSeconds);
}

// False means either that the setting is empty, which is logged with its name, or that the opener
// itself reported false.
bool OpenLinkSetting(World& world, const char* settingName) {
    std::string url = GameSettings(world).GetString(settingName);
    if (url.empty()) {
        LogOf(world).Warning(std::string("no link is set for '") + settingName + "'");
        return false;
    }
    return Links(world).Open(url);
}

}  // namespace rq
