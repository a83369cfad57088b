#pragma once
// The countdown of a timed drive: whole seconds left on its own text widget; when the time is
// up the end screen comes up and the game freezes and falls silent.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Text;

class myTimer : public Behaviour {
public:
    Ref<Object> GameEnd;    // shown when the time is up
    Ref<Object> GameCan;    // the in-game screen, hidden then
    Ref<Object> TimerText;  // the countdown's display object, hidden then
    float myCoolTimer = 60.f;
    Ref<Text> timerText;  // taken from the component's own object when it starts

    static void Reflect(TypeInfo<myTimer>& t);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace rq
