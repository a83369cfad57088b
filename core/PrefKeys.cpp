/*
 * Builds composite preference keys by joining numbers and words without separators. Part and
 * tuning keys begin with the car number; the colour, neon, decal, race number and level keys end
 * with their number.
 */
#include "core/PrefKeys.h"

namespace rq::keys {

namespace {
// std::to_string of an int is locale-free: ASCII digits, no grouping, "-" only for negatives.
std::string Join(int number, std::string_view word) {
    std::string key = std::to_string(number);
    key += word;
    return key;
}
}  // namespace

// The family word keeps the two numbers apart: car 1 with item 12 gives "1Kapot12", car 11 with
// item 2 gives "11Kapot2".
std::string PartBought(int carId, std::string_view family, int item) {
    return Join(carId, family) + std::to_string(item);
}

std::string PartFitted(int carId, std::string_view family) { return Join(carId, family) + kFittedSuffix; }

std::string TuningSelected(int carNumber, std::string_view word) { return Join(carNumber, word); }

std::string CarColor(int carId) { return kCarColorPrefix + std::to_string(carId); }
std::string CarNeon(int carId) { return kCarNeonPrefix + std::to_string(carId); }
std::string CarDecal(int carId) { return kCarDecalPrefix + std::to_string(carId); }
std::string CarRaceNumber(int carId) { return kCarRaceNumberPrefix + std::to_string(carId); }

std::string LevelFailCount(int level) { return kLevelFailPrefix + std::to_string(level); }

}  // namespace rq::keys
