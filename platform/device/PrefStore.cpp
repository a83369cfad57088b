#include "platform/device/PrefStore.h"

#include <bit>

#include "platform/device/DataFolder.h"
#include "platform/device/InstanceLock.h"
#include "platform/device/PrefStoreWriter.h"
#include "platform/device/SqlitePrefFile.h"

namespace rq {

namespace {

// Bitwise for floats, so -0 after 0 still counts as a change and a stored NaN as no change.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

template <typename T>
T Read(std::mutex& mutex, const PrefMap& values, const std::string& key, const T& def) {
    std::lock_guard lock(mutex);
    const auto it = values.find(key);
    if (it == values.end()) return def;
    // A value stored under another type counts as missing: after SetInt("a", 3), GetFloat("a",
    // 1.5f) gives 1.5.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return def;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::InMemory() { return std::unique_ptr<PrefStore>(new PrefStore()); }

PrefStoreOpenResult PrefStore::Open(const std::filesystem::path& dataFolder, LogSink log) {
    PrefStoreOpenResult result;
    if (!EnsureDataFolder(dataFolder, result.error)) return result;
    // The lock comes before the file is read, so no other instance can change it afterwards. Each
    // early return below releases the lock through its unique_ptr.
    auto lock = InstanceLock::Acquire(dataFolder, result.error);
    if (!lock) return result;
    PrefMap values;
    auto file = SqlitePrefFile::Open(dataFolder, log, values, result.error);
    if (!file) return result;

    std::unique_ptr<PrefStore> store(new PrefStore());
    store->values = std::move(values);
    store->log = std::move(log);
    store->lock = std::move(lock);
    store->file = std::move(file);
    PrefStore* self = store.get();
    // Created last, because its callback runs Flush, which needs file and log in place.
    store->writer = std::make_unique<PrefStoreWriter>([self] { return self->Flush(true); });
    result.store = std::move(store);
    return result;
}

PrefStore::~PrefStore() {
    // With writer gone, a failure in the last Flush has nothing to wake, and lines it deferred
    // still reach the log below.
    writer.reset();
    if (file) Flush(false);
    PassOnLog();
}

int PrefStore::GetInt(const std::string& key, int def) const { return Read<std::int32_t>(dataMutex, values, key, def); }

float PrefStore::GetFloat(const std::string& key, float def) const { return Read<float>(dataMutex, values, key, def); }

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    return Read<std::string>(dataMutex, values, key, def);
}

bool PrefStore::HasKey(const std::string& key) const {
    std::lock_guard guard(dataMutex);
    return values.count(key) != 0;
}

void PrefStore::SetInt(const std::string& key, int value) { Set(key, PrefValue(std::in_place_index<0>, value)); }

void PrefStore::SetFloat(const std::string& key, float value) { Set(key, PrefValue(std::in_place_index<1>, value)); }

void PrefStore::SetString(const std::string& key, const std::string& value) {
    {
        // The same text again is the common case (plates mirrored every frame): answer it
        // without copying the text.
        std::lock_guard guard(dataMutex);
        const auto it = values.find(key);
        const std::string* stored = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
        if (stored && *stored == value) return;
    }
    Set(key, PrefValue(std::in_place_index<2>, value));
}

void PrefStore::Set(const std::string& key, PrefValue value) {
    bool wake = false;
    {
        std::lock_guard guard(dataMutex);
        // Screens that mirror a value every frame would otherwise keep the writer busy for nothing.
        const auto it = values.find(key);
        if (it != values.end() && SameValue(it->second, value)) {
            // nothing to store
        } else if (file) {
            values[key] = value;
            wake = pending.Empty();
            pending.values[key] = std::move(value);
        } else {
            values[key] = std::move(value);
        }
    }
    if (wake && writer) writer->Wake();
    PassOnLog();
}

void PrefStore::DeleteAll() {
    bool wake = false;
    {
        std::lock_guard guard(dataMutex);
        values.clear();
        if (file) {
            wake = pending.Empty();
            // Sets queued before the wipe are dropped; those made after it join the same batch.
            pending.values.clear();
            pending.clearFirst = true;
        }
    }
    if (wake && writer) writer->Wake();
    PassOnLog();
}

bool PrefStore::Save() {
    const bool written = !file || Flush(false);
    PassOnLog();
    return written;
}

std::filesystem::path PrefStore::FilePath() const { return file ? file->Path() : std::filesystem::path(); }

bool PrefStore::Flush(bool fromWriter) {
    std::lock_guard fileGuard(fileMutex);
    PrefChanges batch;
    {
        std::lock_guard guard(dataMutex);
        std::swap(batch, pending);
    }
    if (batch.Empty()) return true;

    std::string error;
    bool busy = false;
    if (file->Write(batch, error, busy)) {
        batchesWritten.fetch_add(1, std::memory_order_relaxed);
        batch = PrefChanges();
    } else if (!busy) {
        // The disk took nothing of the batch (it is full, or one value is too big for what is left):
        // one refused value must not hold back every later change, so each goes on its own.
        batch = WriteOneByOne(std::move(batch), error);
    }
    if (batch.Empty()) {
        if (lastWriteFailed) {
            lastWriteFailed = false;
            Report("saved progress " + file->Path().string() + " is being written again", fromWriter);
        }
        return true;
    }
    // Keep the changes and try again shortly; newer writes made meanwhile win over this batch.
    {
        std::lock_guard guard(dataMutex);
        pending.MergeOlder(std::move(batch));
    }
    if (!lastWriteFailed) {
        lastWriteFailed = true;
        Report("cannot write saved progress " + file->Path().string() + ": " + error + " (will keep trying)",
               fromWriter);
    }
    // The writer thread retries by itself; after a failed Save() it has to be told.
    if (!fromWriter && writer) writer->Wake();
    return false;
}

PrefChanges PrefStore::WriteOneByOne(PrefChanges batch, std::string& error) {
    PrefChanges refused;
    bool busy = false;
    if (batch.clearFirst) {
        PrefChanges clear;
        clear.clearFirst = true;
        if (!file->Write(clear, error, busy)) return batch;  // nothing may be written over keys not yet erased
        batchesWritten.fetch_add(1, std::memory_order_relaxed);
    }
    for (auto& [key, value] : batch.values) {
        PrefChanges one;
        one.values.emplace(key, value);
        if (file->Write(one, error, busy)) {
            batchesWritten.fetch_add(1, std::memory_order_relaxed);
        } else {
            refused.values.emplace(key, std::move(value));
        }
    }
    return refused;
}

void PrefStore::Report(std::string line, bool fromWriter) {
    if (!fromWriter) {
        if (log) log(line);
        return;
    }
    std::lock_guard guard(logMutex);
    deferredLog.push_back(std::move(line));
    hasDeferredLog.store(true, std::memory_order_release);
}

void PrefStore::PassOnLog() {
    if (!hasDeferredLog.load(std::memory_order_acquire)) return;
    std::vector<std::string> lines;
    {
        std::lock_guard guard(logMutex);
        lines.swap(deferredLog);
        // Cleared under the same mutex as the swap, so a line added later raises the flag again
        // and is not lost.
        hasDeferredLog.store(false, std::memory_order_relaxed);
    }
    if (log) {
        for (const auto& line : lines) log(line);
    }
}

}  // namespace rq
