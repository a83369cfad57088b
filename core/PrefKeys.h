#pragma once
// Every saved-progress key of the game, spelled exactly as it is stored. Keys are case-sensitive and
// composite keys are plain concatenations with integers in ordinary decimal ("-" only for negatives,
// no padding), so a car's parts read back in every version of the game.

#include <string>
#include <string_view>

// The keys the platform packages read and write are theirs; the game sees them here too.
#include "platform/kit/KitKeyNames.h"
#include "platform/template/TemplateKeys.h"

namespace rq::keys {

// Progress and economy.
inline constexpr char kMoney[] = "Money";                   // int: balance of the money cheat code
inline constexpr char kRedCount[] = "red count";            // int: rewarded videos watched towards the free car
inline constexpr char kHiddenButton[] = "1HiddenButton";    // int: Instagram reward taken
inline constexpr char kHiddenButton1[] = "1HiddenButton1";  // int: VK reward taken
inline constexpr char kHiddenButton2[] = "1HiddenButton2";  // int: Facebook reward taken
inline constexpr char kHiddenButton3[] = "1HiddenButton3";  // int: YouTube reward taken
// The game's own key: free lives held (0 while absent); +2 per claimed game, one spent per
// continue of a failed level.
inline constexpr char kFreeLives[] = "FreeLives";

// Gameplay.
inline constexpr char kHealth[] = "health";  // float: last stored fuel of the simple gauge

// Number plates (strings).
inline constexpr char kSaveNom[] = "saveNom";
inline constexpr char kSaveNom1[] = "saveNom1";
inline constexpr char kSaveNom2[] = "saveNom2";
inline constexpr char kSaveNom3[] = "saveNom3";
inline constexpr char kSaveNom5[] = "saveNom5";

// Garage, tuning, cameras, menus, language.
inline constexpr char kBloom[] = "Bloom";              // int: 1 = bloom on
inline constexpr char kLevelID[] = "LevelID";          // int: level object group to show
inline constexpr char kMusicVolume[] = "MusicVolume";  // float, 1.0 while absent
inline constexpr float kMusicVolumeDefault = 1.0f;
inline constexpr char kLanguage[] = "Language";  // string: "ru_RU" or "en_US"
inline constexpr char kLanguageRussian[] = "ru_RU";
inline constexpr char kLanguageEnglish[] = "en_US";

// Remote configuration and promotion.
inline constexpr char kFirstTimeInstall[] = "firsttimeinstall";  // string: "true" once the install report went
inline constexpr char kRated[] = "rated";                        // string: "true" once the player rated
inline constexpr char kNoAdsData[] = "noadsdata";                // string: "true" stops interstitials
inline constexpr char kGameOpenCount[] = "gameOpenCount";        // int: number of starts
inline constexpr char kNewUser[] = "newuser";                    // string: absent on the first start
inline constexpr char kGPlusShareDone[] = "gplussharedone";      // int: 1 once a share finished
inline constexpr char kSentRef[] = "sentref";                    // string: "yes" once sent, else the referrer
inline constexpr char kSentRefDefault[] = "no";
inline constexpr char kIsPromocodeUsed[] = "IsPromocodeUsed";  // string: "Used" once redeemed
inline constexpr char kCClaiming[] = "CClaiming";              // string: package awaited for a claim
inline constexpr char kNewGames[] = "newgames";                // string: "_"-joined opened packages
inline constexpr char kCdone[] = "Cdone";                      // string: package of the last claim

// Body-part families of the garage: car id + family + item index holds 3 once bought,
// car id + family + "ID" the fitted item.
inline constexpr char kBuferPesh[] = "BuferPesh";
inline constexpr char kBuferPush[] = "BuferPush";
inline constexpr char kBuferBok[] = "BuferBok";
inline constexpr char kFarPesh[] = "FarPesh";
inline constexpr char kFarPush[] = "FarPush";
inline constexpr char kKapot[] = "Kapot";
inline constexpr char kKrishka[] = "Krishka";
inline constexpr char kNakley[] = "Nakley";
inline constexpr std::string_view kBodyPartFamilies[] = {kBuferPesh, kBuferPush, kBuferBok, kFarPesh,
                                                         kFarPush,   kKapot,     kKrishka,  kNakley};

inline constexpr char kLevelFailPrefix[] = "LFC";

// The garage's own extras of a car, beside its colour: car id appended, an integer each; 0 (also
// while absent) is none, n the car's n-th neon light, decal or race number.
inline constexpr char kCarNeonPrefix[] = "CarNeon";
inline constexpr char kCarDecalPrefix[] = "CarDecal";
inline constexpr char kCarRaceNumberPrefix[] = "CarRaceNumber";

// car 2, Kapot, item 5 -> "2Kapot5"
std::string PartBought(int carId, std::string_view family, int item);
// car 2, Kapot -> "2KapotID"
std::string PartFitted(int carId, std::string_view family);
// car 0, "HoodSelected" -> "0HoodSelected"
std::string TuningSelected(int carNumber, std::string_view word);
// car 3 -> "CarColor3"
std::string CarColor(int carId);
// car 3 -> "CarNeon3", "CarDecal3", "CarRaceNumber3"
std::string CarNeon(int carId);
std::string CarDecal(int carId);
std::string CarRaceNumber(int carId);
// level 4 -> "LFC4"
std::string LevelFailCount(int level);

}  // namespace rq::keys
