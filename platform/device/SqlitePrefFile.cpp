#include "platform/device/SqlitePrefFile.h"

#include <sqlite3.h>

#include <ctime>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

namespace rq {

namespace {

// Kinds are stored as words so the file reads plainly in the sqlite3 shell.
constexpr const char* kKindNames[] = {"int", "float", "string"};

// The value column has no declared type, so SQLite stores what was bound without converting it:
// the text "12" stays text. Loading relies on this when it compares the stored type with the kind.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value) WITHOUT ROWID";

// SQLite leaves the handle null when it could not allocate one, hence the fixed text.
std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// RAII for a prepared statement used during opening.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return rc == SQLITE_OK && stmt; }
    sqlite3_stmt* get() const { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The byte count is asked for after the text, because fetching the text may convert the value
    // and change its length. Using the count keeps embedded zero bytes; NULL becomes an empty
    // string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Checks that the opened database is ours and reads it. Returns an empty string on success, else why
// the file cannot be used.
// `code` is SQLite's error when SQLite failed, and stays SQLITE_OK when the file's content was refused.
std::string CheckAndLoadRows(sqlite3* db, bool fileHadContent, PrefMap& values);

std::string CheckAndLoad(sqlite3* db, bool fileHadContent, PrefMap& values, int& code) {
    std::string why = CheckAndLoadRows(db, fileHadContent, values);
    code = why.empty() ? SQLITE_OK : sqlite3_extended_errcode(db);
    // Our own verdicts come with whatever SQLite last said, which was success.
    if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
    return why;
}

std::string CheckAndLoadRows(sqlite3* db, bool fileHadContent, PrefMap& values) {
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.Ok()) return ErrorOf(db);
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return ErrorOf(db);
        const std::string verdict = ColumnText(check.get(), 0);
        if (verdict != "ok") return "integrity check failed: " + verdict;
    }

    int objects = 0;
    bool hasPrefs = false;
    {
        Statement schema(db, "SELECT type, name FROM sqlite_master");
        if (!schema.Ok()) return ErrorOf(db);
        int rc;
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            ++objects;
            if (ColumnText(schema.get(), 0) == "table" && ColumnText(schema.get(), 1) == "prefs") hasPrefs = true;
        }
        if (rc != SQLITE_DONE) return ErrorOf(db);
    }

    if (!hasPrefs) {
        // A file we just created is empty; anything else without our table belongs to someone else.
        if (objects > 0 || fileHadContent) return "no prefs table in it";
        char* message = nullptr;
        if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string why = message ? message : ErrorOf(db);
            sqlite3_free(message);
            return why;
        }
        return {};
    }

    {
        Statement columns(db, "PRAGMA table_info(prefs)");
        if (!columns.Ok()) return ErrorOf(db);
        std::vector<std::string> names;
        int rc;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) names.push_back(ColumnText(columns.get(), 1));
        if (rc != SQLITE_DONE) return ErrorOf(db);
        if (names != std::vector<std::string>{"key", "kind", "value"}) return "the prefs table has other columns";
    }

    Statement rows(db, "SELECT key, kind, value FROM prefs");
    if (!rows.Ok()) return ErrorOf(db);
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return "a key that is not text";
        std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == kKindNames[0]) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (type != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                return "key \"" + key + "\" holds no 32-bit integer";
            }
            values[std::move(key)] = static_cast<std::int32_t>(v);
        } else if (kind == kKindNames[1]) {
            // SQLite keeps NaN as NULL.
            if (type == SQLITE_NULL) {
                values[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            } else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                values[std::move(key)] = static_cast<float>(sqlite3_column_double(row, 2));
            } else {
                return "key \"" + key + "\" holds no float";
            }
        } else if (kind == kKindNames[2]) {
            if (type != SQLITE_TEXT) return "key \"" + key + "\" holds no text";
            values[std::move(key)] = ColumnText(row, 2);
        } else {
            return "key \"" + key + "\" has the unknown kind \"" + kind + "\"";
        }
    }
    if (rc != SQLITE_DONE) return ErrorOf(db);
    return {};
}

