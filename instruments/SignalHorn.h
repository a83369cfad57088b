#pragma once
// The horn button: while held it shows its two signal objects and ramps an axis from 0 to 1 the
// way the car's touch buttons do (their sensitivity rising, their gravity falling back).

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

class SignalHorn : public Behaviour, public PointerHandler {
public:
    float input = 0.f;  // 0..1
    bool pressing = false;
    Ref<Object> Zer;
    Ref<Object> hornSignal;

    float sensitivity();
    float gravity();

    void Press();
    void Release();
    void OnPress(bool held) { pressing = held; }

    void OnPointerDown(const PointerEventData&) override { Press(); }
    void OnPointerUp(const PointerEventData&) override { Release(); }

    static void Reflect(TypeInfo<SignalHorn>& t);

protected:
    void Update() override;
    void OnDisable() override;
};

}  // namespace rq
