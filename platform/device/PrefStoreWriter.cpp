/*
 * Runs one thread that sleeps until a wake, waits out the gather time and then flushes with the
 * mutex released, so Wake() never waits for the disk.
 */
#include "platform/device/PrefStoreWriter.h"

namespace rq {

PrefStoreWriter::PrefStoreWriter(std::function<bool()> flush) : flush(std::move(flush)) {
    thread = std::thread([this] { Run(); });
}

PrefStoreWriter::~PrefStoreWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    signal.notify_one();
    thread.join();
}

void PrefStoreWriter::Wake() {
    {
        std::lock_guard lock(mutex);
        woken = true;
    }
    signal.notify_one();
}

void PrefStoreWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        signal.wait(lock, [this] { return woken || stopping; });
        if (stopping) return;
        signal.wait_for(lock, kGatherTime, [this] { return stopping; });
        if (stopping) return;
        // Cleared before the flush, not after, so a Wake() that arrives during the flush starts
        // another round.
        woken = false;
        lock.unlock();
        const bool written = flush();
        lock.lock();
        if (!written) woken = true;
    }
}

}  // namespace rq
