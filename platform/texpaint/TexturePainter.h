#pragma once
// The painting library's operations on scene objects: stamp a decal into an object's texture
// where a projection from a spot meets its mesh, restore the saved state inside such a
// footprint, and save the current state. Painting works on a run-time copy of the texture the
// object's material shows, never on a loaded asset, so putting the clean texture back (a clear
// button) always finds it clean.

#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"
#include "platform/texpaint/PaintOptions.h"
#include "platform/texpaint/PaintRestoreContainer.h"

namespace rq {
class Object;
}

namespace rq::texpaint {

// How a call went; `error` says why nothing could be painted (no renderer, no mesh, ...).
struct PaintOutcome {
    bool ok = false;
    int triangles = 0;
    std::string error;
    explicit operator bool() const { return ok; }
};

PaintOutcome Stamp(Object& target, Vector3 position, Quaternion rotation, Texture& decal, const OptionList& options);
PaintOutcome Restore(Object& target, Vector3 position, Quaternion rotation, Texture& decal, const OptionList& options);
// Makes what the object shows now the state restore returns to.
PaintOutcome SaveState(Object& target, const OptionList& options);

// The object's restore container, added when it has none.
PaintRestoreContainer& RestoreContainerOf(Object& target);

void RegisterTexPaintComponents(TypeRegistry& types);

}  // namespace rq::texpaint
