#pragma once
// Layout by aspect ratio and the decal picker list.

namespace rq {

class TypeRegistry;

void RegisterLayoutComponents(TypeRegistry& registry);

}  // namespace rq
