/*
 * Gives each world its own shared set of template notifications.
 */
#include "platform/template/TemplateEvents.h"

#include "platform/engine/WorldShared.h"

namespace rq {

TemplateEvents& TemplateNotifications(World& world) { return SharedOf<TemplateEvents>(world); }

}  // namespace rq
