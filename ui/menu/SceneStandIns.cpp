/*
 * Acts once at scene start: one component loads the scene it is given, the other shows the active
 * scene's name.
 */
#include "ui/menu/SceneStandIns.h"

#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/components/Graphics.h"

namespace rq {

void ContinueToScene::Start() {
    // Without a name the current scene stays, and the warning names the object whose field is
    // unset.
    if (scene.empty()) {
        LogOf(world()).Warning("ContinueToScene on '" + object().name() + "': no scene to continue to");
        return;
    }
    ScenesOf(world()).LoadScene(scene);
}

void ContinueToScene::Reflect(TypeInfo<ContinueToScene>& t) {
    t.Base<Behaviour>().Field("scene", &ContinueToScene::scene);
}

void StandInNotice::Start() {
    // Reading the name at run time lets one setup serve any scene.
    if (Text* text = title.get()) text->text = ScenesOf(world()).activeSceneName();
}

void StandInNotice::Reflect(TypeInfo<StandInNotice>& t) { t.Base<Behaviour>().Field("title", &StandInNotice::title); }

}  // namespace rq
