/*
 * Gives each item type its key word and builds the bought and fitted preference keys from it. Both
 * key builders go through FamilyOf, so a type outside the table yields an empty string instead of
 * a key.
 */
#include "garage/TuningFamilies.h"

#include "core/PrefKeys.h"

namespace rq {

namespace {
// Rows must stand in the enum's numeric order: FamilyOf indexes by value and doesn't compare the
// row's own type. A nullopt row has no matching loader category.
constexpr ItemFamily kFamilies[kItemTypeCount] = {
    {ItemType::Ring, keys::kRing, TuningCategory::Wheel},
    {ItemType::Mirror, keys::kMirror, std::nullopt},
    {ItemType::Spoiler, keys::kSpoiler, TuningCategory::Spoiler},
    {ItemType::BuferPesh, keys::kBuferPesh, TuningCategory::FrontBumper},
    {ItemType::BuferPush, keys::kBuferPush, TuningCategory::RearBumper},
    {ItemType::BuferBok, keys::kBuferBok, TuningCategory::SideSkirt},
    {ItemType::FarPesh, keys::kFarPesh, std::nullopt},
    {ItemType::FarPush, keys::kFarPush, std::nullopt},
    {ItemType::Kapot, keys::kKapot, TuningCategory::Hood},
    {ItemType::Krishka, keys::kKrishka, TuningCategory::Roof},
    {ItemType::Nakley, keys::kNakley, std::nullopt},
};
}  // namespace

const ItemFamily* FamilyOf(ItemType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kItemTypeCount ? &kFamilies[i] : nullptr;
}

std::string BoughtKey(int car, ItemType type, int item) {
    const ItemFamily* f = FamilyOf(type);
    return f ? keys::PartBought(car, f->word, item) : std::string();
}

std::string FittedKey(int car, ItemType type) {
    const ItemFamily* f = FamilyOf(type);
    return f ? keys::PartFitted(car, f->word) : std::string();
}

}  // namespace rq
