#pragma once
// The world's engine services (physics, audio, renderer, net, ...) by type, and the systems that
// take part in the frame. Installers add them; everyone else asks for them.

#include <memory>
#include <typeindex>
#include <utility>

namespace rq {

class World;
class WorldSystem;

void* ServiceSlot(const World& world, std::type_index type);
void SetServiceSlot(World& world, std::type_index type, std::shared_ptr<void> service);

// A service of the world by type; null when none was added.
template <class T>
T* ServiceOf(const World& world) {
    return static_cast<T*>(ServiceSlot(world, typeid(T)));
}

// Adds (or replaces) the world's service of type T; the world owns it.
template <class T>
T& SetService(World& world, std::unique_ptr<T> service) {
    T& ref = *service;
    SetServiceSlot(world, typeid(T), std::shared_ptr<void>(std::move(service)));
    return ref;
}

// The system takes part in the frame from now on; its owner keeps it alive as long as the world.
void AddSystem(World& world, WorldSystem* system);
// The system leaves the frame (a service that goes before its world).
void RemoveSystem(World& world, WorldSystem* system);

}  // namespace rq
