// Behaviour of the saved-progress store as game code sees it, in memory and on disk.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/device/PrefStore.h"
#include "tests/device/TempFolder.h"

namespace rq {
namespace {

// One row of the parameter table: the name becomes the suffix of the test's name, and the flag
// picks the branch taken in Make.
struct StoreKind {
    const char* name;
    bool onDisk;
};

// Runs each TEST_P below once per StoreKind, so the in-memory store and the SQLite one are held to
// the same answers.
class PrefStoreKinds : public ::testing::TestWithParam<StoreKind> {
protected:
    // Call it once per test: while a store on the folder is open, a second open of that folder is
    // refused, as a later test shows. The null second argument means the store gets no callback
    // for its log lines.
    std::unique_ptr<PrefStore> Make() {
        if (!GetParam().onDisk) return PrefStore::InMemory();
        auto opened = PrefStore::Open(folder.path, nullptr);
        EXPECT_TRUE(opened) << opened.error;
        return std::move(opened.store);
    }
    // Made for the in-memory run too, where it stays unused. As a fixture member it outlives the
    // store held in the test body, so the database is closed before its folder is removed.
    test::TempFolder folder;
};

TEST_P(PrefStoreKinds, FreshStoreReadsDefaults) {
    auto prefs = Make();
    EXPECT_EQ(prefs->GetInt("PlayerCoins"), 0);
    EXPECT_EQ(prefs->GetInt("CarSelected", 7), 7);
    EXPECT_EQ(prefs->GetFloat("MusicVolume", 1.0f), 1.0f);
    EXPECT_EQ(prefs->GetFloat("health"), 0.f);
    EXPECT_EQ(prefs->GetString("saveNom"), "");
    EXPECT_EQ(prefs->GetString("sentref", "no"), "no");
    EXPECT_FALSE(prefs->HasKey("PlayerVolume"));
}

// A key holds one value of one kind. A getter of another kind does not convert but answers with
// its default, while a setter of another kind takes the key over.
TEST_P(PrefStoreKinds, ReadOfAnotherKindGivesTheDefaultAndWritesReplaceTheKind) {
    auto prefs = Make();
    prefs->SetInt("a", 5);
    EXPECT_EQ(prefs->GetInt("a"), 5);
    // The stored 5 would read as 5.0 if numbers were converted; 2.5 shows the default was used.
    // HasKey below ignores the kind and still finds the key.
    EXPECT_EQ(prefs->GetFloat("a", 2.5f), 2.5f);
    EXPECT_EQ(prefs->GetString("a", "d"), "d");
    EXPECT_TRUE(prefs->HasKey("a"));

    prefs->SetString("a", "text");
    // The default of -1 shows that the old 5 is gone and not kept beside the new text.
    EXPECT_EQ(prefs->GetInt("a", -1), -1);
    EXPECT_EQ(prefs->GetString("a"), "text");

    prefs->SetFloat("a", 0.25f);
    EXPECT_EQ(prefs->GetFloat("a"), 0.25f);
    EXPECT_EQ(prefs->GetString("a", "d"), "d");
}

TEST_P(PrefStoreKinds, KeysAreCaseSensitive) {
    auto prefs = Make();
    prefs->SetInt("Money", 10);
    EXPECT_EQ(prefs->GetInt("money"), 0);
    EXPECT_FALSE(prefs->HasKey("MONEY"));
    EXPECT_EQ(prefs->GetInt("Money"), 10);
}

TEST_P(PrefStoreKinds, DeleteAllRemovesEveryKeyAndLaterWritesStay) {
    auto prefs = Make();
    prefs->SetInt("PlayerCoins", 500);
    prefs->SetString("Language", "ru_RU");
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("PlayerCoins"));
    EXPECT_EQ(prefs->GetString("Language", "none"), "none");
    // GetInt would give 0 for a stored zero and for a missing key alike, so HasKey is what proves
    // that the write after the erase was kept.
    prefs->SetInt("PlayerCoins", 0);
    EXPECT_TRUE(prefs->HasKey("PlayerCoins"));
}

// The last argument turns each row into a readable suffix, InMemory or OnDisk, in place of an
// index. GoogleTest accepts only letters, digits and underscores there, and the suffixes must
// differ.
INSTANTIATE_TEST_SUITE_P(Store, PrefStoreKinds,
                         ::testing::Values(StoreKind{"InMemory", false}, StoreKind{"OnDisk", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Values that are easy to lose on the way through SQLite: the ends of the ranges, the odd floats,
// text with a NUL or SQL in it, and keys that look like SQL.
TEST(PrefStoreOnDisk, EveryValueComesBackExactlyAfterReopening) {
    test::TempFolder folder;
    // The length is passed explicitly because building from the bare literal would stop at the NUL
    // and leave just "a".
    const std::string withNul("a\0b", 3);
    const float floats[] = {-0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            0.1f};
    {
        // The inner scope closes this store before the second Open. No Save is called, so the
        // values reach the file only if closing writes what is pending.
        auto prefs = PrefStore::Open(folder.path, nullptr).store;
        ASSERT_TRUE(prefs);
        prefs->SetInt("min", std::numeric_limits<int>::min());
        prefs->SetInt("max", std::numeric_limits<int>::max());
        // The keys are "0f" to "5f", built the same way when reading back.
        for (size_t i = 0; i < std::size(floats); ++i) prefs->SetFloat(std::to_string(i) + "f", floats[i]);
        prefs->SetString("nul", withNul);
        prefs->SetString("empty", "");
        prefs->SetString("cyrillic", "Привет, мир");
        prefs->SetString("x'); DROP TABLE prefs;--", "'; DELETE FROM prefs; --");
        prefs->SetInt("", 42);
        prefs->SetInt("red count", 4);
    }
    auto prefs = PrefStore::Open(folder.path, nullptr).store;
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->GetInt("max"), std::numeric_limits<int>::max());
    for (size_t i = 0; i < std::size(floats); ++i) {
        // 123 is not among the floats, so a lost value cannot pass for a stored one.
        const float back = prefs->GetFloat(std::to_string(i) + "f", 123.f);
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(back)) << i;
        } else {
            // The bits are compared because -0.0f == 0.0f holds: a lost sign would slip through
            // EXPECT_EQ on floats, while 0x80000000 and 0 differ. NaN is handled apart since it
            // equals nothing, itself included.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i])) << i;
        }
    }
    EXPECT_EQ(prefs->GetString("nul"), withNul);
    EXPECT_TRUE(prefs->HasKey("empty"));
    // Getting "" and not "d" shows that an empty text is a stored value, distinct from a missing
    // key.
    EXPECT_EQ(prefs->GetString("empty", "d"), "");
    EXPECT_EQ(prefs->GetString("cyrillic"), "Привет, мир");
    EXPECT_EQ(prefs->GetString("x'); DROP TABLE prefs;--"), "'; DELETE FROM prefs; --");
    EXPECT_EQ(prefs->GetInt(""), 42);
    EXPECT_EQ(prefs->GetInt("red count"), 4);
    EXPECT_EQ(prefs->FilePath(), folder.path / "prefs.sqlite");
}

TEST(PrefStoreOnDisk, DeleteAllThenNewWritesSurviveANormalQuit) {
    test::TempFolder folder;
    {
        auto prefs = PrefStore::Open(folder.path, nullptr).store;
        ASSERT_TRUE(prefs);
        prefs->SetInt("PlayerCoins", 900);
        prefs->SetString("saveNom", "A123BC");
        // Puts the old values in the file first, so the erase has to remove stored rows and not
        // just changes still pending. The erase and the write after it are then left to the
        // closing of the store.
        prefs->Save();
        prefs->DeleteAll();
        prefs->SetInt("PlayerCoins", 0);
    }
    auto prefs = PrefStore::Open(folder.path, nullptr).store;
    ASSERT_TRUE(prefs);
    // Each outcome gives another number: 0 is the new write, 900 a lost erase, and -1 an erase
    // that also took the later write.
    EXPECT_EQ(prefs->GetInt("PlayerCoins", -1), 0);
    EXPECT_FALSE(prefs->HasKey("saveNom"));
}

TEST(PrefStoreOnDisk, OpenCreatesMissingFoldersAndReportsOnesItCannotMake) {
    test::TempFolder folder;
    const auto nested = folder.path / "a" / "b" / "roadquesta";
    auto opened = PrefStore::Open(nested, nullptr);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.sqlite"));

    // A plain file stands where a parent folder is needed, so the folder cannot be created
    // whatever rights the test runs with.
    test::WriteBytes(folder.path / "plainfile", "x");
    auto refused = PrefStore::Open(folder.path / "plainfile" / "sub", nullptr);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find((folder.path / "plainfile" / "sub").string()), std::string::npos) << refused.error;
}

