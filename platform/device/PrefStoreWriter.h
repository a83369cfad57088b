#pragma once
// The background thread that carries the store's changes to the disk. It sleeps until told that
// something changed, lets further changes gather for a moment, then runs one flush for all of them.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace rq {

class PrefStoreWriter {
public:
    // How long changes gather before a flush. Together with the flush itself this stays well under
    // the one second within which every change must be durable.
    static constexpr std::chrono::milliseconds kGatherTime{250};

    // `flush` returns false when the disk refused the changes; they are tried again after the next gather.
    explicit PrefStoreWriter(std::function<bool()> flush);
    ~PrefStoreWriter();  // stops without a last flush; the owner flushes synchronously
    PrefStoreWriter(const PrefStoreWriter&) = delete;
    PrefStoreWriter& operator=(const PrefStoreWriter&) = delete;

    // Called when the store goes from clean to dirty; cheap, never waits for the disk.
    void Wake();

private:
    void Run();

    std::function<bool()> flush;
    std::mutex mutex;
    std::condition_variable signal;
    bool woken = false;
    bool stopping = false;
    std::thread thread;
};

}  // namespace rq
