// A saved-progress file that cannot be used is moved aside untouched, said so in one log line, and
// the game starts as on a fresh install.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <random>
#include <regex>

#include "platform/device/PrefStore.h"
#include "tests/device/TempFolder.h"

namespace rq {
namespace {

// A failed ASSERT here leaves only this helper. The calling test has to look at HasFatalFailure
// before it goes on.
void ExecSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// std::mt19937 gives the same sequence for the same seed everywhere, so a failure can be repeated
// with the same bytes.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// One way of ending up with an unusable file. `make` prepares the folder before the store under
// test opens it, and `name` becomes part of the test's name.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> make;
    bool withWal;  // a garbage -wal next to it must move along
};

const DamageCase kCases[] = {
    {"GarbageBytes", [](const auto& folder) { test::WriteBytes(folder / "prefs.sqlite", RandomBytes(4096, 7)); }, true},
    {"ShortGarbage", [](const auto& folder) { test::WriteBytes(folder / "prefs.sqlite", "not a database"); }, false},
    {"Truncated",
     [](const auto& folder) {
         {
             // The store lives in an inner block so that it is closed, and its file complete,
             // before the bytes are read and cut.
             auto prefs = PrefStore::Open(folder, nullptr).store;
             ASSERT_TRUE(prefs);
             for (int i = 0; i < 400; ++i) prefs->SetString("saveNom" + std::to_string(i), std::string(100, 'x'));
         }
         const auto file = folder / "prefs.sqlite";
         const std::string bytes = test::ReadBytes(file);
         // Confirms that the file holds enough data for the cut to take real content away; 400
         // values of 100 characters are about 40000 bytes.
         ASSERT_GT(bytes.size(), 16384u);
         // Half the size plus 100 puts the cut inside a database page and not on its edge.
         test::WriteBytes(file, bytes.substr(0, bytes.size() / 2 + 100));
     },
     false},
    // Cut by one byte: SQLite's quick check never reaches the lost end and would read old values.
    {"CutByOneByte",
     [](const auto& folder) {
         {
             auto prefs = PrefStore::Open(folder, nullptr).store;
             ASSERT_TRUE(prefs);
             for (int i = 0; i < 400; ++i) prefs->SetString("saveNom" + std::to_string(i), std::string(100, 'x'));
             // The test later expects this key to be absent, so a store that accepted the
             // shortened file and read old values would be caught.
             prefs->SetInt("PlayerCoins", 4200);
         }
         const auto file = folder / "prefs.sqlite";
         const std::string bytes = test::ReadBytes(file);
         test::WriteBytes(file, bytes.substr(0, bytes.size() - 1));
     },
     false},
    {"OtherTableOnly",
     [](const auto& folder) { ExecSql(folder / "prefs.sqlite", "CREATE TABLE scores (name TEXT, points INTEGER)"); },
     false},
    {"PrefsTableWithOtherColumns",
     [](const auto& folder) {
         // The table name is the right one, so looking for the name alone would accept this file.
         ExecSql(folder / "prefs.sqlite",
                 "CREATE TABLE prefs (name TEXT, v INTEGER); INSERT INTO prefs VALUES('a', 1)");
     },
     false},
    {"RowOfUnknownKind",
     [](const auto& folder) {
         // The columns are what the store expects here, and only the row's kind is unknown, so the
         // contents have to be checked as well as the layout.
         ExecSql(folder / "prefs.sqlite",
                 "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO prefs VALUES('PlayerCoins', 'bool', 1)");
     },
     false},
    {"IntegerOutOfRange",
     [](const auto& folder) {
         // SQLite holds 5000000000 without trouble, but a 32-bit int ends at 2147483647. The value
         // must be refused, not cut down to fit.
         ExecSql(folder / "prefs.sqlite",
                 "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO prefs VALUES('PlayerCoins', 'int', 5000000000)");
     },
     false},
};

class PrefStoreDamage : public ::testing::TestWithParam<DamageCase> {};

// Runs once for each row above: damage the file, open the store, compare what was moved, then open
// again to see that the replacement lasts.
TEST_P(PrefStoreDamage, FileIsMovedAsideByteForByteAndTheStoreStartsFresh) {
    test::TempFolder folder;
    GetParam().make(folder.path);
    // An ASSERT inside `make` returns only from that lambda, so the test stops here if the damage
    // could not be set up.
    if (HasFatalFailure()) return;
    const auto file = folder.path / "prefs.sqlite";
    // Taken after the damage and before the open, so the moved file can be compared with exactly
    // what the store found.
    const std::string original = test::ReadBytes(file);
    const std::string wal = RandomBytes(1000, 11);
    if (GetParam().withWal) test::WriteBytes(folder.path / "prefs.sqlite-wal", wal);

    std::vector<std::string> lines;
    {
        // This block closes the store before the folder is searched and the file opened again.
        auto opened = PrefStore::Open(folder.path, [&](const std::string& line) { lines.push_back(line); });
        ASSERT_TRUE(opened) << opened.error;
        EXPECT_FALSE(opened.store->HasKey("PlayerCoins"));
        EXPECT_FALSE(opened.store->HasKey("saveNom1"));
        // A write shows that the new store is usable. The value is read back after reopening.
        opened.store->SetInt("PlayerCoins", 12);
    }

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        // The whole name must match, so a file with the added "-wal" ending is not counted as a
        // second database.
        if (std::regex_match(entry.path().filename().string(), std::regex(R"(prefs\.sqlite\.damaged-\d{8}T\d{6}Z)"))) {
            aside.push_back(entry.path());
        }
    }
    // Fatal, because aside[0] is used from here on.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::ReadBytes(aside[0]), original);
    if (GetParam().withWal) {
        // SQLite finds a write-ahead log by the database's name plus "-wal", so the log has to
        // take the new name to stay paired with its file.
        EXPECT_EQ(test::ReadBytes(aside[0].string() + "-wal"), wal);
    }

