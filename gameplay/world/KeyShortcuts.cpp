/*
 * Polls the keyboard once a frame for three shortcuts: one loads a scene, two end the app. Both
 * quit paths meet in RequestAppQuit, which only raises a flag shared through the world, so the
 * current frame carries on.
 */
#include "gameplay/world/KeyShortcuts.h"

#include "platform/engine/AppQuit.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace rq {

void RequestAppQuit(World& world) { world.Shared<AppQuit>().requested = true; }

void RestartScene::Update() {
    // An empty RestartKey switches the shortcut off.
    if (!RestartKey.empty() && world().input().GetKeyDown(RestartKey)) world().scenes().LoadScene(Scene);
}

void RestartScene::Reflect(TypeInfo<RestartScene>& t) {
    t.Base<Behaviour>().Field("RestartKey", &RestartScene::RestartKey).Field("Scene", &RestartScene::Scene);
}

void Quit::Update() {
    if (!esc.empty() && world().input().GetKeyDown(esc)) RequestAppQuit(world());
}

void Quit::Reflect(TypeInfo<Quit>& t) { t.Base<Behaviour>().Field("esc", &Quit::esc); }

void ExitDemo::Update() {
    const Input& input = world().input();
    if (input.GetKey(kEscapeKey) || input.GetKey(kBackKey)) RequestAppQuit(world());
}

}  // namespace rq
