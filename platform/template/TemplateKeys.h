#pragma once
// The saved-progress keys of the vehicle template, spelled exactly as they are stored. The game's
// own key table (core/PrefKeys.h) takes them from here.

#include <string>

namespace rq::keys {

inline constexpr char kPlayerCoins[] = "PlayerCoins";    // int: coin balance of the car shop
inline constexpr char kPlayerVolume[] = "PlayerVolume";  // int: non-zero = sound off; absent = sound on
inline constexpr char kSceneIndex[] = "SceneIndex";      // string: driving scene chosen on a scene button
// The template's own car shop.
inline constexpr char kSelectedVehicle[] = "SelectedVehicle";  // int: car list index the next drive spawns
inline constexpr char kOwnedVehiclePrefix[] = "OwnedVehicle";  // + car list index, int: 1 once bought

// car list index 2 -> "OwnedVehicle2"
inline std::string OwnedVehicle(int index) { return kOwnedVehiclePrefix + std::to_string(index); }

}  // namespace rq::keys
