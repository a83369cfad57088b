#pragma once
// The culture the clock texts are written in: the one of the game's chosen language (Russian
// dates for a Russian game on an English device), so the HUD never mixes two languages.

namespace rq {

class Culture;
class World;

const Culture& DisplayCulture(World& world);

}  // namespace rq
