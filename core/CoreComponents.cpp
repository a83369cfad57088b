/*
 * Registers T_Money with the type registry under that same name.
 */
#include "core/CoreComponents.h"

#include "core/T_Money.h"
#include "platform/engine/World.h"

namespace rq {

void RegisterCoreComponents(TypeRegistry& registry) { registry.Register<T_Money>("T_Money"); }

}  // namespace rq
