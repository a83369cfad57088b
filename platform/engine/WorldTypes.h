#pragma once
// The world's registry of component types (by name or by C++ type).

#include "platform/engine/Reflection.h"

namespace rq {

class World;

TypeRegistry& TypesOf(World& world);

}  // namespace rq
