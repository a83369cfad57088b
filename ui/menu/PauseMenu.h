#pragma once
// The pause of a drive: Escape (the controller's Start) freezes the game and opens the pause
// panel; again, or Resume, goes on at the template's normal pace. A drive with the in-game
// controller pauses through the controller's own options panel; other drives use `panel`.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class PauseMenu : public Behaviour {
public:
    Ref<Object> panel;

    bool paused() const { return paused_; }
    void Pause();
    void Resume();
    void Toggle();
    void Restart();
    void ToMenu();

    static void Reflect(TypeInfo<PauseMenu>& t);

protected:
    void Update() override;

private:
    bool paused_ = false;
};

}  // namespace rq
