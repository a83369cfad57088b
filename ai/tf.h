#pragma once
// Switches the monster's brain on and off; the scene binds the two operations (a trigger, an
// animation event). A switched-off monster stands still in its last pose and state.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class tf : public Behaviour {
public:
    void tfq();
    void intfq();
    static void Reflect(TypeInfo<tf>& t);
};

}  // namespace rq
