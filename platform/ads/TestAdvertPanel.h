#pragma once
// The panel of a desktop test advert: counts down in real time (the game is often frozen while
// it shows) and closes itself, or closes on a tap.

#include "platform/engine/Component.h"

namespace rq {

class TestAdvertPanel : public Behaviour {
public:
    float remaining = 3.f;  // real seconds

    void Close();
    static void Reflect(TypeInfo<TestAdvertPanel>& t);

protected:
    void Update() override;
};

}  // namespace rq
