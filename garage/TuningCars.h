#pragma once
// A car's alternative parts as the tuning loader and random tuning see them: one list per
// category, one wheel set of four wheels per entry; and the dressing both do with the indices.

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Log;

struct FrontBumperParts {
    Ref<Object> FrontBumper;
    static void Reflect(RecordInfo<FrontBumperParts>& r) { r.Field("FrontBumper", &FrontBumperParts::FrontBumper); }
};
struct RearBumperParts {
    Ref<Object> RearBumper;
    static void Reflect(RecordInfo<RearBumperParts>& r) { r.Field("RearBumper", &RearBumperParts::RearBumper); }
};
struct SideSkirtParts {
    Ref<Object> SideSkirt;
    static void Reflect(RecordInfo<SideSkirtParts>& r) { r.Field("SideSkirt", &SideSkirtParts::SideSkirt); }
};
struct HoodsParts {
    Ref<Object> Hood;
    static void Reflect(RecordInfo<HoodsParts>& r) { r.Field("Hood", &HoodsParts::Hood); }
};
struct RoofsParts {
    Ref<Object> Roof;
    static void Reflect(RecordInfo<RoofsParts>& r) { r.Field("Roof", &RoofsParts::Roof); }
};
struct SpoilersParts {
    Ref<Object> Spoiler;
    static void Reflect(RecordInfo<SpoilersParts>& r) { r.Field("Spoiler", &SpoilersParts::Spoiler); }
};
struct WheelsParts {
    Ref<Object> WheelFR, WheelRR, WheelFL, WheelRL;
    static void Reflect(RecordInfo<WheelsParts>& r) {
        r.Field("WheelFR", &WheelsParts::WheelFR)
            .Field("WheelRR", &WheelsParts::WheelRR)
            .Field("WheelFL", &WheelsParts::WheelFL)
            .Field("WheelRL", &WheelsParts::WheelRL);
    }
};

struct TuningCars {
    std::string CarName;
    std::vector<FrontBumperParts> FrontBumpers;
    std::vector<RearBumperParts> RearBumpers;
    std::vector<SideSkirtParts> SideSkirts;
    std::vector<HoodsParts> Hoods;
    std::vector<RoofsParts> Roofs;
    std::vector<SpoilersParts> spoilers;
    std::vector<WheelsParts> Wheels;

    static void Reflect(RecordInfo<TuningCars>& r) {
        r.Field("CarName", &TuningCars::CarName)
            .Field("FrontBumpers", &TuningCars::FrontBumpers)
            .Field("RearBumpers", &TuningCars::RearBumpers)
            .Field("SideSkirts", &TuningCars::SideSkirts)
            .Field("Hoods", &TuningCars::Hoods)
            .Field("Roofs", &TuningCars::Roofs)
            .Field("spoilers", &TuningCars::spoilers)
            .Field("Wheels", &TuningCars::Wheels);
    }
};

// The seven chosen indices, in key order: front bumper, rear bumper, side skirt, hood, roof,
// spoiler, wheel set.
struct TuningChoice {
    int index[7] = {};
};

// List lengths in the same order.
TuningChoice TuningCounts(const TuningCars& car);

// Shows exactly the chosen part of every category and the chosen wheel set, hiding the others.
// An index outside its list shows entry 0 (logged with `who`); an empty list shows nothing.
void DressCar(const TuningCars& car, const TuningChoice& choice, Log& log, const std::string& who);

}  // namespace rq
