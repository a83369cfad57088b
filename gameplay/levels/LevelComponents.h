#pragma once

namespace rq {
class TypeRegistry;
// The numbered levels' goal, race judge and finish-panel buttons.
void RegisterLevelComponents(TypeRegistry& registry);
}  // namespace rq
