/*
 * Loads the scene that a finish-panel button asks for, by build index.
 */
#include "gameplay/levels/LevelNavigation.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldScenes.h"

namespace rq {

// Index 0 is a valid next scene, so only a negative one falls back to the level list, as after the
// last level.
void LevelNavigation::NextLevel() { ScenesOf(world()).LoadScene(nextScene >= 0 ? nextScene : listScene); }

void LevelNavigation::LevelList() { ScenesOf(world()).LoadScene(listScene); }

void LevelNavigation::Reflect(TypeInfo<LevelNavigation>& t) {
    t.Base<Behaviour>()
        .Field("nextScene", &LevelNavigation::nextScene)
        .Field("listScene", &LevelNavigation::listScene)
        .Operation("NextLevel", &LevelNavigation::NextLevel)
        .Operation("LevelList", &LevelNavigation::LevelList);
}

}  // namespace rq
