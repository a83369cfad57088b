#pragma once
// The culture the clock texts are written in: the device's, which the app puts into the world;
// a world without one (a bare test world, a tool) writes them the en_US way.

namespace rq {

class Culture;
class World;

const Culture& DisplayCulture(World& world);

}  // namespace rq
