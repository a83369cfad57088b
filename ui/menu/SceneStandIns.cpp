#include "ui/menu/SceneStandIns.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"

namespace rq {

void ContinueToScene::Start() {
    if (scene.empty()) {
        world().log().Warning("ContinueToScene on '" + object().name() + "': no scene to continue to");
        return;
    }
    world().scenes().LoadScene(scene);
}

void ContinueToScene::Reflect(TypeInfo<ContinueToScene>& t) {
    t.Base<Behaviour>().Field("scene", &ContinueToScene::scene);
}

void StandInNotice::Start() {
    if (Text* text = title.get()) text->text = world().scenes().activeSceneName();
}

void StandInNotice::Reflect(TypeInfo<StandInNotice>& t) { t.Base<Behaviour>().Field("title", &StandInNotice::title); }

}  // namespace rq
