/*
 * Switches the components of all objects found under a tag, leaving the objects themselves active.
 * That matters for undoing it: the same tag search must find them again when they are to be shown.
 */
#include "gameplay/missions/PickupVisibility.h"

#include "platform/engine/WorldFind.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Renderers.h"
#include "platform/physics/components/Colliders.h"

namespace rq {

void SetPickupsShown(World& world, std::string_view tag, bool shown) {
    for (Object* o : FindGameObjectsWithTag(world, tag)) {
        // Each part is switched only where present, so a tag may mix objects with and without a
        // mesh or box.
        if (auto* mesh = o->GetComponent<MeshRenderer>()) mesh->SetEnabled(shown);
        if (auto* box = o->GetComponent<BoxCollider>()) box->SetEnabled(shown);
    }
}

// Colliders keep their state here.
void SetMeshesShown(World& world, std::string_view tag, bool shown) {
    for (Object* o : FindGameObjectsWithTag(world, tag))
        if (auto* mesh = o->GetComponent<MeshRenderer>()) mesh->SetEnabled(shown);
}

void SetImagesEnabled(World& world, std::string_view tag, bool enabled) {
    for (Object* o : FindGameObjectsWithTag(world, tag))
        if (auto* image = o->GetComponent<Image>()) image->SetEnabled(enabled);
}

}  // namespace rq
