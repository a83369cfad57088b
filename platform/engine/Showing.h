#pragma once
// Showing and hiding an object the caller only refers to: the panels, signs, gauges and
// buttons of the game are switched this way, and a reference left unset or to an object that
// is gone is simply nothing to show.

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace rq {

// Switches the object itself on or off (its activeSelf); nothing when there is no object.
inline void SetShown(const Ref<Object>& object, bool shown) {
    if (Object* o = object.get()) o->SetActive(shown);
}

}  // namespace rq
