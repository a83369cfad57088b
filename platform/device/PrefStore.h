#pragma once
// The saved progress of one game: 32-bit integers, 32-bit floats and strings under case-sensitive
// keys. Reads and writes touch memory only, so the frame never waits for the disk; a background
// writer makes every change durable within a second, and Save() or destroying the store (a normal
// quit) flushes at once.
//
// Use from one thread (the frame thread). The log sink is only ever called on that thread too:
// problems the background writer meets are passed on at the next call into the store.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/LogSink.h"
#include "platform/device/PrefValue.h"

namespace rq {

class InstanceLock;
class SqlitePrefFile;
class PrefStoreWriter;

class PrefStore;

// What opening a data folder gave: the store, or one line saying why not.
struct PrefStoreOpenResult {
    std::unique_ptr<PrefStore> store;
    std::string error;
    explicit operator bool() const { return store != nullptr; }
};

class PrefStore {
public:
    // A store that lives in memory only, for tests and tools.
    static std::unique_ptr<PrefStore> InMemory();

    // Opens the saved progress in `dataFolder` (created when missing) and holds the folder's lock
    // for as long as the store lives, so a second process gets "another Road Questa is already
    // running on the data folder <path>". A damaged file is moved aside and logged, and the store
    // starts empty; that is not an error.
    static PrefStoreOpenResult Open(const std::filesystem::path& dataFolder, LogSink log);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key that is absent, or holds another kind of value, reads as the default.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // True once any value was written under the key (and not deleted since).
    bool HasKey(const std::string& key) const;

    // Removes every key; durable like any other change.
    void DeleteAll();

    // Writes every pending change to the disk; returns when they are there, true when all of them
    // are (false when the disk refused some: they stay pending and are tried again).
    bool Save();

    // Transactions that reached the disk so far (0 for an in-memory store).
    std::uint64_t BatchesWritten() const { return batchesWritten.load(std::memory_order_relaxed); }

    // The database file, empty for an in-memory store.
    std::filesystem::path FilePath() const;

private:
    PrefStore() = default;
    void Set(const std::string& key, PrefValue value);
    bool Flush(bool fromWriter);                                       // false when the disk refused the batch
    PrefChanges WriteOneByOne(PrefChanges batch, std::string& error);  // what is still refused
    void Report(std::string line, bool fromWriter);
    void PassOnLog();

    mutable std::mutex dataMutex;  // values and pending; never held while touching the disk
    PrefMap values;
    PrefChanges pending;

    std::mutex fileMutex;  // one flush at a time, in the order the batches were taken
    bool lastWriteFailed = false;
    std::atomic<std::uint64_t> batchesWritten{0};

    std::mutex logMutex;
    std::vector<std::string> deferredLog;
    std::atomic<bool> hasDeferredLog{false};
    LogSink log;

    // Destroyed bottom-up: the writer stops first, the file closes, and the lock goes last.
    std::unique_ptr<InstanceLock> lock;
    std::unique_ptr<SqlitePrefFile> file;
    std::unique_ptr<PrefStoreWriter> writer;
};

}  // namespace rq
