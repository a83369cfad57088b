#pragma once
// Operations the scenes bind to buttons to swap panels, and the empty marker of the car's door.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class startcontrol : public Behaviour {
public:
    Ref<Object> gameplay;
    Ref<Object> gameplaycontrol;

    void gameplayfalse();
    static void Reflect(TypeInfo<startcontrol>& t);
};

class galagendar : public Behaviour {
public:
    Ref<Object> galagen;
    Ref<Object> far;

    void gala();
    void faar();
    static void Reflect(TypeInfo<galagendar>& t);
};

// Has no fields and does nothing; scenes still carry it.
class carenter : public Behaviour {
public:
    static void Reflect(TypeInfo<carenter>& t) { t.Base<Behaviour>(); }
};

}  // namespace rq
