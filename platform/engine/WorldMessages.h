#pragma once
// Messages by name: calling an operation on every component of an object that has it.

#include <string_view>

#include "platform/engine/Reflection.h"

namespace rq {

class World;
class Object;

// Calls `operation` on every component of `target` that has it. Returns whether any did; logs
// an error naming the object and the message when a receiver is required and none is found.
bool SendMessage(World& world, Object& target, std::string_view operation, const Value& argument = {},
                 bool requireReceiver = true);

}  // namespace rq
