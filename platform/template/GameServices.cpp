#include "platform/template/GameServices.h"

#include "platform/ads/RewardedAds.h"
#include "platform/engine/World.h"

namespace rq {

namespace {
LogSink WorldLog(World& world) {
    World* w = &world;
    return [w](const std::string& line) { w->log().Info(line); };
}
}  // namespace

Settings& GameSettings(World& world) {
    if (auto* s = world.Service<Settings>()) return *s;
    return world.SetService<Settings>(std::make_unique<Settings>());
}

LinkOpener& Links(World& world) {
    if (auto* l = world.Service<LinkOpener>()) return *l;
    return world.SetService<LinkOpener>(std::make_unique<RecordingLinkOpener>(WorldLog(world)));
}

NetworkStatus& Network(World& world) {
    if (auto* n = world.Service<NetworkStatus>()) return *n;
    return world.SetService<NetworkStatus>(std::make_unique<NetworkStatus>());
}

void InstallGameServices(World& world, Settings settings, bool headless) {
    bool reachable = settings.GetBool(setting::kNetworkReachable, true);
    bool adsReady = settings.GetBool(setting::kAdsReady, true);
    world.SetService<Settings>(std::make_unique<Settings>(std::move(settings)));
    if (headless) {
        world.SetService<LinkOpener>(std::make_unique<RecordingLinkOpener>(WorldLog(world)));
    } else {
        world.SetService<LinkOpener>(std::make_unique<SystemLinkOpener>(WorldLog(world)));
    }
    Network(world).reachable = reachable;
    Ads(world).SetAvailable(adsReady);
}

bool OpenLinkSetting(World& world, const char* settingName) {
    std::string url = GameSettings(world).GetString(settingName);
    if (url.empty()) {
        world.log().Warning(std::string("no link is set for '") + settingName + "'");
        return false;
    }
    return Links(world).Open(url);
}

}  // namespace rq
