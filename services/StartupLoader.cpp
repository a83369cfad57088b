#include "services/StartupLoader.h"

#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldScenes.h"
#include "services/GameConfigs.h"
#include "services/ImageLoader.h"

namespace rq {

void StartupLoader::Start() { TryLoad(); }

void StartupLoader::Update() { TryLoad(); }

void StartupLoader::TryLoad() {
    if (loadStarted || !gameConfigs::Shared(world()).LoadedNextScene) return;
    ImageLoader* presenter = ImageLoader::mee(world());
    if (presenter) {
        if (presenter->AsyncOperationObj) return;  // the configuration service started the load
        if (presenter->menuAdFetching) return;
        Object* panel = presenter->menuImg.get();
        if (panel && !panel->destroyPending() && panel->activeInHierarchy()) return;
    }
    std::string scene = presenter && !presenter->menuLevelName.empty() ? presenter->menuLevelName : menuScene;
    loadStarted = true;
    LogOf(world()).Info("Kelvotm start-up goes on to " + scene);
    // At the end of this frame: on a return to the start-up scene the menu follows at once.
    ScenesOf(world()).LoadScene(scene);
}

void StartupLoader::Reflect(TypeInfo<StartupLoader>& t) {
    t.Base<Behaviour>().Field("menuScene", &StartupLoader::menuScene);
}

}  // namespace rq
