#pragma once
// Shared state: one value of each type per world, made on first use, kept for the whole run
// (it survives scene loads).

#include <memory>
#include <typeindex>

namespace rq {

class World;

// The world's value for `type`, made by `make` when there is none yet.
void* SharedSlot(World& world, std::type_index type, std::shared_ptr<void> (*make)());

template <class T>
T& SharedOf(World& world) {
    return *static_cast<T*>(SharedSlot(world, typeid(T), [] { return std::shared_ptr<void>(std::make_shared<T>()); }));
}

}  // namespace rq
