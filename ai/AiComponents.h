#pragma once

namespace rq {
class TypeRegistry;
// Monsters and wandering characters.
void RegisterAiComponents(TypeRegistry& registry);
}  // namespace rq
