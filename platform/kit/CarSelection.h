#pragma once
// Which car the garage works on. The car selector keeps the showroom car to place
// ("CarSelected") and tells the template's car shop; the vehicle selection on a car marks it as
// the car being coloured ("CarID") when it is shown.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace rq {

class CarSelector : public Behaviour {
public:
    int carCount = 1;
    std::string reloadScene;  // loaded after a change so the showroom places the new car; empty: none

    void Next();
    void Previous();
    void Select(int index);
    int selected() const;

    static void Reflect(TypeInfo<CarSelector>& t);

protected:
    // The template's car shop shows the car the showroom places, owned or not.
    void Start() override;
};

class VehicleSelection : public Behaviour {
public:
    int carID = 0;

    void Select(int id);
    static void Reflect(TypeInfo<VehicleSelection>& t);

protected:
    void Start() override { Select(carID); }
};

// A car model shown rather than driven (on the showroom's stand, parked by a road): the driving
// parts the scene names (vehicle controller, engine sounds) are switched off once it wakes, so it
// neither falls, drives nor counts as the player's car.
class ParkedCar : public Behaviour {
public:
    std::vector<Ref<Behaviour>> switchOff;
    static void Reflect(TypeInfo<ParkedCar>& t);

protected:
    void Start() override;
};

}  // namespace rq
