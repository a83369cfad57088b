#pragma once
// The world's input state for this frame (keys, pointer, touches, axes).

#include "platform/engine/Input.h"

namespace rq {

class World;

Input& InputOf(World& world);

}  // namespace rq
