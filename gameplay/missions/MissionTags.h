#pragma once
// Tags of the mission points and pick-ups, spelled as the scenes spell them.

namespace rq::tags {

inline constexpr char kTwentyFiveCoins[] = "TwentyFiveCoins";  // bottle: start
inline constexpr char kBattery1[] = "Battery1";                // bottle: first target
inline constexpr char kBattery[] = "Battery";                  // bottle: second target
inline constexpr char kFiftyCoins[] = "FiftyCoins";            // deer: start
inline constexpr char kOlen1[] = "Olen1";                      // deer: first target
inline constexpr char kFiftyCoinsOlen[] = "FiftyCoinsOlen";    // deer: second target
inline constexpr char kRacing[] = "racing";                    // race: start
inline constexpr char kRacingOf[] = "racingof";                // race: decorations
inline constexpr char kRacingFinish[] = "RacingFinish";        // race: finish
inline constexpr char kRacingRadar[] = "RacingRadar";          // race: radar icons
inline constexpr char kHundredCoins[] = "HundredCoins";
inline constexpr char kBoltCoin[] = "BoltCoin";
inline constexpr char kCoinBonus[] = "CoinBonus";
inline constexpr char kFiveHundredCoins[] = "FiveHundredCoins";
inline constexpr char kMagicBox[] = "MagicBox";
inline constexpr char kDeadZone[] = "DeadZone";
inline constexpr char kBak[] = "bak";
inline constexpr char kBakFull[] = "bakFull";

}  // namespace rq::tags
