/*
 * Responds to a collider entering the finish volume: it stores the unlock first, then picks
 * between the paused and the running state by the collider's tag.
 */
#include "gameplay/world/CrashMenu.h"

#include "gameplay/world/WorldTags.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldTime.h"
#include "platform/physics/components/Colliders.h"

namespace rq {

void CrashMenu::OnTriggerEnter(Collider& other) {
    PrefsOf(world()).SetInt(levelTag, 1);
    // May be null when no menu is bound; the time scale is set either way.
    Object* menu = pauseMenuCanvas.get();
    if (other.CompareTag(tags::kPlayer)) {
        // Lasts only until the next Update clears it; the freeze itself is held by the time scale.
        isPaused = true;
        if (menu) menu->SetActive(true);
        TimeOf(world()).timeScale = 0.f;
        AudioListener::SetVolume(world(), 0.f);
    } else {
        if (menu) menu->SetActive(false);
        TimeOf(world()).timeScale = 1.f;
    }
}

void CrashMenu::Reflect(TypeInfo<CrashMenu>& t) {
    t.Base<Behaviour>()
        .Field("levelTag", &CrashMenu::levelTag)
        .Field("isPaused", &CrashMenu::isPaused)
        .Field("pauseMenuCanvas", &CrashMenu::pauseMenuCanvas);
}

}  // namespace rq
