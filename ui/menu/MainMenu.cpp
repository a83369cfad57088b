/*
 * Loads a scene by name behind an indicator, and requests quitting through a shared flag.
 * LoadLevel hands over to a LoadingScreen if the indicator object carries one; otherwise it loads
 * directly through the scene manager.
 */
#include "ui/menu/MainMenu.h"

#include "platform/engine/AppQuit.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldShared.h"
#include "ui/menu/LoadingScreen.h"

namespace rq {

void MainMenu::LoadLevel(std::string name) {
    Object* loading = Loading.get();
    // A loading screen loads without blocking and keeps moving meanwhile.
    if (LoadingScreen* screen = loading ? loading->GetComponent<LoadingScreen>() : nullptr) {
        screen->Load(name);
        return;
    }
    if (loading) loading->SetActive(true);
    SceneManager& scenes = ScenesOf(world());
    // An entry found under anything but its exact name counts as unknown.
    bool known = scenes.FindEntry(name) != nullptr && scenes.FindEntry(name)->name == name;
    if (!known) LogOf(world()).Warning("MainMenu: no scene named '" + name + "' in the build list");
    // An unknown name skips LoadScene; a load that LoadScene refuses hides the indicator as well.
    if (!known || !scenes.LoadScene(name)) {
        if (loading) loading->SetActive(false);
    }
}

void MainMenu::Exit() { SharedOf<AppQuit>(world()).requested = true; }

void MainMenu::Reflect(TypeInfo<MainMenu>& t) {
    t.Base<Behaviour>()
        .Field("Loading", &MainMenu::Loading)
        .Operation("LoadLevel", &MainMenu::LoadLevel)
        .Operation("Exit", &MainMenu::Exit);
}

}  // namespace rq
