#pragma once
// Registration of the vehicle template's components.

namespace rq {
class TypeRegistry;
void RegisterTemplateComponents(TypeRegistry& registry);
}  // namespace rq