// A database file shorter than its own header says (pages times page size) lost its end: SQLite's
// quick check reads only the pages it reaches and passes such a file. Empty when it is whole.
std::string CheckLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[100] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {};  // too short for SQLite to take
    if (std::string_view(reinterpret_cast<const char*>(header), 16) != std::string_view("SQLite format 3\0", 16))
        return {};
    auto be32 = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t pageSize = header[16] == 0 && header[17] == 1 ? 65536u : (header[16] << 8) | header[17];
    const std::uint32_t pages = be32(28);
    // The page count in the header holds only while the change counter matches the version it was written at.
    if (pages == 0 || be32(24) != be32(92)) return {};
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const std::uintmax_t expected = std::uintmax_t{pages} * pageSize;
    if (ec || size >= expected) return {};
    return "the file is " + std::to_string(size) + " bytes, its header says " + std::to_string(expected);
}

// Errors that say something about the file's bytes. Everything else (another program holding a
// lock, a full disk, no permission) says nothing about them, and the file must stay where it is.
bool IsDamageCode(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT || code == SQLITE_SCHEMA ||
           code == SQLITE_MISMATCH;
}

// Opens the file as our database; on failure returns null and the reason in `why`, leaving the file
// as it was found so it can be moved aside byte for byte. `damaged` tells real damage from a file
// that cannot be used just now; `busy` that another program holds it.
sqlite3* TryOpen(const std::filesystem::path& path, PrefMap& values, std::string& why, bool& damaged, bool& busy) {
    damaged = busy = false;
    std::error_code ec;
    const bool fileHadContent = std::filesystem::exists(path, ec) && (!std::filesystem::is_regular_file(path, ec) ||
                                                                      std::filesystem::file_size(path, ec) > 0);
    if (fileHadContent) {
        why = CheckLength(path);
        if (!why.empty()) return damaged = true, nullptr;
    }

    sqlite3* db = nullptr;
    // A plain file name: no URI parsing, so nothing in the path can change how the file is opened.
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = ErrorOf(db);
        damaged = IsDamageCode(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Closing must not checkpoint a file we are about to reject.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 500);

    PrefMap loaded;
    int code = SQLITE_OK;
    why = CheckAndLoad(db, fileHadContent, loaded, code);
    if (!why.empty()) {
        const int primary = code & 0xff;
        busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        damaged = code == SQLITE_OK || IsDamageCode(code);
        sqlite3_close(db);
        return nullptr;
    }
    values = std::move(loaded);
    return db;
}

// Takes away an empty file a failed first start made; anything with content, or any folder, stays.
void RemoveIfEmptyFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec)
        std::filesystem::remove(path, ec);
}

}  // namespace

std::filesystem::path MoveDamagedAside(const std::filesystem::path& file, std::string& error) {
    const std::string stamp = UtcStamp();
    std::filesystem::path target = WithSuffix(file, ".damaged-" + stamp);
    std::error_code ec;
    // A second move within the same second finds its stamp taken and tries -2, then -3, because a
    // rename could replace the earlier file. The symlink test catches links to a missing target,
    // which exists() reports as absent.
    for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::is_symlink(target, ec); ++n) {
        target = WithSuffix(file, ".damaged-" + stamp + "-" + std::to_string(n));
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + file.string() + " to " + target.string() + ": " + ec.message();
        return {};
    }
    // The journal files follow under names SQLite itself pairs with the moved file, so opening
    // the moved file in the sqlite3 shell still sees its last transactions.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = WithSuffix(file, suffix);
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, WithSuffix(target, suffix), ec);
    }
    return target;
}

