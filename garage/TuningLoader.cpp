/*
 * Reads the car's seven stored choices at start, keeps them in the component's fields and hands
 * them to DressCar together with the part lists.
 */
#include "garage/TuningLoader.h"

#include "platform/engine/WorldLog.h"
#include "platform/kit/PartBrowser.h"

namespace rq {

void TuningLoader::Start() {
    int* fields[7] = {&FrontBumperSelected, &RearBumperSelected, &SideSkirtSelected, &HoodSelected,
                      &RoofSelected,        &SpoilerSelected,    &WheelSelected};
    TuningChoice choice;
    // The same i picks the field, the stored category and the choice slot, so the three orders
    // must agree: i = 3 fills HoodSelected and choice.index[3].
    for (int i = 0; i < kTuningCategoryCount; ++i) {
        *fields[i] = PartBrowser::StoredChoice(world(), CarNumber, static_cast<TuningCategory>(i));
        choice.index[i] = *fields[i];
    }
    // DressCar corrects only what is shown; an out-of-range stored index stays as it is in the
    // field.
    DressCar(TuningCar, choice, LogOf(world()), "tuning loader on '" + object().name() + "'");
}

void TuningLoader::Reflect(TypeInfo<TuningLoader>& t) {
    t.Base<Behaviour>()
        .Field("TuningCar", &TuningLoader::TuningCar)
        .Field("CarNumber", &TuningLoader::CarNumber)
        .Field("FrontBumperSelected", &TuningLoader::FrontBumperSelected)
        .Field("RearBumperSelected", &TuningLoader::RearBumperSelected)
        .Field("SideSkirtSelected", &TuningLoader::SideSkirtSelected)
        .Field("HoodSelected", &TuningLoader::HoodSelected)
        .Field("RoofSelected", &TuningLoader::RoofSelected)
        .Field("SpoilerSelected", &TuningLoader::SpoilerSelected)
        .Field("WheelSelected", &TuningLoader::WheelSelected);
}

}  // namespace rq
