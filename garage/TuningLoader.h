#pragma once
// Dresses the driven car once, when it first becomes active, with the bumpers, side skirt, hood,
// roof, spoiler and wheel set the player picked for it (car number + "FrontBumperSelected" …).

#include "garage/TuningCars.h"
#include "platform/engine/Component.h"

namespace rq {

class TuningLoader : public Behaviour {
public:
    TuningCars TuningCar;
    int CarNumber = 0;
    int FrontBumperSelected = 0;
    int RearBumperSelected = 0;
    int SideSkirtSelected = 0;
    int HoodSelected = 0;
    int RoofSelected = 0;
    int SpoilerSelected = 0;
    int WheelSelected = 0;

    static void Reflect(TypeInfo<TuningLoader>& t);

protected:
    void Start() override;
};

}  // namespace rq
