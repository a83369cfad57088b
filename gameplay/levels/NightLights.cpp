#include "gameplay/levels/NightLights.h"

#include <algorithm>

#include "platform/engine/WorldFind.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

void NightLights::Update() {
    for (VehicleController* car : FindObjectsOfType<VehicleController>(world())) {
        if (std::find(switched_.begin(), switched_.end(), car) != switched_.end()) continue;
        if (!car->lowBeamHeadLightsOn()) car->ToggleLights();
        // A car not yet on its wheels ignores the switch: try it again next frame.
        if (car->lowBeamHeadLightsOn()) switched_.push_back(car);
    }
}

}  // namespace rq
