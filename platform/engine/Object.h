/*
 * Holds the identity, state and components of one scene object and answers searches for components
 * on it, below it and above it. The templates match with dynamic_cast, so asking for a base class
 * or interface also finds derived components. Changes that concern others, such as tag, active
 * flag and new components, go through the world. The world and the object store are friends and
 * fill in the private bookkeeping, which must be in place before the accessors are used.
 */
#pragma once
// A scene object: name, tag, layer, active flag, a Transform and an ordered list of components.
// It is active in the hierarchy only when it and all its parents are active.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace rq {

class World;

class Object {
public:
    // The store's tag index and handle table keep the object's address, so it can be neither
    // copied nor moved.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    // Unlike world(), this can be called while world_ is still null.
    World* worldPtr() const { return world_; }
    Handle handle() const { return handle_; }
    // The id of the object in the file it came from, or "#<index>" for objects made at run time.
    const std::string& fileId() const { return fileId_; }
    bool destroyPending() const { return destroyPending_; }
    bool survivesLoads() const { return survivesLoads_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // The lookup for a type known only at run time; it compares type descriptions instead of
    // casting.
    Component* GetComponent(const TypeDesc& type) const;

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeDesc& type);

private:
    friend class World;
    friend class ObjectStore;
    // Private, so that only the friends create objects; a fresh one has null world_ and
    // transform_.
    Object() = default;
    void CollectChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const;
    TypeRegistry& typeRegistry() const;

    World* world_ = nullptr;
    Handle handle_{};
    std::string name_;
    std::string tag_ = "Untagged";
    std::string fileId_;
    int layer_ = 0;
    // Given out in rising order when the store adds the object, and the sort key of the tag index;
    // changing it later would break the binary searches there.
    uint64_t sceneOrder_ = 0;
    // Compact renumbers it, so a copy of this index goes stale.
    size_t slot_ = 0;  // index in the world's object list
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true: finds by name or tag pass the object over
    // until this is set.
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool survivesLoads_ = false;
    Transform* transform_ = nullptr;
    // Owns the components; their order decides which one the single lookups return.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// The callback returns false on the first match, which stops the walk. The object itself is
// searched before its children.
template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    CollectChildren(includeInactive, [&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) {
            found = t;
            return false;
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectChildren(includeInactive, [&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return true;
    });
    return out;
}

// Starts at the object itself and climbs to the root, so the nearest match wins. Active flags are
// not checked on the way.
template <class T>
T* Object::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->object().GetComponent<T>()) return c;
    }
    return nullptr;
}

// The cast relies on the registry's description for T producing a component of type T.
template <class T>
T* Object::AddComponent() {
    return static_cast<T*>(AddComponent(typeRegistry().template Of<T>()));
}

// Defined here rather than with Component because the body needs the complete Object type.
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace rq
