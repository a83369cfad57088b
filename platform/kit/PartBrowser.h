#pragma once
// The part browser: remembers which variant of each of the seven tuning categories the player
// picked for a car, under car number + "FrontBumperSelected" … "WheelSelected", the keys the
// tuning loader dresses the driven car from.

#include <vector>

#include "platform/engine/Component.h"

namespace rq {

enum class TuningCategory { FrontBumper = 0, RearBumper, SideSkirt, Hood, Roof, Spoiler, Wheel };
inline constexpr int kTuningCategoryCount = 7;

class PartBrowser : public Behaviour {
public:
    int carNumber = 0;
    // How many variants each category offers, in key order; a pick past the end stores nothing.
    std::vector<int> counts;

    void SelectFrontBumper(int index) { Select(TuningCategory::FrontBumper, index); }
    void SelectRearBumper(int index) { Select(TuningCategory::RearBumper, index); }
    void SelectSideSkirt(int index) { Select(TuningCategory::SideSkirt, index); }
    void SelectHood(int index) { Select(TuningCategory::Hood, index); }
    void SelectRoof(int index) { Select(TuningCategory::Roof, index); }
    void SelectSpoiler(int index) { Select(TuningCategory::Spoiler, index); }
    void SelectWheel(int index) { Select(TuningCategory::Wheel, index); }
    bool Select(TuningCategory category, int index);

    // The key write itself, for the garage's own fitting code.
    static void StoreChoice(World& world, int carNumber, TuningCategory category, int index);
    static int StoredChoice(World& world, int carNumber, TuningCategory category);

    static void Reflect(TypeInfo<PartBrowser>& t);
};

}  // namespace rq
