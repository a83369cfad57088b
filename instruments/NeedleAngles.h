#pragma once
// How far each dashboard needle turns for a car's values, in degrees (the needle gets the negative
// as its z angle). Kept apart from the component so the scaling is one small table to check.

namespace rq {

struct VehicleState;

struct NeedleAngles {
    float rpm = 0.f;    // 50 revolutions per minute a degree
    float speed = 0.f;  // one km/h (or one mph) a degree
    float boost = 0.f;  // full boost (30) turns it 270°
    float nitro = 0.f;  // a full bottle (100) turns it 270°
};

// speedUnit: 0 km/h, 1 mph (as the vehicle settings count it).
NeedleAngles NeedleAnglesFor(const VehicleState& state, int speedUnit);

}  // namespace rq
