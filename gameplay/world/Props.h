#pragma once
// Balloons turned when the scene starts, and a switch that is meant to turn them back.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class balonrotat : public Behaviour {
public:
    static constexpr float kTurn = 20.f;  // degrees about each balloon's own y axis
    static void Reflect(TypeInfo<balonrotat>& t) { t.Base<Behaviour>(); }

protected:
    void Start() override;
};

class balonrotatoff : public Behaviour {
public:
    // The turn it applies is zero, so the balloons stay as balonrotat left them; turning them
    // back would be -20 and +20 here.
    static constexpr float kTurn = 0.f;
    void balonofff();
    static void Reflect(TypeInfo<balonrotatoff>& t) {
        t.Base<Behaviour>().Operation("balonofff", &balonrotatoff::balonofff);
    }
};

}  // namespace rq
