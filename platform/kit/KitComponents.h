#pragma once
// Registers the car-customisation kit's component types.

namespace rq {

class TypeRegistry;
void RegisterKitComponents(TypeRegistry& types);

}  // namespace rq
