/*
 * Enters the gameplay component types in the registry it is handed, each under a string spelled
 * exactly like its class, lower-case names included.
 */
#include "gameplay/GameplayComponents.h"

#include "gameplay/GasStation.h"
#include "gameplay/MenuHandlerGameplay.h"
#include "gameplay/PlayerHandlerGameplay.h"
#include "gameplay/missions/MissionPoints.h"
#include "gameplay/missions/makeRadarObject.h"

namespace rq {

// The strings are separate from the class names, so renaming a class leaves its registered name
// unchanged until the literal is edited.
void RegisterGameplayComponents(TypeRegistry& registry) {
    registry.Register<MenuHandlerGameplay>("MenuHandlerGameplay");
    registry.Register<PlayerHandlerGameplay>("PlayerHandlerGameplay");
    registry.Register<HealsPlayer>("HealsPlayer");
    registry.Register<Helswals>("Helswals");
    registry.Register<zapravka>("zapravka");
    registry.Register<zapravkaon>("zapravkaon");
    registry.Register<zapravkaout>("zapravkaout");
    registry.Register<zapravReset>("zapravReset");
    registry.Register<missions>("missions");
    registry.Register<finish>("finish");
    registry.Register<makeRadarObject>("makeRadarObject");
}

}  // namespace rq
