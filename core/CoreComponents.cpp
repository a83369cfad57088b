/*
 * Enters the wallet and the free-lives label in the type registry by name.
 */
#include "core/CoreComponents.h"

#include "core/FreeLives.h"
#include "core/T_Money.h"

namespace rq {

void RegisterCoreComponents(TypeRegistry& registry) {
    registry.Register<T_Money>("T_Money");
    registry.Register<FreeLivesLabel>("FreeLivesLabel");
}

}  // namespace rq
