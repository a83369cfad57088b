#pragma once
// Objects coming and going: creating, copying (a live object or a prefab file), destroying, and
// keeping an object across scene loads.

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rq {

class World;

Object& CreateObject(World& world, std::string name = "Object", Transform* parent = nullptr);
// Destroyed at the end of this frame (after `delay` seconds of scaled time); null does nothing.
void Destroy(World& world, Object* object);
void Destroy(World& world, Object* object, float delay);
void Destroy(World& world, Component* component);
void DontDestroyOnLoad(World& world, Object* object);
// A copy of a live object and its children, placed at a position and orientation.
Object* Instantiate(World& world, const Object& original, Vector3 position, Quaternion rotation,
                    Transform* parent = nullptr);
// While suspended, new objects and components are built but not awoken (so their fields can be
// set first); ResumeActivation wakes every object created meanwhile, in scene order.
void SuspendActivation(World& world);
void ResumeActivation(World& world);
// A new copy of a prefab file under content/prefabs (path relative to the content folder).
Object* InstantiatePrefab(World& world, const std::string& prefabPath, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

}  // namespace rq
