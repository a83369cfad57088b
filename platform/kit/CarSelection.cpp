/*
 * Keeps the showroom car and the car being coloured as two saved numbers in the world's
 * preferences. A step or a direct pick ends in CarSelector::Select, which saves the index, passes
 * it to the car shop if one is found and may then load a scene. VehicleSelection saves its id when
 * it starts or is picked, while ParkedCar disables the behaviours it lists.
 */
#include "platform/kit/CarSelection.h"

#include <algorithm>

#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldScenes.h"
#include "platform/kit/KitKeyNames.h"
#include "platform/template/MainMenuHandler.h"

namespace rq {

int CarSelector::selected() const { return PrefsOf(world()).GetInt(keys::kCarSelected, 0); }

void CarSelector::Select(int index) {
    if (index < 0 || index >= carCount) {
        LogOf(world()).Warning("car selector: no car " + std::to_string(index) + " of " + std::to_string(carCount));
        return;
    }
    // Saved before the load below, so the new scene can read the new index.
    PrefsOf(world()).SetInt(keys::kCarSelected, index);
    if (MainMenuHandler* shop = MainMenuHandler::Find(world())) shop->SelectVehicle(index);
    if (!reloadScene.empty()) ScenesOf(world()).LoadScene(reloadScene);
}

// Tells the shop alone: going through Select could load reloadScene again each time a selector
// starts.
void CarSelector::Start() {
    if (MainMenuHandler* shop = MainMenuHandler::Find(world()))
        shop->SelectVehicle(std::clamp(selected(), 0, carCount - 1));
}

// The saved index may lie past carCount, so it is clamped first: a saved 7 with 3 cars counts as
// 2, and the next is 0.
void CarSelector::Next() {
    if (carCount > 0) Select((std::clamp(selected(), 0, carCount - 1) + 1) % carCount);
}

// Adding carCount - 1 steps back without a negative remainder: from 0 of 3 cars, (0 + 2) % 3 gives
// 2.
void CarSelector::Previous() {
    if (carCount > 0) Select((std::clamp(selected(), 0, carCount - 1) + carCount - 1) % carCount);
}

void CarSelector::Reflect(TypeInfo<CarSelector>& t) {
    t.Base<Behaviour>()
        .Field("carCount", &CarSelector::carCount)
        .Field("reloadScene", &CarSelector::reloadScene)
        .Operation("Next", &CarSelector::Next)
        .Operation("Previous", &CarSelector::Previous)
        .Operation("Select", &CarSelector::Select);
}

void VehicleSelection::Select(int id) {
    carID = id;
    PrefsOf(world()).SetInt(keys::kCarID, id);
}

void VehicleSelection::Reflect(TypeInfo<VehicleSelection>& t) {
    t.Base<Behaviour>().Field("carID", &VehicleSelection::carID).Operation("Select", &VehicleSelection::Select);
}

void ParkedCar::Start() {
    for (const Ref<Behaviour>& b : switchOff)
        if (Behaviour* p = b.get()) p->SetEnabled(false);
}

void ParkedCar::Reflect(TypeInfo<ParkedCar>& t) { t.Base<Behaviour>().Field("switchOff", &ParkedCar::switchOff); }

}  // namespace rq
