// The frame must never wait for saved progress: the plate texts are rewritten nine times a frame
// while the background writer keeps flushing them.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/device/PrefStore.h"

namespace rq {
namespace {

using Clock = std::chrono::steady_clock;

// Declare it before the store that uses it: locals are destroyed in reverse order, so the store is
// gone before its folder is removed.
class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "rq-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        // The error code keeps remove_all from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_NineStringWritesPerFrame(benchmark::State& state) {
    BenchFolder folder;
    auto opened = PrefStore::Open(folder.path, nullptr);
    if (!opened) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    PrefStore& prefs = *opened.store;
    // Nine writes over five different keys: four of them are written twice in a frame.
    const std::string keys[] = {"saveNom", "saveNom1", "saveNom2", "saveNom3", "saveNom5",
                                "saveNom", "saveNom1", "saveNom2", "saveNom3"};
    std::string plate = "A000AA77";
    long long frame = 0;
    Clock::duration longest{};
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        // The text differs from the previous frame's: frame 37 writes A730AA77. It repeats after
        // 100 frames.
        plate[1] = static_cast<char>('0' + frame % 10);
        plate[2] = static_cast<char>('0' + frame / 10 % 10);
        for (const auto& key : keys) prefs.SetString(key, plate);
        const auto spent = Clock::now() - start;
        total += spent;
        // Each frame is timed by hand because the average would hide a single long stall.
        longest = std::max(longest, spent);
        ++frame;
    }
    state.counters["ns_per_frame"] = std::chrono::duration<double, std::nano>(total).count() / frame;
    state.counters["longest_stall_us"] = std::chrono::duration<double, std::micro>(longest).count();
}
BENCHMARK(BM_NineStringWritesPerFrame)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_SaveOf1000ChangedKeys(benchmark::State& state) {
    BenchFolder folder;
    auto opened = PrefStore::Open(folder.path, nullptr);
    if (!opened) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    PrefStore& prefs = *opened.store;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The round makes each key's value new: key5 gets 5, then 1005. Setting them is kept out
        // of the timing.
        for (int i = 0; i < 1000; ++i) prefs.SetInt("key" + std::to_string(i), round * 1000 + i);
        ++round;
        state.ResumeTiming();
        prefs.Save();
    }
}
// Wall time includes waiting for the disk, which CPU time leaves out.
BENCHMARK(BM_SaveOf1000ChangedKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rq
