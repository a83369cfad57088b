/*
 * Saves and reads the chosen variant of a tuning category as one preference per car and category.
 * The wrappers offered as operations each fix a category and pass through Select, which checks the
 * index; the static StoreChoice and StoredChoice take what they are given.
 */
#include "platform/kit/PartBrowser.h"

#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/kit/KitKeys.h"

namespace rq {

namespace {
// The enum value is the index into the word table, so both must keep the same order.
std::string_view Word(TuningCategory category) { return keys::kTuningLoaderWords[static_cast<int>(category)]; }
}  // namespace

void PartBrowser::StoreChoice(World& world, int carNumber, TuningCategory category, int index) {
    PrefsOf(world).SetInt(kit::CarKey(carNumber, Word(category)), index);
}

// An unset key reads as 0, the same as a saved variant 0.
int PartBrowser::StoredChoice(World& world, int carNumber, TuningCategory category) {
    return PrefsOf(world).GetInt(kit::CarKey(carNumber, Word(category)), 0);
}

bool PartBrowser::Select(TuningCategory category, int index) {
    const int c = static_cast<int>(category);
    // A category past the end of counts offers none: with counts {3, 2}, rear bumper 1 is saved, 2
    // is refused and so is any hood.
    const int count = c < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(c)] : 0;
    if (index < 0 || index >= count) {
        LogOf(world()).Warning("part browser on '" + object().name() + "': no " + std::string(Word(category)) +
                               " variant " + std::to_string(index) + " (" + std::to_string(count) + " offered)");
        return false;
    }
    StoreChoice(world(), carNumber, category, index);
    return true;
}

void PartBrowser::Reflect(TypeInfo<PartBrowser>& t) {
    t.Base<Behaviour>()
        .Field("carNumber", &PartBrowser::carNumber)
        .Field("counts", &PartBrowser::counts)
        .Operation("SelectFrontBumper", &PartBrowser::SelectFrontBumper)
        .Operation("SelectRearBumper", &PartBrowser::SelectRearBumper)
        .Operation("SelectSideSkirt", &PartBrowser::SelectSideSkirt)
        .Operation("SelectHood", &PartBrowser::SelectHood)
        .Operation("SelectRoof", &PartBrowser::SelectRoof)
        .Operation("SelectSpoiler", &PartBrowser::SelectSpoiler)
        .Operation("SelectWheel", &PartBrowser::SelectWheel);
}

}  // namespace rq
