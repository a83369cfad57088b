#pragma once
// Hangs a dashboard on the parts of whichever player car is driving: the cars are spawned at run
// time, so the scene cannot point at their needles. When a new player car appears, its parts are
// found by name anywhere in its hierarchy (needles, gauge groups) and its plate texts by tag.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class VehicleController;

class CarDashboardParts : public Behaviour {
public:
    Ref<Object> dashboard;  // the object carrying the dashboard to hang
    std::string rpmNeedle = "RPMNeedle";
    std::string kmhNeedle = "KMHNeedle";
    std::string boostNeedle = "BoostNeedle";
    std::string nosNeedle = "NoSNeedle";
    std::string turboGauge = "TurboGauge";
    std::string nosGauge = "NOSGauge";
    std::string plateTag = "number01";  // plates of the car; their first Text child shows the text

    static void Reflect(TypeInfo<CarDashboardParts>& t);

protected:
    void Update() override;

private:
    void Hang(VehicleController& car);
    Ref<VehicleController> hungOn_;
};

}  // namespace rq
