#pragma once
// The saved-progress key words of the customisation kit, spelled exactly as they are stored. The
// game's own key table (core/PrefKeys.h) takes them from here.

#include <string_view>

namespace rq::keys {

inline constexpr char kCarID[] = "CarID";              // int: car being coloured
inline constexpr char kCarSelected[] = "CarSelected";  // int: showroom car to place
inline constexpr char kCarColorPrefix[] = "CarColor";

// The kit's pickers: car id + word + item index holds 3 once bought, car id + word + "ID" the fitted item.
inline constexpr char kRing[] = "Ring";
inline constexpr char kMirror[] = "Mirror";
inline constexpr char kSpoiler[] = "Spoiler";
inline constexpr char kFittedSuffix[] = "ID";
inline constexpr int kPartBoughtMark = 3;

// Words of the tuning loader: car number + word holds the variant fitted on the driven car.
inline constexpr char kFrontBumperSelected[] = "FrontBumperSelected";
inline constexpr char kRearBumperSelected[] = "RearBumperSelected";
inline constexpr char kSideSkirtSelected[] = "SideSkirtSelected";
inline constexpr char kHoodSelected[] = "HoodSelected";
inline constexpr char kRoofSelected[] = "RoofSelected";
inline constexpr char kSpoilerSelected[] = "SpoilerSelected";
inline constexpr char kWheelSelected[] = "WheelSelected";
inline constexpr std::string_view kTuningLoaderWords[] = {kFrontBumperSelected, kRearBumperSelected, kSideSkirtSelected,
                                                          kHoodSelected,        kRoofSelected,       kSpoilerSelected,
                                                          kWheelSelected};

}  // namespace rq::keys
