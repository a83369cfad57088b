/*
 * Small button handlers for menus: panels are switched on and off directly, while steering and
 * full screen go through state shared in the world. Empty panel references are ignored.
 */
#include "ui/menu/MenuControls.h"

#include "platform/engine/Object.h"
#include "platform/engine/ScreenRequests.h"
#include "platform/engine/WorldShared.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

void MenuPanelSwitch::Show(Ref<Object> panel) {
    if (Object* o = panel.get()) o->SetActive(true);
}

void MenuPanelSwitch::Hide(Ref<Object> panel) {
    if (Object* o = panel.get()) o->SetActive(false);
}

void MenuPanelSwitch::Reflect(TypeInfo<MenuPanelSwitch>& t) {
    t.Base<Behaviour>().Operation("Show", &MenuPanelSwitch::Show).Operation("Hide", &MenuPanelSwitch::Hide);
}

void ScreenSettings::Steering(int mode) {
    VehicleSettings& settings = Vehicles(world()).settings;
    // Both flags are written each time, so the previous mode does not linger: 1 clears both, as
    // does any number other than 0 and 2.
    settings.useSteeringWheel = mode == 0;
    settings.useTiltSteering = mode == 2;
}

// Only leaves a request in shared state; the screen is not changed within this call.
void ScreenSettings::ToggleFullScreen() { SharedOf<ScreenRequests>(world()).toggleFullScreen = true; }

void ScreenSettings::Reflect(TypeInfo<ScreenSettings>& t) {
    t.Base<Behaviour>()
        .Operation("Steering", &ScreenSettings::Steering)
        .Operation("ToggleFullScreen", &ScreenSettings::ToggleFullScreen);
}

}  // namespace rq
