#pragma once
// Registers the garage's component types.

namespace rq {

class TypeRegistry;
void RegisterGarageComponents(TypeRegistry& types);

}  // namespace rq
