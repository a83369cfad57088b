#pragma once
// The line before a race level's finish: whoever crosses it first wins. A rival first loses the
// race for the player (the lost panel, the game frozen); the player first may go on to the finish.
// The rivals' paths end at this line, so they never reach the finish volume behind it.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Object;

class RaceJudge : public Behaviour {
public:
    std::string rivalTag = "AICar";
    Ref<Object> lostPanel;
    Ref<Object> finishGate;  // hidden when the player wins, so the finish lies open
    bool won = false;
    bool lost = false;

    void OnTriggerEnter(Collider& other) override;
    static void Reflect(TypeInfo<RaceJudge>& t);
};

}  // namespace rq
