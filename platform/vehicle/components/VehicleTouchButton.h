#pragma once
// The package's on-screen driving controls: a button held down presses one touch control of the
// player's car ("gas", "brake", "left", "right", "handbrake", "nitro"), and a panel that is shown
// only while the touch interface is chosen.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

class VehicleTouchButton : public Behaviour, public PointerHandler {
public:
    std::string button;

    void OnPointerDown(const PointerEventData&) override { Set(true); }
    void OnPointerUp(const PointerEventData&) override { Set(false); }

    static void Reflect(TypeInfo<VehicleTouchButton>& t);

protected:
    // A button that goes away while held must not leave the car accelerating.
    void OnDisable() override {
        if (held_) Set(false);
    }

private:
    void Set(bool held);
    bool held_ = false;
};

class VehicleTouchPanel : public Behaviour {
public:
    Ref<Object> panel;  // the buttons; shown while the touch interface is chosen

    // The options' touch-interface switch.
    void SwitchTouchControls();

    static void Reflect(TypeInfo<VehicleTouchPanel>& t);

protected:
    void Update() override;
};

}  // namespace rq
