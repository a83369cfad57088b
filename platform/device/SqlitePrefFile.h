#pragma once
// The saved progress on disk: one SQLite database in the data folder holding a table of
// (key, kind, value) rows. Only the store's flushes write to it.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/LogSink.h"
#include "platform/device/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rq {

class SqlitePrefFile {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens (or creates) `folder`/prefs.sqlite and loads every row into `values`. A file that cannot
    // be read as our table is moved aside as prefs.sqlite.damaged-<UTC time> together with its
    // -wal and -shm, one line goes to `log`, and a fresh file takes its place. Returns null with
    // `error` set only when even a fresh file cannot be made.
    static std::unique_ptr<SqlitePrefFile> Open(const std::filesystem::path& folder, const LogSink& log,
                                                PrefMap& values, std::string& error);

    ~SqlitePrefFile();
    SqlitePrefFile(const SqlitePrefFile&) = delete;
    SqlitePrefFile& operator=(const SqlitePrefFile&) = delete;

    // Writes the whole batch in one transaction: on disk afterwards, or not at all. `busy` tells a
    // refusal because another program holds the file from one by the disk.
    bool Write(const PrefChanges& changes, std::string& error, bool& busy);

    const std::filesystem::path& Path() const { return path; }

private:
    SqlitePrefFile(std::filesystem::path path, sqlite3* db) : path(std::move(path)), db(db) {}
    bool Prepare(std::string& error);
    bool Exec(const char* sql, std::string& error);

    std::filesystem::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* clearAll = nullptr;
};

// Renames `file` (and its -wal and -shm) to `file`.damaged-<UTC time>; returns the new path of the
// main file, or an empty path with `error` set. Nothing is ever deleted.
std::filesystem::path MoveDamagedAside(const std::filesystem::path& file, std::string& error);

}  // namespace rq
