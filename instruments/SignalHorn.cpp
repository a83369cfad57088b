/*
 * Turns a held button into a smoothed axis. Pointer events go through Press and Release, which set
 * the flag and switch the signal objects, while OnPress sets the flag alone. Update then moves the
 * axis up or down according to that flag, at rates read from the shared vehicle settings.
 */
#include "instruments/SignalHorn.h"

#include "platform/engine/Showing.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Graphics.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

void SignalHorn::Reflect(TypeInfo<SignalHorn>& t) {
    t.Base<Behaviour>()
        .Field("input", &SignalHorn::input)
        .Field("pressing", &SignalHorn::pressing)
        .Field("Zer", &SignalHorn::Zer)
        .Field("hornSignal", &SignalHorn::hornSignal)
        .Operation("Press", &SignalHorn::Press)
        .Operation("Release", &SignalHorn::Release)
        .Operation("OnPress", &SignalHorn::OnPress);
}

float SignalHorn::sensitivity() { return Vehicles(world()).settings.touchButtonSensitivity; }
float SignalHorn::gravity() { return Vehicles(world()).settings.touchButtonGravity; }

void SignalHorn::Press() {
    pressing = true;
    SetShown(Zer, true);
    SetShown(hornSignal, true);
}

void SignalHorn::Release() {
    pressing = false;
    SetShown(Zer, false);
    if (Image* image = object().GetComponent<Image>()) image->SetEnabled(true);
    SetShown(hornSignal, false);
}

void SignalHorn::Update() {
    // By the physics step, not the frame time, like the car's own touch buttons.
    const float step = TimeOf(world()).fixedDeltaTime;
    // With a step of 0.02 and a sensitivity of 5 each frame adds 0.1, so the axis is full after
    // ten frames; the clamp stops it at either end.
    input += pressing ? step * sensitivity() : -step * gravity();
    input = Clamp01(input);
}

// No Update runs while disabled, so a held flag and a half-risen axis would otherwise carry over
// to the next enable.
void SignalHorn::OnDisable() {
    pressing = false;
    input = 0.f;
}

}  // namespace rq
