/*
 * Lists the vehicle template's component types for the type registry, each under its own class
 * name, and defines the arena handler's lookup through the instance accessor.
 */
#include "platform/template/TemplateComponents.h"

#include "platform/engine/InstanceAccessor.h"
#include "platform/template/ArenaHandler.h"
#include "platform/template/FloatingPoints.h"
#include "platform/template/GameplayHandler.h"
#include "platform/template/MainMenuHandler.h"
#include "platform/template/PlayerHandler.h"
#include "platform/template/TemplateProperties.h"

namespace rq {

ArenaHandler* ArenaHandler::Find(World& world) { return InstanceAccessor<ArenaHandler>::Get(world); }

// A component type added to the template needs its own line here to be in the registry.
void RegisterTemplateComponents(TypeRegistry& registry) {
    registry.Register<TemplateProperties>("TemplateProperties");
    registry.Register<GameplayHandler>("GameplayHandler");
    registry.Register<PlayerHandler>("PlayerHandler");
    registry.Register<ArenaHandler>("ArenaHandler");
    registry.Register<MainMenuHandler>("MainMenuHandler");
    registry.Register<FloatingPoints>("FloatingPoints");
}

}  // namespace rq