std::unique_ptr<SqlitePrefFile> SqlitePrefFile::Open(const std::filesystem::path& folder, const LogSink& log,
                                                     PrefMap& values, std::string& error) {
    const std::filesystem::path path = folder / kFileName;
    std::string why;
    bool damaged = false, busy = false;
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0;
    sqlite3* db = TryOpen(path, values, why, damaged, busy);
    if (!db && !existed) {
        // Nothing of the player's was there: take away the empty file this attempt made.
        RemoveIfEmptyFile(path);
        error = "cannot create the saved progress " + path.string() + ": " + why;
        return nullptr;
    }
    if (!db && !damaged) {
        error = busy ? "the saved progress " + path.string() + " is in use by another program (" + why +
                           "); close it and start again"
                     : "cannot open the saved progress " + path.string() + " (" + why + "); it is left as it is";
        return nullptr;
    }
    if (!db) {
        std::string moveError;
        const std::filesystem::path aside = MoveDamagedAside(path, moveError);
        if (aside.empty()) {
            error = "the saved progress " + path.string() + " is unreadable (" + why + ") and " + moveError;
            return nullptr;
        }
        if (log) {
            log("saved progress " + path.string() + " is unreadable (" + why + "); moved it to " + aside.string() +
                " and starting fresh");
        }
        values.clear();
        db = TryOpen(path, values, why, damaged, busy);
        if (!db) {
            RemoveIfEmptyFile(path);
            error = "cannot create the saved progress " + path.string() + ": " + why;
            return nullptr;
        }
    }

    std::unique_ptr<SqlitePrefFile> file(new SqlitePrefFile(path, db));
    // WAL keeps a commit to one append plus one sync; FULL syncs at every commit so a flush is on the
    // disk when it returns, not only in the page cache.
    if (!file->Exec("PRAGMA journal_mode=WAL", error) || !file->Exec("PRAGMA synchronous=FULL", error) ||
        !file->Prepare(error)) {
        error = "cannot set up the saved progress " + path.string() + ": " + error;
        return nullptr;
    }
    return file;
}

SqlitePrefFile::~SqlitePrefFile() {
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // left. Either may be null if Prepare failed, which finalize accepts.
    sqlite3_finalize(upsert);
    sqlite3_finalize(clearAll);
    // A normal close folds the WAL back into the main file and removes it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_close(db);
}

bool SqlitePrefFile::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : ErrorOf(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqlitePrefFile::Prepare(std::string& error) {
    // The kind is updated along with the value, so a key saved first as an integer and later as a
    // string stays one row with a matching kind.
    if (sqlite3_prepare_v3(db,
                           "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &clearAll, nullptr) != SQLITE_OK) {
        error = ErrorOf(db);
        return false;
    }
    return true;
}

bool SqlitePrefFile::Write(const PrefChanges& changes, std::string& error, bool& busy) {
    busy = false;
    if (changes.Empty()) return true;
    auto isBusy = [&] {
        const int code = sqlite3_errcode(db) & 0xff;
        return code == SQLITE_BUSY || code == SQLITE_LOCKED;
    };
    if (!Exec("BEGIN IMMEDIATE", error)) return busy = isBusy(), false;

    auto fail = [&]() {
        error = ErrorOf(db);
        busy = isBusy();
        sqlite3_reset(upsert);
        sqlite3_reset(clearAll);
        std::string ignored;
        Exec("ROLLBACK", ignored);
        return false;
    };

    if (changes.clearFirst) {
        if (sqlite3_step(clearAll) != SQLITE_DONE) return fail();
        sqlite3_reset(clearAll);
    }
    for (const auto& [key, value] : changes.values) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, kKindNames[value.index()], -1, SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(upsert) != SQLITE_DONE) return fail();
        sqlite3_reset(upsert);
    }
    sqlite3_clear_bindings(upsert);
    if (!Exec("COMMIT", error)) {
        busy = isBusy();
        std::string ignored;
        Exec("ROLLBACK", ignored);
        return false;
    }
    return true;
}

}  // namespace rq
