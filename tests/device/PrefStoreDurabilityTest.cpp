// What survives when the game is killed outright: a child process writes through the store, the
// test kills it with SIGKILL (no destructor, no flush) and then reopens the data folder.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/device/PrefStore.h"
#include "tests/device/TempFolder.h"

namespace rq {
namespace {

using Clock = std::chrono::steady_clock;

// Runs `body` on a store opened in a child process; once the body has returned, `beforeKill` runs in
// the test process and then the child is killed.
void RunAndKill(const std::filesystem::path& folder, const std::function<void(PrefStore&)>& body,
                const std::function<void()>& beforeKill) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto opened = PrefStore::Open(folder, nullptr);
        if (!opened) _exit(2);
        body(*opened.store);
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    const bool gotReady = poll(&wait, 1, 5000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (gotReady) beforeKill();
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(gotReady) << "the child could not open the store";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// Reads one integer straight from the database file while the child still has it open.
std::optional<long long> ReadOnDisk(const std::filesystem::path& folder, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> result;
    if (sqlite3_open_v2((folder / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// Waits up to one second for the background writer to put `key` = `value` on disk.
bool OnDiskWithinOneSecond(const std::filesystem::path& folder, const std::string& key, long long value) {
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < deadline) {
        if (ReadOnDisk(folder, key) == value) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::unique_ptr<PrefStore> Reopen(const std::filesystem::path& folder) {
    auto opened = PrefStore::Open(folder, nullptr);
    EXPECT_TRUE(opened) << opened.error;
    return std::move(opened.store);
}

TEST(PrefStoreDurability, SavedWritesSurviveAKill) {
    test::TempFolder folder;
    RunAndKill(
        folder.path,
        [](PrefStore& prefs) {
            prefs.SetInt("1HiddenButton", 1);
            prefs.SetFloat("health", 42.5f);
            prefs.SetString("saveNom", "O777OO");
            prefs.Save();
        },
        [] {});
    auto prefs = Reopen(folder.path);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetInt("1HiddenButton"), 1);
    EXPECT_EQ(prefs->GetFloat("health"), 42.5f);
    EXPECT_EQ(prefs->GetString("saveNom"), "O777OO");
}

TEST(PrefStoreDurability, UnsavedWritesReachTheDiskWithinOneSecond) {
    test::TempFolder folder;
    bool inTime = false;
    RunAndKill(
        folder.path,
        [](PrefStore& prefs) {
            prefs.SetInt("PlayerCoins", 135000);
            prefs.SetString("Language", "ru_RU");
            prefs.SetInt("LFC4", 2);
        },
        [&] { inTime = OnDiskWithinOneSecond(folder.path, "LFC4", 2); });
    EXPECT_TRUE(inTime);
    auto prefs = Reopen(folder.path);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetInt("PlayerCoins"), 135000);
    EXPECT_EQ(prefs->GetString("Language"), "ru_RU");
    EXPECT_EQ(prefs->GetInt("LFC4"), 2);
}

class PrefStoreEraseDurability : public ::testing::TestWithParam<bool> {};

// The erase cheat code: after a delete-all, a kill must not bring the old progress back, whether the
// erase was saved or left to the background writer together with the writes that followed it.
TEST_P(PrefStoreEraseDurability, DeleteAllSurvivesAKill) {
    const bool save = GetParam();
    test::TempFolder folder;
    {
        auto prefs = Reopen(folder.path);
        ASSERT_TRUE(prefs);
        prefs->SetInt("PlayerCoins", 900);
        prefs->SetInt("0Nakley0", 3);
        prefs->SetString("newuser", "false");
    }
    bool inTime = true;
    RunAndKill(
        folder.path,
        [save](PrefStore& prefs) {
            prefs.DeleteAll();
            prefs.SetInt("PlayerVolume", 0);
            if (save) prefs.Save();
        },
        [&] {
            if (!save) inTime = OnDiskWithinOneSecond(folder.path, "PlayerVolume", 0);
        });
    EXPECT_TRUE(inTime);
    auto prefs = Reopen(folder.path);
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->HasKey("PlayerCoins"));
    EXPECT_FALSE(prefs->HasKey("0Nakley0"));
    EXPECT_FALSE(prefs->HasKey("newuser"));
    EXPECT_TRUE(prefs->HasKey("PlayerVolume"));
}

INSTANTIATE_TEST_SUITE_P(Erase, PrefStoreEraseDurability, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Saved" : "Unsaved"; });

}  // namespace
}  // namespace rq
