// A write the disk refuses loses nothing: the changes stay pending, are tried again, and newer
// values made meanwhile win over the refused batch.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/device/PrefStore.h"
#include "tests/device/TempFolder.h"

namespace rq {
namespace {

// MergeOlder is called on the newer batch and takes the refused one as its argument. Values
// already in the newer batch stay, keys found only in the refused one are filled in, and an erase
// in the newer batch makes the refused one irrelevant.
TEST(PrefChanges, ARefusedBatchGoesBackUnderNewerChanges) {
    struct Case {
        const char* name;
        PrefChanges refused;
        PrefChanges newer;
        bool clearFirst;
        PrefMap values;
    };
    // In the first row `a` is in both batches, so 5 beats 1, while `b` comes from the refused
    // batch alone.
    const Case cases[] = {
        {"newer value wins", {false, {{"a", 1}, {"b", 2}}}, {false, {{"a", 5}}}, false, {{"a", 5}, {"b", 2}}},
        {"refused erase stays first", {true, {{"a", 1}}}, {false, {{"b", 2}}}, true, {{"a", 1}, {"b", 2}}},
        {"newer erase drops the refused batch", {false, {{"a", 1}}}, {true, {{"b", 2}}}, true, {{"b", 2}}},
    };
    // A copy, because the table is const and MergeOlder is handed the refused batch as an rvalue.
    for (auto c : cases) {
        c.newer.MergeOlder(std::move(c.refused));
        EXPECT_EQ(c.newer.clearFirst, c.clearFirst) << c.name;
        EXPECT_EQ(c.newer.values, c.values) << c.name;
    }
}

TEST(PrefStoreWriteFailure, ChangesRefusedWhileTheFileIsLockedAreWrittenLater) {
    test::TempFolder folder;
    std::vector<std::string> lines;
    auto opened = PrefStore::Open(folder.path, [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(opened) << opened.error;
    PrefStore& prefs = *opened.store;

    // Someone holds the database's write lock, say a sqlite3 shell left in a transaction.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.FilePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs.SetInt("1HiddenButton", 1);
    prefs.SetInt("PlayerCoins", 10);
    prefs.Save();
    // Two pending changes give one line per failed Save, not one per key.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot write saved progress " + prefs.FilePath().string()), std::string::npos) << lines[0];

    // The lock has to go before the next Save, or that write would be refused too.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Only PlayerCoins is set again, so finding 1HiddenButton later proves the refused batch was
    // kept.
    prefs.SetInt("PlayerCoins", 20);
    prefs.Save();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("written again"), std::string::npos) << lines[1];

    // Closing the first store makes the values below come from the file, not from its memory.
    opened.store.reset();
    auto reopened = PrefStore::Open(folder.path, nullptr);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->GetInt("1HiddenButton"), 1);
    EXPECT_EQ(reopened.store->GetInt("PlayerCoins"), 20);
}

int StoredCoins(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'PlayerCoins'", -1, &stmt, nullptr);
    const int coins = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return coins;
}

// Runs in a child whose files may not grow past 256 KB, which to SQLite is a full disk. Returns
// which expectation failed, 0 when all held.
int FullDiskRun(const std::filesystem::path& folder) {
    auto opened = PrefStore::Open(folder, nullptr);
    if (!opened) return 10;
    PrefStore& prefs = *opened.store;
    prefs.SetInt("PlayerCoins", 1);
    if (!prefs.Save()) return 11;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 256 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);

    prefs.SetString("saveNom", std::string(1 << 20, 'x'));  // more than the disk has left
    prefs.SetInt("PlayerCoins", 2);
    if (prefs.Save()) return 12;  // the refusal is reported, not passed off as saved
    if (StoredCoins(prefs.FilePath()) != 2) return 13;
    prefs.SetInt("PlayerCoins", 3);  // and later changes still reach the disk
    if (prefs.Save()) return 14;
    if (StoredCoins(prefs.FilePath()) != 3) return 15;
    return 0;
}

TEST(PrefStoreWriteFailureDeathTest, AValueTheFullDiskRefusesHoldsBackNothingElse) {
    test::TempFolder folder;
    EXPECT_EXIT(std::_Exit(FullDiskRun(folder.path)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rq
