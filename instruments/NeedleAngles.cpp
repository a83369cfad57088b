/*
 * Scales a car's values linearly and without clamping: 3000 rpm gives 60 degrees, 100 km/h gives
 * 62 in mph, boost 15 gives 135.
 */
#include "instruments/NeedleAngles.h"

#include "platform/vehicle/RaycastCar.h"

namespace rq {

NeedleAngles NeedleAnglesFor(const VehicleState& state, int speedUnit) {
    NeedleAngles a;
    a.rpm = state.engineRpm / 50.f;
    a.speed = speedUnit == 1 ? state.speed * 0.62f : state.speed;
    a.boost = state.turboBoost / 30.f * 270.f;
    a.nitro = state.nitro / 100.f * 270.f;
    return a;
}

}  // namespace rq
