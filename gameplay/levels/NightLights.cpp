#include "gameplay/levels/NightLights.h"

#include <algorithm>

#include "platform/engine/WorldFind.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

void NightLights::Update() {
    std::erase_if(switched_, [](const Ref<VehicleController>& car) { return !car; });
    for (VehicleController* car : FindObjectsOfType<VehicleController>(world())) {
        const auto same = [car](const Ref<VehicleController>& r) { return r.get() == car; };
        if (std::any_of(switched_.begin(), switched_.end(), same)) continue;
        if (!car->lowBeamHeadLightsOn()) car->ToggleLights();
        // A car not yet on its wheels ignores the switch: try it again next frame.
        if (car->lowBeamHeadLightsOn()) switched_.emplace_back(car);
    }
}

}  // namespace rq
