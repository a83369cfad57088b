#include "gameplay/levels/LevelNavigation.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace rq {

void LevelNavigation::NextLevel() { world().scenes().LoadScene(nextScene >= 0 ? nextScene : listScene); }

void LevelNavigation::LevelList() { world().scenes().LoadScene(listScene); }

void LevelNavigation::Reflect(TypeInfo<LevelNavigation>& t) {
    t.Base<Behaviour>()
        .Field("nextScene", &LevelNavigation::nextScene)
        .Field("listScene", &LevelNavigation::listScene)
        .Operation("NextLevel", &LevelNavigation::NextLevel)
        .Operation("LevelList", &LevelNavigation::LevelList);
}

}  // namespace rq
