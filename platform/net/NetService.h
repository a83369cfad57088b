#pragma once
// The world's web requests. Game code asks for a text or a picture and waits on the request in a
// routine; the service moves every request on once per frame (step 1) and never blocks it.
//
//   WebRequestPtr doc = Net(world()).GetText(url);
//   co_await *doc;
//   if (!doc->ok()) log(doc->error());

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "platform/engine/WorldSystem.h"
#include "platform/net/NetBackend.h"
#include "platform/net/NetLimits.h"

namespace rq {

class Settings;
class World;
class OfflineNetBackend;

class NetService : public WorldSystem {
public:
    NetService(World& world, std::unique_ptr<NetBackend> backend, NetLimits limits = {});
    ~NetService() override;

    // Requests; an address that is not http or https fails at once and reaches no backend.
    WebRequestPtr GetText(const std::string& url);
    WebRequestPtr GetPicture(const std::string& url);

    int InFlight() const { return backend_->InFlight(); }
    NetLimits& limits() { return limits_; }
    NetBackend& backend() { return *backend_; }
    // The offline table when that backend runs, else null.
    OfflineNetBackend* offline();
    // Every address asked for in this run, oldest first (the last 1000).
    const std::deque<std::string>& requested() const { return requested_; }

    // While requests are in flight, each frame lasts at least its frame time on the wall clock, so a
    // fixed-step headless run meets a real server's timing.
    void SetHoldToWallTime(bool on) { holdToWallTime_ = on; }
    bool holdToWallTime() const { return holdToWallTime_; }

    void PollEvents() override;

private:
    WebRequestPtr Start(const std::string& url, WebRequestKind kind);
    World& world_;
    std::unique_ptr<NetBackend> backend_;
    NetLimits limits_;
    std::deque<std::string> requested_;
    bool holdToWallTime_ = false;
    std::chrono::steady_clock::time_point lastPoll_{};
};

// The world's service; a world without one gets the offline backend with no answers.
NetService& Net(World& world);
// "net.backend" = "curl" or "offline" (default: offline headless, curl with a window);
// "net.holdToWallTime" switches the wall-clock hold on; "net.answer.<address>" fill the offline table.
void InstallNet(World& world, const Settings& settings, bool headless);

}  // namespace rq
