#include "ui/UiComponents.h"

#include "platform/engine/World.h"
#include "ui/menu/Glavnoe.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/SceneStandIns.h"

namespace rq {

void RegisterUiComponents(TypeRegistry& registry) {
    registry.Register<Glavnoe>("Glavnoe");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<ContinueToScene>("ContinueToScene");
    registry.Register<StandInNotice>("StandInNotice");
}

}  // namespace rq
