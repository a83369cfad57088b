#include "platform/template/TemplateEvents.h"

#include "platform/engine/World.h"

namespace rq {

TemplateEvents& TemplateNotifications(World& world) { return world.Shared<TemplateEvents>(); }

}  // namespace rq
