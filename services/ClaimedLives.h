#pragma once
// Grants the free lives a successful claim announces ("Congrats! You have earned 2 FREE Lives!"):
// the promotion service raises ClaimedSuccessEvent and nothing else listens to it. It sits on the
// surviving services object, so it listens for the whole run; only one listener of a world
// subscribes, so a claim pays exactly once even when a second start-up scene brings a copy.

#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Reflection.h"

namespace rq {

class ClaimedLives : public Behaviour {
public:
    bool listening() const { return token_ != 0; }
    static void Reflect(TypeInfo<ClaimedLives>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Grant();
    Notification<>::Token token_ = 0;
};

}  // namespace rq
