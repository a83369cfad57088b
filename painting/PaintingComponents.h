#pragma once
// The paint screen, the decal painter and the texture painting library's own components.

namespace rq {

class TypeRegistry;

void RegisterPaintingComponents(TypeRegistry& registry);

}  // namespace rq
