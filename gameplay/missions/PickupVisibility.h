#pragma once
// Hiding pick-ups for a mission: their objects stay active, but with the mesh renderer and the
// box collider off they can neither be seen nor hit. Only active objects of the tag are touched,
// so a pick-up that was collected (deactivated) never comes back.

#include <string_view>

namespace rq {

class World;

// Mesh renderer and box collider of every active object tagged `tag`, on or off.
void SetPickupsShown(World& world, std::string_view tag, bool shown);
// The mesh renderer alone (decorations that were never solid).
void SetMeshesShown(World& world, std::string_view tag, bool shown);
// The image widget of every active object tagged `tag` (radar icons).
void SetImagesEnabled(World& world, std::string_view tag, bool enabled);

}  // namespace rq
