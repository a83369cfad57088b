#pragma once
// Messages by name: calling an operation on the components of an object, or on one component.

#include <string_view>

#include "platform/engine/Reflection.h"

namespace rq {

class World;
class Object;
class Component;

// Calls `operation` on every component of `target` that has it. Returns whether any did; logs
// an error naming the object and the message when a receiver is required and none is found.
bool SendMessage(World& world, Object& target, std::string_view operation, const Value& argument = {},
                 bool requireReceiver = true);
// Calls one operation of one component; logs what went wrong.
bool CallOperation(World& world, Component& component, std::string_view operation, const Value& argument = {});

}  // namespace rq
