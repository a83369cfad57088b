#pragma once
// The refuel buttons of the in-game screen: objects tagged "zapravKun", each with an image and a
// button that come alive and go dead together.

namespace rq {

class World;

inline constexpr char kRefuelButtonTag[] = "zapravKun";

void SetRefuelButtons(World& world, bool alive);

}  // namespace rq
