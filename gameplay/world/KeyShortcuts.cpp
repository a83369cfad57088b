/*
 * Polls the input each frame and turns keys into a scene load or a quit request. Both quitting
 * behaviours go through RequestAppQuit, which only sets a flag shared by the world.
 */
#include "gameplay/world/KeyShortcuts.h"

#include "platform/engine/AppQuit.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldShared.h"

namespace rq {

void RequestAppQuit(World& world) { SharedOf<AppQuit>(world).requested = true; }

void RestartScene::Update() {
    // The empty test comes first, so an unset key name is not looked up.
    if (!RestartKey.empty() && InputOf(world()).GetKeyDown(RestartKey)) ScenesOf(world()).LoadScene(Scene);
}

void RestartScene::Reflect(TypeInfo<RestartScene>& t) {
    t.Base<Behaviour>().Field("RestartKey", &RestartScene::RestartKey).Field("Scene", &RestartScene::Scene);
}

void Quit::Update() {
    if (!esc.empty() && InputOf(world()).GetKeyDown(esc)) RequestAppQuit(world());
}

void Quit::Reflect(TypeInfo<Quit>& t) { t.Base<Behaviour>().Field("esc", &Quit::esc); }

void ExitDemo::Update() {
    const Input& input = InputOf(world());
    // True for as long as a key is held, so the request repeats; setting the flag again changes
    // nothing.
    if (input.GetKey(kEscapeKey) || input.GetKey(kBackKey)) RequestAppQuit(world());
}

}  // namespace rq
