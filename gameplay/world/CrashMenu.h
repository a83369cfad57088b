#pragma once
// The level-finish volume. Anything that drives through unlocks the level (AI cars too, so the
// unlock never depends on who gets there first); only the player's car pauses the game on the
// finish menu.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class CrashMenu : public Behaviour {
public:
    std::string levelTag;  // saved-progress key of the level to unlock
    bool isPaused = false;
    Ref<Object> pauseMenuCanvas;

    void OnTriggerEnter(Collider& other) override;
    static void Reflect(TypeInfo<CrashMenu>& t);

protected:
    void Update() override { isPaused = false; }
};

}  // namespace rq
