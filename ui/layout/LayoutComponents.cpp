/*
 * Registers the layout component classes, and DecalProperties with them, under their own names in
 * the type registry that the caller passes in.
 */
#include "ui/layout/LayoutComponents.h"

#include "platform/engine/Reflection.h"
#include "ui/layout/AdjustToScreen.h"
#include "ui/layout/UIResolutionSet.h"
#include "ui/layout/UIScaller.h"

namespace rq {

void RegisterLayoutComponents(TypeRegistry& registry) {
    registry.Register<UIResolutionSet>("UIResolutionSet");
    registry.Register<adjustToScreen>("adjustToScreen");
    registry.Register<UIScaller>("UIScaller");
    registry.Register<DecalProperties>("DecalProperties");
}

}  // namespace rq
