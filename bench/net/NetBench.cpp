// Web requests must never cost a frame: with ten requests stuck on a server that never answers,
// the longest headless frame stays within 2 ms of a run without them; and a 50 MB answer is cut
// off at its cap, so resident memory grows by at most the cap plus 5 MB.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "platform/engine/World.h"
#include "platform/net/CurlNetBackend.h"
#include "platform/net/NetService.h"
#include "tests/net/ServerProcess.h"

namespace rq {
namespace {

using Clock = std::chrono::steady_clock;

// Resident memory in KiB, from /proc: now ("VmRSS:") or the peak since the last reset ("VmHWM:").
long ResidentKiB(const char* which = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == which) {
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

using test::ServerProcess;

ServerProcess& Server() {
    static ServerProcess server;
    return server;
}
// Made before main, while the benchmark has no other thread.
[[maybe_unused]] ServerProcess& kServer = Server();

NetService& InstallCurl(World& world) {
    NetLimits limits;  // the game's own limits: 2 s to connect, 4 s for a document
    return world.SetService<NetService>(
        std::make_unique<NetService>(world, std::make_unique<CurlNetBackend>(), limits));
}

// Frames of an empty world; state.range(0) requests to /never are in flight all the while.
void BM_LongestFrameWithStuckRequests(benchmark::State& state) {
    const int stuck = static_cast<int>(state.range(0));
    double longest = 0.0, total = 0.0;
    long frames = 0;
    for (auto _ : state) {
        World world;
        NetService& net = InstallCurl(world);
        std::vector<WebRequestPtr> requests;
        for (int i = 0; i < stuck; ++i) requests.push_back(net.GetText(Server().Url("/never")));
        // 3 s of frames at 60 per second of wall time: the requests stay stuck the whole while.
        auto next = Clock::now();
        for (int f = 0; f < 180; ++f) {
            auto start = Clock::now();
            world.Step();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        if (stuck > 0 && net.InFlight() != stuck) state.SkipWithError("a stuck request ended early");
        for (auto& r : requests) r->Abort();
        world.Step();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = total / std::max(1L, frames);
}
BENCHMARK(BM_LongestFrameWithStuckRequests)->Arg(0)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 50 MB answer streamed without a length, as a document (cap 256 KiB) and as a picture (4 MiB).
void BM_HugeAnswerMemory(benchmark::State& state) {
    const bool picture = state.range(0) == 1;
    const bool small = state.range(0) == 2;  // a small document, for the base line
    long growth = 0;
    for (auto _ : state) {
        World world;
        NetService& net = InstallCurl(world);
        // One small request first: the network and TLS libraries set themselves up once per process.
        WebRequestPtr warm = net.GetText(Server().Url("/doc"));
        while (!warm->IsDone()) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The peak is reset to what is resident now, so it catches growth inside one frame too.
        std::ofstream("/proc/self/clear_refs") << "5";
        long before = ResidentKiB(), peak = before;
        WebRequestPtr r =
            picture ? net.GetPicture(Server().Url("/huge")) : net.GetText(Server().Url(small ? "/doc" : "/huge"));
        auto end = Clock::now() + std::chrono::seconds(20);
        while (!r->IsDone() && Clock::now() < end) {
            world.Step();
            peak = std::max(peak, ResidentKiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!small && (r->ok() || r->error().find("larger than") == std::string::npos))
            state.SkipWithError("not cut off at its cap");
        peak = std::max(peak, ResidentKiB("VmHWM:"));
        growth = peak - before;
    }
    const double capMiB = picture ? 4.0 : 0.25;
    state.counters["rss_growth_MiB"] = growth / 1024.0;
    state.counters["allowed_MiB"] = capMiB + 5.0;
}
BENCHMARK(BM_HugeAnswerMemory)->Arg(2)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rq
