#pragma once
// Key spelling of the customisation kit. The names come from the game's key table; the kit only
// joins them with a car number, in plain decimal with no separator, as every reader expects.

#include <string>
#include <string_view>

#include "platform/kit/KitKeyNames.h"

namespace rq::kit {

// car 0, "HoodSelected" -> "0HoodSelected"; car 2, "KapotID" -> "2KapotID"
inline std::string CarKey(int car, std::string_view word) { return std::to_string(car) + std::string(word); }
// car 2, "Ring", item 4 -> "2Ring4"
inline std::string CarItemKey(int car, std::string_view word, int item) {
    return CarKey(car, word) + std::to_string(item);
}

// The texture a car was painted with, kept beside "CarColor" + car: the colour key holds the index
// of either kind of choice (older saves rely on that), so this one says which kind it was.
inline constexpr char kCarColorTexturePrefix[] = "CarColorTexture";
inline constexpr int kNoTexture = -1;

// car 3 -> "CarColor3"
inline std::string CarColorKey(int car) { return keys::kCarColorPrefix + std::to_string(car); }
// car 3 -> "CarColorTexture3"
inline std::string CarColorTextureKey(int car) { return kCarColorTexturePrefix + std::to_string(car); }

}  // namespace rq::kit
