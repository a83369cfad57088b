/*
 * Pins the exact spelling of saved-progress keys and the values that reads give while those keys
 * are absent. Two tests need no store: one compares built keys with literal text, the other
 * compares two word lists with literal sets. The last test opens an empty in-memory store and only
 * reads from it, so what it sees comes from the getters' fallbacks and not from earlier writes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"

namespace rq {
namespace {

TEST(PrefKeys, CompositeKeysAreDecimalConcatenations) {
    // The expected side is spelled out and not built from the same constants, so a changed
    // constant fails here. Numbers go in as plain decimals with no padding or separator:
    // PartBought(1, keys::kRing, 12) gives "1Ring12", and negative numbers keep their minus sign.
    const std::pair<std::string, const char*> cases[] = {
        {keys::PartBought(0, keys::kNakley, 0), "0Nakley0"},
        {keys::PartBought(10, keys::kNakley, 1), "10Nakley1"},
        {keys::PartFitted(10, keys::kNakley), "10NakleyID"},
        {keys::PartBought(2, keys::kKapot, 5), "2Kapot5"},
        {keys::PartFitted(2, keys::kKapot), "2KapotID"},
        {keys::PartBought(1, keys::kRing, 12), "1Ring12"},
        {keys::PartFitted(1, keys::kSpoiler), "1SpoilerID"},
        {keys::PartBought(-1, keys::kBuferPesh, -2), "-1BuferPesh-2"},
        {keys::PartBought(INT_MIN, keys::kFarPush, INT_MAX), "-2147483648FarPush2147483647"},
        {keys::TuningSelected(0, keys::kHoodSelected), "0HoodSelected"},
        {keys::TuningSelected(12, keys::kWheelSelected), "12WheelSelected"},
        {keys::CarColor(3), "CarColor3"},
        {keys::CarColor(-3), "CarColor-3"},
        {keys::LevelFailCount(4), "LFC4"},
        {keys::LevelFailCount(0), "LFC0"},
        {keys::LevelFailCount(1000000), "LFC1000000"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(PrefKeys, FamilyAndTuningWordListsAreComplete) {
    // Comparing as sets leaves the order of the array free, while a missing, extra or misspelt
    // word still fails.
    const std::set<std::string_view> families(std::begin(keys::kBodyPartFamilies), std::end(keys::kBodyPartFamilies));
    EXPECT_EQ(families, (std::set<std::string_view>{"BuferPesh", "BuferPush", "BuferBok", "FarPesh", "FarPush", "Kapot",
                                                    "Krishka", "Nakley"}));
    const std::set<std::string_view> words(std::begin(keys::kTuningLoaderWords), std::end(keys::kTuningLoaderWords));
    EXPECT_EQ(words, (std::set<std::string_view>{"FrontBumperSelected", "RearBumperSelected", "SideSkirtSelected",
                                                 "HoodSelected", "RoofSelected", "SpoilerSelected", "WheelSelected"}));
}

// A fresh install: every reader sees the value the game expects while its key is absent.
TEST(PrefKeys, FreshInstallReadsTheDocumentedDefaults) {
    auto prefs = PrefStore::InMemory();
    // GetInt is called without a fallback here, so an absent key has to read as 0.
    for (const char* key : {keys::kPlayerCoins, keys::kMoney, keys::kRedCount, keys::kHiddenButton,
                            keys::kHiddenButton3, keys::kCarID, keys::kCarSelected, keys::kBloom, keys::kLevelID,
                            keys::kGameOpenCount, keys::kGPlusShareDone, keys::kFreeLives}) {
        EXPECT_EQ(prefs->GetInt(key), 0) << key;
    }
    EXPECT_EQ(prefs->GetInt(keys::PartFitted(10, keys::kNakley)), 0);
    EXPECT_EQ(prefs->GetInt(keys::CarColor(3)), 0);
    EXPECT_EQ(prefs->GetInt(keys::LevelFailCount(4)), 0);
    for (const char* key : {keys::kSaveNom, keys::kSaveNom5, keys::kIsPromocodeUsed, keys::kNewGames}) {
        EXPECT_EQ(prefs->GetString(key), "") << key;
    }
    // These two fallbacks differ from the plain 0 and empty text, so the reader has to pass them
    // in with each call.
    EXPECT_EQ(prefs->GetFloat(keys::kMusicVolume, keys::kMusicVolumeDefault), 1.0f);
    EXPECT_EQ(prefs->GetString(keys::kSentRef, keys::kSentRefDefault), "no");
    // Sound is on while "PlayerVolume" is absent: absent and 0 both read as 0.
    EXPECT_FALSE(prefs->HasKey(keys::kPlayerVolume));
    EXPECT_EQ(prefs->GetInt(keys::kPlayerVolume), 0);
    EXPECT_FALSE(prefs->HasKey(keys::kNewUser));
}

}  // namespace
}  // namespace rq
