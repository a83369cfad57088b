#pragma once
// Settings shared by every car of the vehicle package (one copy per world, kept by the component layer).

namespace rq {

struct VehicleSettings {
    int interfaceType = 0;  // 0 canvas widgets, 1 the second widget system, 2 no driving interface
    int speedUnit = 0;      // 0 km/h, 1 mph
    bool useSteeringWheel = false;
    bool useTiltSteering = false;
    float touchButtonSensitivity = 3.f;  // per second, while a touch button is held
    float touchButtonGravity = 5.f;      // per second, after it is released
    bool touchControls = false;          // the on-screen driving buttons are shown
};

}  // namespace rq
