#pragma once
// Components belong to one object. Behaviours are components with an enabled flag that the
// frame loop calls (Start, FixedUpdate, Update, LateUpdate, OnGUI) and that own routines and
// timed calls. Every component gets Awake, OnEnable, OnDisable and OnDestroy.

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Routine.h"

namespace rq {

class Object;
class Transform;
class World;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const { return *world_; }
    World* worldPtr() const { return world_; }
    Handle handle() const { return handle_; }
    const TypeDesc& type() const { return *type_; }

    // Components without an enabled switch of their own (Transform, Rigidbody) are always enabled.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }

    // Shortcuts to the object's own queries, as game code writes them.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    template <class T>
    T* GetComponent() const;

    // Physics and pointer events; the physics layer calls these on every component of the objects involved.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnMouseDown() {}

    // What --validate reports about the fields a scene gave this component (arrays that do not
    // match, say); empty when nothing is wrong. Runs on the built scene before it wakes.
    virtual std::string ContentProblem() const { return {}; }

    static void Reflect(TypeInfo<Component>& t) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class Object;
    Object* object_ = nullptr;
    World* world_ = nullptr;
    const TypeDesc* type_ = nullptr;
    Handle handle_{};
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
};

class Behaviour : public Component {
public:
    bool started() const { return started_; }

    // Routines: C++20 coroutines stepped by the frame loop. They stop when the object is
    // deactivated or destroyed, or by StopAllRoutines; disabling the behaviour alone does not.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Timed calls of an operation by name, on scaled time; cancelled when the behaviour is destroyed.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    static void Reflect(TypeInfo<Behaviour>& t) {
        t.Base<Component>().Property("enabled", &Component::enabled, &Component::SetEnabled);
    }

protected:
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

public:
    // The immediate-mode interface pass (see platform/gui); public so the GUI pass can call it.
    virtual void OnGUI() {}

private:
    friend class World;
    friend class ObjectStore;
    bool started_ = false;
    bool startQueued_ = false;
    size_t slot_ = 0;  // index in the world's behaviour list
};

}  // namespace rq
