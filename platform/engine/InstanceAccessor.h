#pragma once
// The class-wide accessor of the game's singletons (`Instance`, `mee`): the cached component,
// or the first active one in the loaded scenes, looked for again only while missing or destroyed.

#include "platform/engine/Ref.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldShared.h"

namespace rq {

template <class T>
class InstanceAccessor {
public:
    static T* Get(World& world) {
        Ref<T>& cached = SharedOf<Cache>(world).ref;
        if (!cached) cached = Ref<T>(FindObjectOfType<T>(world));
        return cached.get();
    }
    static void Set(World& world, T* instance) { SharedOf<Cache>(world).ref = Ref<T>(instance); }

private:
    struct Cache {
        Ref<T> ref;
    };
};

}  // namespace rq
