#pragma once
// Finding objects and components in the world: only objects active in the hierarchy, in scene
// order (AllObjects: every live object, active or not).

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace rq {

class World;

Object* FindWithTag(const World& world, std::string_view tag);
std::vector<Object*> FindGameObjectsWithTag(const World& world, std::string_view tag);
// By name; "a/b" walks from a root object named a to its child b.
Object* FindByName(const World& world, std::string_view name);
std::vector<Object*> AllObjects(const World& world);

// Visits the objects active in the hierarchy in scene order until `visit` returns false;
// `skipDestroyPending` leaves out the ones destroyed this frame.
void VisitActiveObjects(const World& world, bool skipDestroyPending, const std::function<bool(Object&)>& visit);

// The first component of type T on an active object that is not being destroyed.
template <class T>
T* FindObjectOfType(const World& world) {
    T* found = nullptr;
    VisitActiveObjects(world, true, [&found](Object& o) {
        found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

// Every component of type T on the active objects.
template <class T>
std::vector<T*> FindObjectsOfType(const World& world) {
    std::vector<T*> out;
    VisitActiveObjects(world, false, [&out](Object& o) {
        for (T* c : o.GetComponents<T>()) out.push_back(c);
        return true;
    });
    return out;
}

}  // namespace rq
