#pragma once
// Registration of the progress-and-economy components.

namespace rq {
class TypeRegistry;
void RegisterCoreComponents(TypeRegistry& registry);
}  // namespace rq