TEST(PrefStoreOnDisk, ASecondOpenOfTheSameFolderIsRefusedUntilTheFirstCloses) {
    test::TempFolder folder;
    auto first = PrefStore::Open(folder.path, nullptr);
    ASSERT_TRUE(first) << first.error;
    first.store->SetInt("Money", 3);

    auto second = PrefStore::Open(folder.path, nullptr);
    EXPECT_FALSE(second);
    EXPECT_EQ(second.error, "another Road Questa is already running on the data folder " + folder.path.string());

    // Closing the first store frees the folder and also writes Money, which was not saved by hand,
    // so the third store can read 3.
    first.store.reset();
    auto third = PrefStore::Open(folder.path, nullptr);
    ASSERT_TRUE(third) << third.error;
    EXPECT_EQ(third.store->GetInt("Money"), 3);
}

// A screen that mirrors the same texts every frame must not keep the disk busy.
TEST(PrefStoreOnDisk, RewritingTheSameValueStartsNoTransaction) {
    test::TempFolder folder;
    auto prefs = PrefStore::Open(folder.path, nullptr).store;
    ASSERT_TRUE(prefs);
    prefs->SetString("saveNom", "A123BC");
    prefs->SetInt("Money", 5);
    prefs->SetFloat("MusicVolume", 0.f);
    prefs->Save();
    // Three changed keys count as one batch, so the counter follows transactions and not single
    // values.
    const auto before = prefs->BatchesWritten();
    EXPECT_EQ(before, 1u);

    for (int frame = 0; frame < 100; ++frame) {
        prefs->SetString("saveNom", "A123BC");
        prefs->SetInt("Money", 5);
        prefs->SetFloat("MusicVolume", 0.f);
    }
    prefs->Save();
    EXPECT_EQ(prefs->BatchesWritten(), before);

    struct Change {
        const char* what;
        std::function<void(PrefStore&)> write;
    };
    // The order matters, as each change starts from what the one before left. Money goes from the
    // integer 5 to the float 5, which differs in kind alone. The last case then writes that same
    // float again, but after an erase, so it must not be skipped as unchanged.
    const Change changes[] = {
        {"new text", [](PrefStore& p) { p.SetString("saveNom", "B"); }},
        {"negative zero", [](PrefStore& p) { p.SetFloat("MusicVolume", -0.f); }},
        {"same number as another kind", [](PrefStore& p) { p.SetFloat("Money", 5.f); }},
        {"after erasing everything",
         [](PrefStore& p) {
             p.DeleteAll();
             p.SetFloat("Money", 5.f);
         }},
    };
    for (const auto& change : changes) {
        const auto count = prefs->BatchesWritten();
        change.write(*prefs);
        prefs->Save();
        // Exactly one more: the erase and the write after it share a single batch.
        EXPECT_EQ(prefs->BatchesWritten(), count + 1) << change.what;
    }
    // The folder must be released before it can be opened again. The final state holds only Money,
    // since the erase took the "B" stored under saveNom.
    prefs.reset();
    auto back = PrefStore::Open(folder.path, nullptr).store;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFloat("Money"), 5.f);
    EXPECT_FALSE(back->HasKey("saveNom"));
}

}  // namespace
}  // namespace rq
