/*
 * Turns a set of seven indices into the visible parts of one car. TuningCounts and DressCar share
 * one category order, 0 for the front bumper up to 6 for the wheel set. DressCar sends the six
 * single-part lists through DressCategory, which hides the whole list and then shows the entry
 * Clamp settles on. Wheel sets follow the same hide-then-show steps inline, because each entry
 * holds four objects.
 */
#include "garage/TuningCars.h"

#include "platform/engine/Log.h"
#include "platform/engine/Showing.h"

namespace rq {

namespace {
// Indexed by category number and used for the log text, so the order must match TuningChoice.
const char* const kCategoryNames[7] = {"front bumper", "rear bumper", "side skirt", "hood",
                                       "roof",         "spoiler",     "wheel set"};

// The entry to show, or -1 for an empty list.
int Clamp(int index, size_t count, int category, Log& log, const std::string& who) {
    // Tested first, so a car without parts of this kind logs nothing and the fallback to 0 below
    // always has an entry.
    if (count == 0) return -1;
    // With four entries, 0 to 3 pass unchanged, while 4 or -1 is logged and becomes 0.
    if (index >= 0 && index < static_cast<int>(count)) return index;
    log.Warning(who + ": no " + kCategoryNames[category] + " " + std::to_string(index) + ", showing 0");
    return 0;
}

template <class Record>
void DressCategory(const std::vector<Record>& list, Ref<Object> Record::*part, int index, int category, Log& log,
                   const std::string& who) {
    // Hiding comes first, so an object listed under two entries still ends up shown when either is
    // chosen.
    for (const Record& r : list) SetShown(r.*part, false);
    int shown = Clamp(index, list.size(), category, log, who);
    if (shown >= 0) SetShown(list[static_cast<size_t>(shown)].*part, true);
}
}  // namespace

TuningChoice TuningCounts(const TuningCars& car) {
    TuningChoice c;
    const size_t sizes[7] = {car.FrontBumpers.size(), car.RearBumpers.size(), car.SideSkirts.size(), car.Hoods.size(),
                             car.Roofs.size(),        car.spoilers.size(),    car.Wheels.size()};
    for (int i = 0; i < 7; ++i) c.index[i] = static_cast<int>(sizes[i]);
    return c;
}

void DressCar(const TuningCars& car, const TuningChoice& choice, Log& log, const std::string& who) {
    DressCategory(car.FrontBumpers, &FrontBumperParts::FrontBumper, choice.index[0], 0, log, who);
    DressCategory(car.RearBumpers, &RearBumperParts::RearBumper, choice.index[1], 1, log, who);
    DressCategory(car.SideSkirts, &SideSkirtParts::SideSkirt, choice.index[2], 2, log, who);
    DressCategory(car.Hoods, &HoodsParts::Hood, choice.index[3], 3, log, who);
    DressCategory(car.Roofs, &RoofsParts::Roof, choice.index[4], 4, log, who);
    DressCategory(car.spoilers, &SpoilersParts::Spoiler, choice.index[5], 5, log, who);
    // Wheels go by position across the sets: every front-left first, then front-right, rear-left, rear-right.
    Ref<Object> WheelsParts::*const order[4] = {&WheelsParts::WheelFL, &WheelsParts::WheelFR, &WheelsParts::WheelRL,
                                                &WheelsParts::WheelRR};
    for (auto wheel : order)
        for (const WheelsParts& set : car.Wheels) SetShown(set.*wheel, false);
    int shown = Clamp(choice.index[6], car.Wheels.size(), 6, log, who);
    if (shown < 0) return;
    for (auto wheel : order) SetShown(car.Wheels[static_cast<size_t>(shown)].*wheel, true);
}

}  // namespace rq
