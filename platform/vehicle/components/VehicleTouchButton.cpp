/*
 * Passes button presses to the world's current player car, and keeps a panel's active state equal
 * to the shared touchControls setting that SwitchTouchControls flips.
 */
#include "platform/vehicle/components/VehicleTouchButton.h"

#include "platform/vehicle/components/VehicleController.h"

namespace rq {

void VehicleTouchButton::Reflect(TypeInfo<VehicleTouchButton>& t) {
    t.Base<Behaviour>().Field("button", &VehicleTouchButton::button);
}

void VehicleTouchButton::Set(bool held) {
    held_ = held;
    // The car is looked up on each call, and held_ is recorded even without one, so a release
    // still clears it.
    if (VehicleController* car = Vehicles(world()).playerCar.get()) car->SetTouchButton(button, held);
}

void VehicleTouchPanel::Reflect(TypeInfo<VehicleTouchPanel>& t) {
    t.Base<Behaviour>()
        .Field("panel", &VehicleTouchPanel::panel)
        .Operation("SwitchTouchControls", &VehicleTouchPanel::SwitchTouchControls);
}

void VehicleTouchPanel::SwitchTouchControls() {
    bool& touch = Vehicles(world()).settings.touchControls;
    touch = !touch;
}

void VehicleTouchPanel::Update() {
    const bool touch = Vehicles(world()).settings.touchControls;
    if (panel && panel->activeSelf() != touch) panel->SetActive(touch);
}

}  // namespace rq
