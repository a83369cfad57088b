// The narrow world headers (WorldLog.h, WorldFind.h, WorldLifetime.h, ...): each function hands
// its call to the world, so that only this file and the world's own sources need World.h.

#include "platform/engine/World.h"
#include "platform/engine/WorldContent.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldMessages.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldRandom.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/WorldTypes.h"

namespace rq {

// Log, time, input and random source are plain members of World, so these references stay good for
// as long as the world does.
Log& LogOf(World& world) { return world.log(); }
Time& TimeOf(World& world) { return world.time(); }
Input& InputOf(World& world) { return world.input(); }
Random& RandomOf(World& world) { return world.random(); }
// The store sits behind a pointer that World::SetPrefs takes a replacement for, so ask again
// instead of keeping this reference across such a call.
PrefStore& PrefsOf(World& world) { return world.Prefs(); }
SceneManager& ScenesOf(World& world) { return world.scenes(); }
Assets& AssetsOf(World& world) { return world.assets(); }
const std::string& ContentDirOf(const World& world) { return world.contentDir(); }
TypeRegistry& TypesOf(World& world) { return world.types(); }

// `make` is a plain function pointer, so the lambda that SharedOf passes can capture nothing.
// `type` must name the type that `make` builds, because the caller casts the untyped pointer
// straight back to it.
void* SharedSlot(World& world, std::type_index type, std::shared_ptr<void> (*make)()) {
    return world.SharedSlot(type, make);
}
// The lookup key is the exact type given to SetServiceSlot: a service stored as a derived class is
// not found by asking for its base.
void* ServiceSlot(const World& world, std::type_index type) { return world.ServiceSlot(type); }
// The shared_ptr<void> still carries the deleter of the real type, so the service is destroyed
// properly although its type is erased here.
void SetServiceSlot(World& world, std::type_index type, std::shared_ptr<void> service) {
    world.SetServiceSlot(type, std::move(service));
}
// World appends the pointer without looking for an earlier entry, so add a system once, as
// AnimationSystem::Of does by adding it only when it creates it.
void AddSystem(World& world, WorldSystem* system) { world.AddSystem(system); }
void RemoveSystem(World& world, WorldSystem* system) { world.RemoveSystem(system); }

bool SendMessage(World& world, Object& target, std::string_view operation, const Value& argument,
                 bool requireReceiver) {
    return world.SendMessage(target, operation, argument, requireReceiver);
}

Object& CreateObject(World& world, std::string name, Transform* parent) {
    return world.CreateObject(std::move(name), parent);
}
// The object and component overloads differ only in pointer type, so a bare nullptr argument is
// ambiguous and does not compile.
void Destroy(World& world, Object* object) { world.Destroy(object); }
void Destroy(World& world, Object* object, float delay) { world.Destroy(object, delay); }
void Destroy(World& world, Component* component) { world.Destroy(component); }
void DontDestroyOnLoad(World& world, Object* object) { world.DontDestroyOnLoad(object); }
Object* Instantiate(World& world, const Object& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return world.Instantiate(original, position, rotation, parent);
}
// World counts suspensions, so they nest and each call needs its own ResumeActivation.
void SuspendActivation(World& world) { world.SuspendActivation(); }
void ResumeActivation(World& world) { world.ResumeActivation(); }
Object* InstantiatePrefab(World& world, const std::string& prefabPath, Vector3 position, Quaternion rotation,
                          Transform* parent) {
    return world.InstantiatePrefab(prefabPath, position, rotation, parent);
}

Object* FindWithTag(const World& world, std::string_view tag) { return world.FindWithTag(tag); }
// The result is a snapshot of raw pointers, not handles; don't keep it beyond the lifetime of the
// objects.
std::vector<Object*> FindGameObjectsWithTag(const World& world, std::string_view tag) {
    return world.FindGameObjectsWithTag(tag);
}
Object* FindByName(const World& world, std::string_view name) { return world.Find(name); }
std::vector<Object*> AllObjects(const World& world) { return world.AllObjects(); }

void VisitActiveObjects(const World& world, bool skipDestroyPending, const std::function<bool(Object&)>& visit) {
    world.VisitActiveObjects(skipDestroyPending, visit);
}

}  // namespace rq
