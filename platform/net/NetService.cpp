/*
 * Hands out web requests and drives the backend that answers them. GetText and GetPicture create a
 * request, refuse it at once if its address is not a web address, and otherwise pass it to the
 * backend with the current limits. Caller and backend share the request, so the caller only
 * watches it finish while PollEvents moves the backend on. InstallNet picks the backend from the
 * settings; Net sets up an offline service when the world has none.
 */
#include "platform/net/NetService.h"

#include <thread>

#include "platform/device/Settings.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldTime.h"
#include "platform/net/CurlNetBackend.h"
#include "platform/net/OfflineNetBackend.h"
#include "platform/net/Url.h"

namespace rq {

namespace {
constexpr size_t kKeptAddresses = 1000;
}

NetService::NetService(World& world, std::unique_ptr<NetBackend> backend, NetLimits limits)
    : world_(world), backend_(std::move(backend)), limits_(limits) {
    AddSystem(world_, this);
}

// The world has to drop its pointer before the backend and the other members are destroyed.
NetService::~NetService() { RemoveSystem(world_, this); }

OfflineNetBackend* NetService::offline() { return dynamic_cast<OfflineNetBackend*>(backend_.get()); }

WebRequestPtr NetService::Start(const std::string& url, WebRequestKind kind) {
    auto request = std::make_shared<WebRequest>(url, kind);
    // Recorded before the address check, so refused addresses show up in requested() too.
    requested_.push_back(url);
    if (requested_.size() > kKeptAddresses) requested_.pop_front();
    if (!IsWebUrl(url)) {
        request->Fail("only http and https addresses are fetched, not '" + url + "'");
        return request;
    }
    backend_->Start(request, limits_);
    return request;
}

WebRequestPtr NetService::GetText(const std::string& url) { return Start(url, WebRequestKind::Text); }
WebRequestPtr NetService::GetPicture(const std::string& url) { return Start(url, WebRequestKind::Picture); }

void NetService::PollEvents() {
    // A default time point means there was no poll yet, so there is nothing to measure the frame
    // from.
    if (holdToWallTime_ && backend_->InFlight() > 0 && lastPoll_ != std::chrono::steady_clock::time_point{}) {
        auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(TimeOf(world_).unscaledDeltaTime));
        // Sleeps only for the rest of the frame: with a frame time of 0.020 s and 0.005 s already
        // spent, about 0.015 s. If the moment has passed, it returns at once.
        std::this_thread::sleep_until(lastPoll_ + frame);
    }
    lastPoll_ = std::chrono::steady_clock::now();
    backend_->Poll(TimeOf(world_).unscaledTime);
}

NetService& Net(World& world) {
    if (auto* n = ServiceOf<NetService>(world)) return *n;
    return SetService<NetService>(world, std::make_unique<NetService>(world, std::make_unique<OfflineNetBackend>()));
}

void InstallNet(World& world, const Settings& settings, bool headless) {
    std::string kind = settings.GetString("net.backend", headless ? "offline" : "curl");
    std::unique_ptr<NetBackend> backend;
    if (kind == "curl") {
        backend = std::make_unique<CurlNetBackend>();
    } else {
        if (kind != "offline") LogOf(world).Warning("net.backend '" + kind + "' is not known; running offline");
        auto offline = std::make_unique<OfflineNetBackend>();
        offline->LoadAnswers(settings);
        backend = std::move(offline);
    }
    auto& net = SetService<NetService>(
        world, std::make_unique<NetService>(world, std::move(backend), NetLimits::FromSettings(settings)));
    net.SetHoldToWallTime(settings.GetBool("net.holdToWallTime", false));
}

}  // namespace rq