    ASSERT_EQ(lines.size(), 1u);
    // The single line must name both the old path and the new one, so a player can find the moved
    // file.
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];

    // The fresh file works and the damaged one stays where it was put.
    lines.clear();
    // A second open must find nothing wrong: the value is still there and no new line is logged.
    auto reopened = PrefStore::Open(folder.path, [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->GetInt("PlayerCoins"), 12);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(test::ReadBytes(aside[0]), original);
}

// Uses each row's name in place of a number in the test's name. GoogleTest wants these names
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Damage, PrefStoreDamage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreDamageNames, ASecondDamageInTheSameSecondGetsItsOwnName) {
    test::TempFolder folder;
    const auto file = folder.path / "prefs.sqlite";
    test::WriteBytes(file, RandomBytes(2048, 1));
    // The opened store is a temporary that ends with this statement, so the file is closed before
    // new garbage is written over it.
    ASSERT_TRUE(PrefStore::Open(folder.path, nullptr));
    test::WriteBytes(file, RandomBytes(2048, 2));
    ASSERT_TRUE(PrefStore::Open(folder.path, nullptr));
    int moved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        // The number at the end is optional because the clock may pass into the next second
        // between the two opens. Then both files have plain names, and the count is still two.
        const std::regex name(R"(prefs\.sqlite\.damaged-\d{8}T\d{6}Z(-\d+)?)");
        if (std::regex_match(entry.path().filename().string(), name)) ++moved;
    }
    EXPECT_EQ(moved, 2);
}

// Only damage is damage: a file another program holds, or one that cannot be made on a full disk,
// is never moved aside.
TEST(PrefStoreNotDamaged, AFileHeldByAnotherProgramIsRefusedAndLeftWhereItIs) {
    test::TempFolder folder;
    {
        auto prefs = PrefStore::Open(folder.path, nullptr).store;
        ASSERT_TRUE(prefs);
        prefs->SetInt("PlayerCoins", 4200);
    }
    const auto file = folder.path / "prefs.sqlite";
    // The bytes are read before the lock is taken and again after it is released. On POSIX
    // systems, closing any handle to a file drops the locks the same process holds on it, so a
    // read in between could free the file too early.
    const std::string original = test::ReadBytes(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A second SQLite connection plays the other program. The exclusive transaction keeps other
    // connections from reading as well as writing.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);

    std::vector<std::string> lines;
    auto opened = PrefStore::Open(folder.path, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("is in use by another program"), std::string::npos) << opened.error;
    // Nothing was moved, so the line that reports a move must not appear; the reason is in `error`
    // alone.
    EXPECT_TRUE(lines.empty());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    EXPECT_EQ(test::ReadBytes(file), original);
    // With the lock gone the same file opens normally and the saved coins are still there.
    auto reopened = PrefStore::Open(folder.path, nullptr);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->GetInt("PlayerCoins"), 4200);
}

// In a child whose files cannot grow at all, which to SQLite is a full disk: 0 when the store
// refused to start with the right message.
int OpenOnAFullDisk(const std::filesystem::path& folder) {
    // Going over the file size limit raises SIGXFSZ, which would end the process. With the signal
    // ignored the write fails with an error that SQLite can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit none{};
    // Both the soft and the hard limit are zero, and an ordinary process cannot raise a hard limit
    // again, so this must not run in the test program itself.
    setrlimit(RLIMIT_FSIZE, &none);
    auto opened = PrefStore::Open(folder, nullptr);
    // The condition covers both tests: 0 needs a refused open and the expected message, and
    // anything else gives 1.
    return !opened && opened.error.find("cannot create the saved progress") != std::string::npos ? 0 : 1;
}

TEST(PrefStoreNotDamagedDeathTest, AFirstStartOnAFullDiskLeavesNothingBehind) {
    test::TempFolder folder;
    // EXPECT_EXIT runs the call in a child process, so the limit ends with the child and the
    // parent can still write files.
    EXPECT_EXIT(std::exit(OpenOnAFullDisk(folder.path)), ::testing::ExitedWithCode(0), "");
    // Searching for part of the name also catches side files such as a journal or a moved copy,
    // not just the database.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        EXPECT_EQ(entry.path().filename().string().find("prefs.sqlite"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace rq
