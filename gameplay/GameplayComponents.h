#pragma once
// Registration of the gameplay components.

namespace rq {
class TypeRegistry;
void RegisterGameplayComponents(TypeRegistry& registry);
}  // namespace rq
