/*
 * Makes the behaviours of the driving scenes and menus known to the type registry. Each call pairs
 * a class with the string it is registered under.
 */
#include "gameplay/world/WorldPropComponents.h"

#include "gameplay/world/AdvertButtons.h"
#include "gameplay/world/CrashMenu.h"
#include "gameplay/world/KeyShortcuts.h"
#include "gameplay/world/PanelSwitches.h"
#include "gameplay/world/PlayerStats.h"
#include "gameplay/world/Props.h"
#include "gameplay/world/RouteDriver.h"
#include "gameplay/world/StreetLamps.h"
#include "gameplay/world/WorldLimits.h"
#include "gameplay/world/destroyAfter.h"

namespace rq {

void RegisterWorldPropComponents(TypeRegistry& registry) {
    // The strings repeat the class names letter for letter, odd spellings included; changing one
    // alone would register the type under a different name.
    registry.Register<streetlight>("streetlight");
    registry.Register<LightPlaerTrue>("LightPlaerTrue");
    // LightPlaerTrue looks this type up on its own object, so a delayed lamp needs both.
    registry.Register<lightOff>("lightOff");
    registry.Register<CrashMenu>("CrashMenu");
    registry.Register<balonrotat>("balonrotat");
    registry.Register<balonrotatoff>("balonrotatoff");
    registry.Register<PlayerStats>("PlayerStats");
    registry.Register<destroyAfter>("destroyAfter");
    registry.Register<startcontrol>("startcontrol");
    registry.Register<galagendar>("galagendar");
    // Does nothing when run, but scenes still carry it, so the name has to stay registered.
    registry.Register<carenter>("carenter");
    registry.Register<RestartScene>("RestartScene");
    registry.Register<Quit>("Quit");
    registry.Register<ExitDemo>("ExitDemo");
    registry.Register<PauseScript>("PauseScript");
    registry.Register<uads>("uads");
    registry.Register<WorldLimits>("WorldLimits");
    registry.Register<RouteDriver>("RouteDriver");
}

}  // namespace rq
