#pragma once
// The simple fuel gauge of scenes built without the template's player handler: a slider drained
// every frame and refilled at the trigger volumes of a gas station ("zapravka"). The gauge never
// ends a drive; when it is nearly empty it only shows its notice.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class Slider;

class HealsPlayer : public Behaviour {
public:
    float health = 100.f;
    Ref<Slider> slider;
    Ref<Object> toplivotrue;  // the tank is empty

    // Keeps the gauge under "health" and saves at once.
    void StoreHighScore();
    static void Reflect(TypeInfo<HealsPlayer>& t);

protected:
    void Update() override;
};

// Drains the HealsPlayer beside it by pluDown every frame (per frame, not per second).
class Helswals : public Behaviour {
public:
    float valueDown = 0.f;
    float pluDown = 0.f;
    static void Reflect(TypeInfo<Helswals>& t);

protected:
    void Update() override;
};

// The pumps: +10 fuel, draining stops.
class zapravka : public Behaviour {
public:
    Ref<Object> zaprav;  // carries HealsPlayer and Helswals
    float valueDown = 0.f;
    Ref<Object> zapravout;
    void OnTriggerEnter(Collider& other) override;
    static void Reflect(TypeInfo<zapravka>& t);
};

// The station's entry.
class zapravkaon : public Behaviour {
public:
    Ref<Object> zapravoutt;
    Ref<Object> zapravon;
    void OnTriggerEnter(Collider& other) override;
    static void Reflect(TypeInfo<zapravkaon>& t);
};

// The station's exit: a full tank, draining resumes.
class zapravkaout : public Behaviour {
public:
    Ref<Object> zaprav;
    Ref<Object> zapravout;
    Ref<Object> zapravoutt;
    Ref<Object> rew;
    Ref<Object> reww;
    float valueDown = 0.f;
    void OnTriggerEnter(Collider& other) override;
    static void Reflect(TypeInfo<zapravkaout>& t);
};

class zapravReset : public Behaviour {
public:
    Ref<Object> zapr1;
    Ref<Object> zapr2;
    void OnTriggerEnter(Collider& other) override;
    static void Reflect(TypeInfo<zapravReset>& t);
};

}  // namespace rq
