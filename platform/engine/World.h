#pragma once
// One running game: objects, frame loop, time, input, saved progress, scenes, assets, log,
// random source, shared state and the engine services. Nothing is a process-wide singleton,
// so tests make as many worlds as they like.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/ObjectStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldSystem.h"

namespace rq {

class PrefStore;
class SceneManager;
class Assets;

struct WorldOptions {
    WorldOptions();
    ~WorldOptions();
    WorldOptions(WorldOptions&&) noexcept;
    WorldOptions& operator=(WorldOptions&&) noexcept;
    std::unique_ptr<Clock> clock;      // default: a fixed 1/60 s step
    std::unique_ptr<PrefStore> prefs;  // default: an in-memory store
    TypeRegistry* types = nullptr;     // default: a registry of the world's own
    std::string contentDir = "content";
    uint64_t seed = 12345;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- the frame
    void Step();
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

    // ---- services
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    TypeRegistry& types() { return *types_; }
    PrefStore& Prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefStore> prefs);
    SceneManager& scenes() { return *scenes_; }
    Assets& assets() { return *assets_; }
    const std::string& contentDir() const { return contentDir_; }

    void AddSystem(WorldSystem* system) { systems_.push_back(system); }
    void RemoveSystem(WorldSystem* system);
    // A service of the world by type (physics, audio, renderer); null when none was added.
    template <class T>
    T* Service() const {
        return static_cast<T*>(ServiceSlot(typeid(T)));
    }
    template <class T>
    T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        SetServiceSlot(typeid(T), std::shared_ptr<void>(std::move(service)));
        return ref;
    }
    void* ServiceSlot(std::type_index type) const;
    void SetServiceSlot(std::type_index type, std::shared_ptr<void> service);

    // Shared state: one copy per world, lives for the whole run, survives scene loads.
    template <class T>
    T& Shared() {
        return *static_cast<T*>(SharedSlot(typeid(T), [] { return std::shared_ptr<void>(std::make_shared<T>()); }));
    }
    // The value for `type`, made by `make` when there is none yet.
    void* SharedSlot(std::type_index type, std::shared_ptr<void> (*make)());

    // ---- objects
    Object& CreateObject(std::string name = "Object", Transform* parent = nullptr);
    void Destroy(Object* object);
    void Destroy(Object* object, float delay);
    void Destroy(Component* component);
    void DontDestroyOnLoad(Object* object);
    // A copy of a live object and its children, placed at a position and orientation.
    Object* Instantiate(const Object& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // A new copy of a prefab file under content/prefabs (path relative to the content folder).
    Object* InstantiatePrefab(const std::string& prefabPath, Vector3 position, Quaternion rotation,
                              Transform* parent = nullptr);

    // ---- finding: only objects active in the hierarchy, in scene order
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindGameObjectsWithTag(std::string_view tag) const;
    // By name; "a/b" walks from a root object named a to its child b.
    Object* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // Visits the objects active in the hierarchy in scene order until `visit` returns false;
    // `skipDestroyPending` leaves out the ones destroyed this frame.
    void VisitActiveObjects(bool skipDestroyPending, const std::function<bool(Object&)>& visit) const;
    // Every live object in scene order, active or not.
    std::vector<Object*> AllObjects() const;
    std::vector<Object*> RootObjects() const;
    size_t ObjectCount() const { return store_.count(); }

    // ---- messages by name
    // Calls `operation` on every component of `target` that has it. Returns whether any did;
    // logs an error naming the object and the message when a receiver is required and none is found.
    bool SendMessage(Object& target, std::string_view operation, const Value& argument = {},
                     bool requireReceiver = true);
    // Calls one operation of one component; logs what went wrong.
    bool CallOperation(Component& component, std::string_view operation, const Value& argument = {});
    // The same for an operation of two arguments.
    bool CallOperation(Component& component, std::string_view operation, const Value& argument, const Value& argument2);

    // ---- routines and timed calls (used through Behaviour)
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Behaviour& owner);
    void AddTimedCall(TimedCall call) { scheduler_.AddTimedCall(std::move(call)); }
    void CancelTimedCalls(const Behaviour& owner, std::string_view operation);
    bool HasTimedCall(const Behaviour& owner, std::string_view operation) const;

    // ---- for the loader and the engine's own services
    const HandleTable& handles() const { return store_.handles(); }
    // While suspended, new objects and components are built but not awoken; ResumeActivation
    // then wakes every object created meanwhile, in scene order.
    void SuspendActivation() { ++activationSuspended_; }
    void ResumeActivation();
    void SetFileId(Object& o, std::string id) { o.fileId_ = std::move(id); }
    void DestroyImmediate(Object* object);  // loader roll-back only: no OnDisable/OnDestroy for never-awoken objects
    void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn);
    Component* AddComponent(Object& object, const TypeDesc& type);
    void NotifyParentChanged(Object& object);
    void OnTagChanged(Object& object, const std::string& oldTag);
    // Destroys the objects of the old scene now (a scene change), with OnDisable and OnDestroy.
    void UnloadSceneObjects(const std::vector<Ref<Object>>& oldScene);

private:
    friend class Component;
    friend class Object;
    void Activate(Object& object);
    void Deactivate(Object& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void QueueStart(Behaviour& b);
    void RunStarts();
    void ProcessDestroys();
    void DestroyNow(Object& object);
    std::unique_ptr<Object> DestroyOne(Object& object, bool leaveParent);
    void DestroyComponentNow(Component& c);
    void Compact();
    bool Ready(const Behaviour* b) const { return b && b->started_ && b->enabled_ && b->object_->activeInHierarchy_; }

    Time time_;
    double fixedAccumulator_ = 0.0;
    std::unique_ptr<Clock> clock_;
    Input input_;
    Log log_;
    Random random_;
    std::unique_ptr<TypeRegistry> ownTypes_;
    TypeRegistry* types_ = nullptr;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Assets> assets_;
    std::string contentDir_;
    std::vector<WorldSystem*> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;

    ObjectStore store_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<Object>> suspendedObjects_;
    int activationSuspended_ = 0;

    Scheduler scheduler_{*this};
};

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    VisitActiveObjects(true, [&found](Object& o) {
        found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    VisitActiveObjects(false, [&out](Object& o) {
        for (T* c : o.GetComponents<T>()) out.push_back(c);
        return true;
    });
    return out;
}

}  // namespace rq
