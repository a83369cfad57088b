#pragma once
// The item types the garage's shop sells: the kit's rims, mirrors and spoilers, then the eight
// body-part families. Each has its key word and, where the tuning loader dresses the same part,
// the loader's category, so a part fitted in the garage is also what the driven car wears.

#include <optional>
#include <string_view>

#include "platform/kit/PartBrowser.h"

namespace rq {

enum class ItemType {
    Ring = 0,
    Mirror = 1,
    Spoiler = 2,
    BuferPesh = 3,
    BuferPush = 4,
    BuferBok = 5,
    FarPesh = 6,
    FarPush = 7,
    Kapot = 8,
    Krishka = 9,
    Nakley = 10,
};
inline constexpr int kItemTypeCount = 11;

struct ItemFamily {
    ItemType type;
    std::string_view word;  // car id + word + item: bought; car id + word + "ID": fitted
    std::optional<TuningCategory> loaderCategory;
};

// Null for a value outside the enumeration (a damaged scene value).
const ItemFamily* FamilyOf(ItemType type);

std::string BoughtKey(int car, ItemType type, int item);
std::string FittedKey(int car, ItemType type);

}  // namespace rq
