#pragma once
// Removes its own object once it has been alive for `destroyTime` seconds of game time.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class destroyAfter : public Behaviour {
public:
    float destroyTime = 5.f;
    float timer = 0.f;

    static void Reflect(TypeInfo<destroyAfter>& t) {
        t.Base<Behaviour>().Field("destroyTime", &destroyAfter::destroyTime).Field("timer", &destroyAfter::timer);
    }

protected:
    void Update() override;
};

}  // namespace rq
