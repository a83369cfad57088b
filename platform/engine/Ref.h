#pragma once
// Ref<T>: a weak, copyable handle to an object or component of a world: an index plus a
// generation. It turns null once its target is destroyed (at the end of the frame of the
// Destroy call), so "missing or destroyed" is one test: if (!ref).

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/engine/SlotTable.h"

namespace rq {

class World;
class Object;
class Component;

struct Handle {
    uint32_t index = 0;  // 0 is never used: a zero handle is null
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

// Slots for every live object and component of a world.
class HandleTable {
public:
    Handle Add(void* target) { return table_.Add(target); }
    void Remove(Handle h) { table_.Remove(h); }
    void* Get(Handle h) const {
        void* const* target = table_.Find(h);
        return target ? *target : nullptr;
    }
    size_t LiveCount() const { return table_.Count(); }

private:
    SlotTable<void*, Handle> table_;
};

void* ResolveHandle(const World* world, Handle h);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Any T that carries a world and a handle (Object and Component do).
    Ref(T* target) {
        if (target) {
            world_ = target->worldPtr();
            handle_ = target->handle();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    Handle handle() const { return handle_; }

private:
    World* world_ = nullptr;
    Handle handle_{};
};

// Objects are stored as Object*, components as Component*. A Ref<T> is only ever made from
// a T*, so the cast back down from Component* is safe.
template <class T>
T* Ref<T>::get() const {
    void* p = world_ ? ResolveHandle(world_, handle_) : nullptr;
    if (!p) return nullptr;
    if constexpr (std::is_same_v<std::remove_const_t<T>, Object>) {
        return static_cast<T*>(p);
    } else {
        return static_cast<T*>(static_cast<Component*>(p));
    }
}

}  // namespace rq
