#pragma once
// Street lamps the car can knock over. A lamp carries LightPlaerTrue and a disabled lightOff:
// the first touch by the player's car starts lightOff's countdown, and when it runs out the lamp
// can neither be seen nor hit. streetlight is the simpler kind that only stops being solid.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class streetlight : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    static void Reflect(TypeInfo<streetlight>& t) { t.Base<Behaviour>(); }
};

class LightPlaerTrue : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    static void Reflect(TypeInfo<LightPlaerTrue>& t) { t.Base<Behaviour>(); }
};

class lightOff : public Behaviour {
public:
    float myCoolTimer = 5.f;
    static void Reflect(TypeInfo<lightOff>& t);

protected:
    void Update() override;
};

}  // namespace rq
